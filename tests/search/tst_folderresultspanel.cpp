// The folder search's result panel: rows by file, the marked part, the
// activation of a row, the cap on listed rows and the totals.
#include "FolderResultsPanel.h"
#include "MatchMarkDelegate.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace kivo;

namespace {

FolderFileResult fileWith(const QString &relative, int matches)
{
    FolderFileResult result{QStringLiteral("/site/") + relative, relative, {}, {}};
    for (int i = 0; i < matches; ++i)
        result.matches.append({i + 1, 3, 3, 3, QStringLiteral("a\tb old c")});
    return result;
}

} // namespace

class TestFolderResultsPanel : public QObject {
    Q_OBJECT

private slots:
    void rowsByFileAndActivation()
    {
        FolderResultsPanel panel;
        panel.showSearching({});
        // The skipped file is added first, yet its group is expected below a.htm: files not
        // searched come last, whatever the order of arrival.
        panel.addFileResult({QStringLiteral("/site/x.bin"), QStringLiteral("x.bin"), {}, QStringLiteral("binary file")});
        panel.addFileResult(fileWith(QStringLiteral("a.htm"), 2));
        QTreeWidget *rows = panel.TV_FolderMatches;
        QCOMPARE(rows->topLevelItemCount(), 2);
        QCOMPARE(rows->topLevelItem(0)->text(0), QStringLiteral("a.htm"));
        QCOMPARE(rows->topLevelItem(0)->text(1), QStringLiteral("2 matches"));
        QTreeWidgetItem *second = rows->topLevelItem(0)->child(1);
        QCOMPARE(second->text(0), QStringLiteral("2"));
        // The tab is shown as one space. One character replaces one, so the mark's start and
        // length still fit the shown text.
        QCOMPARE(second->text(1), QStringLiteral("a b old c"));
        QCOMPARE(second->data(1, MatchMarkDelegate::MarkStartRole).toInt(), 3);
        QCOMPARE(second->data(1, MatchMarkDelegate::MarkLengthRole).toInt(), 3);
        QCOMPARE(rows->topLevelItem(1)->text(0), QStringLiteral("Files not searched"));
        QCOMPARE(rows->topLevelItem(1)->child(0)->text(1), QStringLiteral("binary file"));

        QSignalSpy activated(&panel, &FolderResultsPanel::matchActivated);
        emit rows->activated(rows->indexFromItem(second));
        emit rows->activated(rows->indexFromItem(rows->topLevelItem(1)->child(0)));
        emit rows->activated(rows->indexFromItem(rows->topLevelItem(0)));
        QCOMPARE(activated.size(), 2);
        QCOMPARE(activated.at(0), (QVariantList{QStringLiteral("/site/a.htm"), 2, 3, 3}));
        QCOMPARE(activated.at(1), (QVariantList{QStringLiteral("/site/a.htm"), 1, 3, 3}));
    }

    void listsTenThousandRowsAtMost()
    {
        FolderResultsPanel panel;
        panel.showSearching({});
        // These rows leave room for one more under the cap of 10,000. The next file thus gets one
        // match row and the note, two children in all, while its heading still counts 3 matches.
        panel.addFileResult(fileWith(QStringLiteral("a.htm"), 9'999));
        panel.addFileResult(fileWith(QStringLiteral("b.htm"), 3));
        QTreeWidgetItem *last = panel.TV_FolderMatches->topLevelItem(1);
        QCOMPARE(last->text(1), QStringLiteral("3 matches"));
        QCOMPARE(last->childCount(), 2);
        QCOMPARE(last->child(1)->text(1), QStringLiteral("(more matches, not listed)"));
        // A new search must reset the count, or this file's three rows would be cut off too.
        panel.showSearching({});
        panel.addFileResult(fileWith(QStringLiteral("c.htm"), 3));
        QCOMPARE(panel.TV_FolderMatches->topLevelItem(0)->childCount(), 3);
    }

    void summary_data()
    {
        QTest::addColumn<FolderSearchSummary>("summary");
        QTest::addColumn<QString>("text");
        // The values are files searched, files with matches, matches, files skipped, and whether
        // it was stopped. The row {9, 2, 5, 0, true} reads as 5 matches in 2 files out of 9.
        QTest::newRow("nothing found") << FolderSearchSummary{4, 0, 0, 0, false} << "No matches (4 files searched)";
        // Checks the singular forms; the skipped files are named here because their count is not
        // zero.
        QTest::newRow("one of each") << FolderSearchSummary{1, 1, 1, 1, false}
                                     << "1 match in 1 file (1 file searched, 1 not searched)";
        QTest::newRow("stopped") << FolderSearchSummary{9, 2, 5, 0, true}
                                 << "5 matches in 2 files (9 files searched). Stopped before the end";
    }
    void summary()
    {
        QFETCH(FolderSearchSummary, summary);
        QFETCH(QString, text);
        FolderResultsPanel panel;
        panel.showSummary(summary);
        QCOMPARE(panel.LB_FolderState->text(), text);
    }
};

// The panel is a widget, so a QApplication is needed.
QTEST_MAIN(TestFolderResultsPanel)
#include "tst_folderresultspanel.moc"
