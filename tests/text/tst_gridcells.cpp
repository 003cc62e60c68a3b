/*
 * Checks GridCells, which holds the texts of a grid apart from its row and column counts. The
 * counts only bound what belongs to the grid: texts outside them stay stored and show up again
 * once the grid grows. The tests therefore change counts, exchange or move rows and columns, and
 * then compare the cells within the counts through allCells. They also check that at least one row
 * and one column remain beyond the fixed ones.
 */
#include "GridCells.h"

#include <QTest>

using namespace kivo;

using Cells = QList<QStringList>;

namespace {

// Rows of text named by their row and column ("r1c2"), the grid sized to fit.
GridCells named(int rows, int cols)
{
    GridCells grid;
    grid.setRowCount(rows);
    grid.setColCount(cols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.setCell(col, row, QStringLiteral("r%1c%2").arg(row).arg(col));
    return grid;
}

// Reads just the cells within the counts, one inner list per row, so the result is indexed by row
// and then by column.
Cells allCells(const GridCells &grid)
{
    Cells cells;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList texts;
        for (int col = 0; col < grid.colCount(); ++col)
            texts << grid.cell(col, row);
        cells << texts;
    }
    return cells;
}

} // namespace

// The texts of a string grid as a value: its shape, its limits, and the
// cells it keeps outside its counts.
class TestGridCells : public QObject {
    Q_OBJECT

private slots:
    void startsAsANewGrid()
    {
        const GridCells grid;
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(grid.colCount(), 5);
        QCOMPARE(grid.fixedRows(), 1);
        QCOMPARE(grid.fixedCols(), 1);
        // An index of 0 in either position is enough to make the cell fixed.
        QVERIFY(grid.isFixed(0, 3));
        QVERIFY(grid.isFixed(3, 0));
        QVERIFY(!grid.isFixed(1, 1));
        QCOMPARE(grid.cell(2, 2), QString());
    }

    void shrinkingKeepsTextsForGrowingAgain()
    {
        GridCells grid = named(4, 4);
        grid.setRowCount(2);
        grid.setColCount(2);
        QCOMPARE(allCells(grid), (Cells{{"r0c0", "r0c1"}, {"r1c0", "r1c1"}}));
        grid.setRowCount(4);
        grid.setColCount(4);
        QCOMPARE(allCells(grid), allCells(named(4, 4)));
    }

    void cellsOutsideTheGridAreKept()
    {
        GridCells grid;
        // Column 7 and row 6 lie outside the 5 by 5 grid. The text is stored without changing the
        // counts, whereas a negative index is ignored when writing and reads as empty.
        grid.setCell(7, 6, QStringLiteral("far"));
        grid.setCell(-1, 2, QStringLiteral("ignored"));
        QCOMPARE(grid.cell(7, 6), QStringLiteral("far"));
        QCOMPARE(grid.cell(-1, 2), QString());
        QCOMPARE(grid.rowCount(), 5);
        // Indexes start at 0, so reaching row 6 and column 7 takes 7 rows and 8 columns.
        grid.setRowCount(7);
        grid.setColCount(8);
        QCOMPARE(allCells(grid).at(6).at(7), QStringLiteral("far"));
    }

    void countsKeepOneCellBeyondTheFixedOnes_data()
    {
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("fixedCols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("colsAfter");
        // The least count is the fixed count plus one: 2 + 1 = 3 rows where 1 was asked for, and 1
        // + 1 = 2 columns where 0 was.
        QTest::newRow("counts below the fixed ones are raised") << 2 << 1 << 1 << 0 << 3 << 2;
        QTest::newRow("no fixed cells: one row and column remain") << 0 << 0 << 0 << -3 << 1 << 1;
        QTest::newRow("counts above the limit stay") << 1 << 1 << 9 << 3 << 9 << 3;
        // Negative fixed counts act as 0, so the least count is 1 and the requested 1 stands.
        QTest::newRow("negative fixed counts are none") << -2 << -1 << 1 << 1 << 1 << 1;
    }
    void countsKeepOneCellBeyondTheFixedOnes()
    {
        QFETCH(int, fixedRows);
        QFETCH(int, fixedCols);
        QFETCH(int, rows);
        QFETCH(int, cols);
        GridCells grid;
        // The fixed counts come first, so that the row and column counts are measured against the
        // new limits.
        grid.setFixedRows(fixedRows);
        grid.setFixedCols(fixedCols);
        grid.setRowCount(rows);
        grid.setColCount(cols);
        QTEST(grid.rowCount(), "rowsAfter");
        QTEST(grid.colCount(), "colsAfter");
    }

    void moreFixedRowsOrColumnsGrowTheGrid()
    {
        GridCells grid;
        grid.setRowCount(2);
        grid.setColCount(2);
        // Raising the fixed counts applies the same limit to the present size: 4 + 1 = 5 rows and
        // 3 + 1 = 4 columns.
        grid.setFixedRows(4);
        grid.setFixedCols(3);
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(grid.colCount(), 4);
    }

    void exchangeAndMoveTakeWholeRowsAndColumns_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Cells>("expected");
        QTest::newRow("exchange rows, fixed column included")
            << "exchangeRows" << 1 << 2
            << Cells{{"r0c0", "r0c1", "r0c2"}, {"r2c0", "r2c1", "r2c2"}, {"r1c0", "r1c1", "r1c2"}};
        // The row is taken out at 0 and put in at 2, so rows 1 and 2 each go up by one. An
        // exchange would leave row 1 in place.
        QTest::newRow("move a row down shifts those between")
            << "moveRow" << 0 << 2
            << Cells{{"r1c0", "r1c1", "r1c2"}, {"r2c0", "r2c1", "r2c2"}, {"r0c0", "r0c1", "r0c2"}};
        QTest::newRow("move a column left")
            << "moveColumn" << 2 << 0
            << Cells{{"r0c2", "r0c0", "r0c1"}, {"r1c2", "r1c0", "r1c1"}, {"r2c2", "r2c0", "r2c1"}};
        QTest::newRow("a negative index changes nothing")
            << "exchangeRows" << -1 << 2 << allCells(named(3, 3));
    }
    void exchangeAndMoveTakeWholeRowsAndColumns()
    {
        QFETCH(QString, operation);
        QFETCH(int, from);
        QFETCH(int, to);
        GridCells grid = named(3, 3);
        // Any name other than the first two runs moveColumn, so a new operation needs a branch of
        // its own.
        if (operation == "exchangeRows")
            grid.exchangeRows(from, to);
        else if (operation == "moveRow")
            grid.moveRow(from, to);
        else
            grid.moveColumn(from, to);
        QTEST(allCells(grid), "expected");
    }

    void exchangeTakesCellsOutsideTheGridAlong()
    {
        GridCells grid = named(3, 3);
        // Hides column 2 before the exchange. Its texts must still change places with their rows,
        // which shows when the column returns.
        grid.setColCount(2);
        grid.exchangeRows(1, 2);
        // Row 6 is outside the three rows and empty, so row 0 becomes blank and its texts wait in
        // row 6 until the grid has seven rows.
        grid.exchangeRows(0, 6);
        grid.setColCount(3);
        QCOMPARE(allCells(grid), (Cells{{"", "", ""}, {"r2c0", "r2c1", "r2c2"},
                                        {"r1c0", "r1c1", "r1c2"}}));
        grid.setRowCount(7);
        QCOMPARE(allCells(grid).at(6), (QStringList{"r0c0", "r0c1", "r0c2"}));
    }
};

QTEST_GUILESS_MAIN(TestGridCells)
#include "tst_gridcells.moc"
