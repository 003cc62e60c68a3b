#include "GridCells.h"
#include "TableMarkup.h"
#include "TableParse.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kivo;

// A table written by BuildTable and read back by ParseTable gives the cells
// and settings it was written with: what the table editor shows when the
// user edits a table it made. Tables of three rows or more, with no heading
// row or one, and fewer heading columns than columns.
class TestTableRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void builtTablesReadBack_data()
    {
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("generated table %1").arg(seed))) << seed;
    }

    void builtTablesReadBack()
    {
        QFETCH(int, seed);
        QRandomGenerator random(seed);
        const QStringList texts{"a", "", " ", "x y", "&amp;", "<B>b</B>", "1,5", "\"q\""};
        const QStringList captions{"", "Prices", "  ", "<I>t</I>"};

        TableSettings settings;
        settings.dataRows = random.bounded(3, 12);
        settings.dataColumns = random.bounded(1, 12);
        settings.headingRows = random.bounded(2);
        settings.headingColumns = random.bounded(settings.dataColumns);
        settings.borderWidth = random.bounded(5);
        settings.tableWidth = random.bounded(300);
        settings.tableHeight = random.bounded(300);
        settings.cellPadding = random.bounded(10);
        settings.cellSpacing = random.bounded(10);
        settings.captionText = captions[random.bounded(int(captions.size()))];
        settings.captionAlignment = settings.captionText.isEmpty()
            ? CaptionAlignment::Default
            : CaptionAlignment(random.bounded(3));

        GridCells grid;
        grid.setColCount(settings.dataColumns + 1);
        grid.setRowCount(settings.dataRows + 1);
        QList<QStringList> cells;
        for (int r = 1; r <= settings.dataRows; ++r) {
            QStringList row;
            for (int c = 1; c <= settings.dataColumns; ++c) {
                row << texts[random.bounded(int(texts.size()))];
                grid.setCell(c, r, row.last());
            }
            cells << row;
        }

        const ParsedTable table = ParseTable(BuildTable(settings, grid));
        QCOMPARE(table.cells, cells);
        QCOMPARE(table.settings, settings);
    }
};

QTEST_GUILESS_MAIN(TestTableRoundTrip)
#include "tst_tableroundtrip.moc"
