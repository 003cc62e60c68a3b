// The page check's panel: its line and kind columns show every row's text
// whole, wherever in the list the widest one stands (sizing them to their
// contents measures the first 1,000 rows only).
#include "PageCheckPanel.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

using namespace kivo;

// QFETCH and addColumn carry the findings in a QVariant, which needs the type declared to Qt.
Q_DECLARE_METATYPE(PageFindings)

namespace {

// Row i, counted from 0, gets line number i + 1 and the same kind and text, so a single changed
// entry alone decides the widest text.
PageFindings plainWarnings(int count)
{
    PageFindings findings;
    for (int i = 1; i <= count; ++i)
        findings.append({i, 1, PageFinding::Kind::Warning, QStringLiteral("a warning")});
    return findings;
}

} // namespace

class TestPageCheckPanel : public QObject {
    Q_OBJECT
private slots:
    void columnsFitTheirWidestText_data();
    void columnsFitTheirWidestText();
};

void TestPageCheckPanel::columnsFitTheirWidestText_data()
{
    QTest::addColumn<PageFindings>("findings");
    PageFindings deepKind = plainWarnings(3000);
    // Row 2500 lies far beyond the first 1,000 rows, so a width measured from those alone would
    // cut this kind off.
    deepKind[2500].kind = PageFinding::Kind::MissingFile;
    QTest::newRow("widest kind deep in a long list") << deepKind;
    PageFindings longLineFirst = plainWarnings(1500);
    // The six digits stand in row 0, while the rows after it have at most four.
    longLineFirst.prepend({123456, 3, PageFinding::Kind::Error, QStringLiteral("an error")});
    QTest::newRow("longest line number first") << longLineFirst;
    PageFindings wholePage = plainWarnings(5);
    wholePage.append({0, 0, PageFinding::Kind::PictureSize, QStringLiteral("a picture")});
    QTest::newRow("a finding about the whole page") << wholePage;
    // Without rows only the headings are left to decide the widths.
    QTest::newRow("no findings") << PageFindings();
}

void TestPageCheckPanel::columnsFitTheirWidestText()
{
    QFETCH(PageFindings, findings);
    PageCheckPanel panel;
    panel.resize(700, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // A list before it, with other widths.
    panel.showFindings({{7, 1, PageFinding::Kind::Warning, QStringLiteral("w")}}, QString());
    // The second call must replace the widths of the first, not just widen them.
    panel.showFindings(findings, QString());
    QTreeWidget *list = panel.LV_Findings;
    QHeaderView *header = list->header();
    for (int column : {0, 1}) {
        // The heading sets the least width; each row is then measured one by one. The comparison
        // is exact, so a column that is too wide fails as well.
        int widest = header->sectionSizeHint(column);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QModelIndex cell = list->indexFromItem(list->topLevelItem(i), column);
            widest = qMax(widest, list->sizeHintForIndex(cell).width());
        }
        QCOMPARE(list->columnWidth(column), widest);
    }
    QVERIFY(list->columnWidth(2) > list->columnWidth(0));
}

QTEST_MAIN(TestPageCheckPanel)
#include "tst_pagecheckpanel.moc"
