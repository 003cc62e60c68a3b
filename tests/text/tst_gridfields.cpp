/*
 * Checks the way between a grid and lines of quoted, comma-separated fields, and the moving of a
 * single row. GridToLines writes one line for each row below the fixed ones, and LinesToGrid
 * splits such lines and puts the fields back into the same area, adjusting the size of the grid.
 * Fixed rows and columns take no part in either. Both calls must be given the same quote character
 * and the same QuoteInText, or the texts do not come back as they were. MoveGridRow exchanges a
 * row with its neighbour and returns where it ended up.
 */
#include "GridFields.h"

#include <QTest>

using namespace kivo;

using Cells = QList<QStringList>;

namespace {

// Sizes the grid to `cells` (rows of equal length, fixed cells included)
// and writes them.
void fill(GridCells &grid, int fixedRows, int fixedCols, const Cells &cells)
{
    // The fixed counts go first because the grid keeps at least one row and column beyond them.
    // Set last, they could enlarge a grid already sized to the cells.
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    grid.setRowCount(int(cells.size()));
    // The width comes from the first row; value(0) gives an empty row when there are no cells,
    // where at(0) would fail.
    grid.setColCount(int(cells.value(0).size()));
    for (int row = 0; row < cells.size(); ++row)
        for (int col = 0; col < cells.at(row).size(); ++col)
            grid.setCell(col, row, cells.at(row).at(col));
}

// Leaves out texts stored beyond the counts, so a test has to enlarge the grid to see them.
Cells visibleCells(const GridCells &grid)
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

const QChar DoubleQuote('"');
const QChar Backquote('`');

} // namespace

class TestGridFields : public QObject {
    Q_OBJECT

private slots:
    void gridToLines_data();
    void gridToLines();
    void gridToLinesSkipsHiddenCells();
    void linesToGrid_data();
    void linesToGrid();
    void roundTripKeepsCommas_data();
    void roundTripKeepsCommas();
    void roundTripKeepsDoubledQuotes();
    void moveGridRow_data();
    void moveGridRow();
    void moveGridRowTakesHiddenCellsAlong();
};

void TestGridFields::gridToLines_data()
{
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QChar>("quote");
    QTest::addColumn<QStringList>("expected");

    // Every field is quoted, even an empty one. The blank row becomes three pairs of quotes and
    // still counts as a row when read back.
    QTest::newRow("user tags: header row skipped, blank row as empty quoted fields")
        << 1 << 0
        << Cells{{"Start Tag", "End Tag", "Description"}, {"<B>", "</B>", "Bold text"},
                 {"", "", ""}}
        << Backquote << QStringList{"`<B>`,`</B>`,`Bold text`", "``,``,``"};
    // Without QuoteInText::Doubled a quote inside a cell is written as it stands, so q"r becomes
    // "q"r" between its outer quotes.
    QTest::newRow("table: fixed row and column skipped, texts unchanged")
        << 1 << 1 << Cells{{"", "A", "B"}, {"1", "x", "y"}, {"2", "a, b", "q\"r"}}
        << DoubleQuote << QStringList{"\"x\",\"y\"", "\"a, b\",\"q\"r\""};
    QTest::newRow("properties: fixed column only") << 0 << 1
                                                   << Cells{{"NAME", "n"}, {"VALUE", "v"}}
                                                   << DoubleQuote
                                                   << QStringList{"\"n\"", "\"v\""};
    // The parentheses matter: Cells(4, row) is four copies of a row, and QStringList(4) is four
    // empty texts. Less the fixed row and column, 3 by 3 cells remain.
    QTest::newRow("initial 3 by 3 table is three empty lines")
        << 1 << 1 << Cells(4, QStringList(4)) << DoubleQuote
        << QStringList(3, "\"\",\"\",\"\"");
}

void TestGridFields::gridToLines()
{
    QFETCH(int, fixedRows);
    QFETCH(int, fixedCols);
    QFETCH(Cells, cells);
    QFETCH(QChar, quote);
    QFETCH(QStringList, expected);

    GridCells grid;
    fill(grid, fixedRows, fixedCols, cells);
    QCOMPARE(GridToLines(grid, quote), expected);
}

void TestGridFields::gridToLinesSkipsHiddenCells()
{
    GridCells grid;
    fill(grid, 1, 1, Cells{{"", "", ""}, {"", "a", "b"}, {"", "c", "d"}});
    // Row 2 and column 2 are now outside the counts. Their texts b, c and d are still stored but
    // must not be written.
    grid.setRowCount(2);
    grid.setColCount(2);
    QCOMPARE(GridToLines(grid, DoubleQuote), QStringList{"\"a\""});
}

void TestGridFields::linesToGrid_data()
{
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<Cells>("before");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QChar>("quote");
    QTest::addColumn<Cells>("after");

    const Cells emptyTable(4, QStringList(4));
    // Five fields and one fixed column make 6 columns. Two lines and one fixed row make 3 rows, so
    // the third data row goes.
    QTest::newRow("wider lines add columns to the 3 by 3 table")
        << 1 << 1 << emptyTable << QStringList{"1,2,3,4,5", "a,b,c,d,e"} << DoubleQuote
        << Cells{{"", "", "", "", "", ""}, {"", "1", "2", "3", "4", "5"},
                 {"", "a", "b", "c", "d", "e"}};
    // Columns are added but not removed, and a line writes only as many cells as it has fields.
    // The cells marked o are therefore left alone.
    QTest::newRow("narrower lines keep the columns and their cells")
        << 1 << 1
        << Cells{{"", "", "", "", ""}, {"", "o", "o", "o", "o"}, {"", "o", "o", "o", "o"}}
        << QStringList{"x,y", "z,w"} << DoubleQuote
        << Cells{{"", "", "", "", ""}, {"", "x", "y", "o", "o"}, {"", "z", "w", "o", "o"}};
    // The first line widens the grid to 4 columns. The second has one field and replaces the first
    // q only; the other q stays, and the added cell is empty.
    QTest::newRow("a later shorter line keeps the rest of its row")
        << 1 << 1 << Cells{{"", "", ""}, {"", "p", "p"}, {"", "q", "q"}}
        << QStringList{"a,b,c", "d"} << DoubleQuote
        << Cells{{"", "", "", ""}, {"", "a", "b", "c"}, {"", "d", "q", ""}};
    // The second line adds a row. Its fixed cell is empty, as the lines carry no text for it, and
    // the headings already there are kept.
    QTest::newRow("fixed cells are not written")
        << 1 << 1 << Cells{{"corner", "A"}, {"1", ""}} << QStringList{"x", "y"} << DoubleQuote
        << Cells{{"corner", "A"}, {"1", "x"}, {"", "y"}};
    // With no fixed column the first field goes to column 0. The empty line has no fields, yet it
    // still counts as a row.
    QTest::newRow("user tags with backquotes and no fixed column")
        << 1 << 0 << Cells{{"Start Tag", "End Tag", "Description"}, {"", "", ""}}
        << QStringList{"`<B>`,`</B>`,`Bold, strong`", ""} << Backquote
        << Cells{{"Start Tag", "End Tag", "Description"}, {"<B>", "</B>", "Bold, strong"},
                 {"", "", ""}};
    QTest::newRow("fewer lines than rows cut the grid")
        << 1 << 1 << Cells{{"", ""}, {"", "a"}, {"", "b"}, {"", "c"}} << QStringList{"x"}
        << DoubleQuote << Cells{{"", ""}, {"", "x"}};
    // One row must remain below the fixed one, so the grid cannot be cut to the header alone. The
    // row that stays is cleared, and its "a" does not survive.
    QTest::newRow("no lines leave one emptied data row")
        << 1 << 1 << Cells{{"", "H"}, {"", "a"}, {"", "b"}} << QStringList{} << DoubleQuote
        << Cells{{"", "H"}, {"", ""}};
}

void TestGridFields::linesToGrid()
{
    QFETCH(int, fixedRows);
    QFETCH(int, fixedCols);
    QFETCH(Cells, before);
    QFETCH(QStringList, lines);
    QFETCH(QChar, quote);
    QFETCH(Cells, after);

    GridCells grid;
    fill(grid, fixedRows, fixedCols, before);
    LinesToGrid(lines, grid, quote);
    QCOMPARE(visibleCells(grid), after);
    // The size may change, but the division into fixed and data cells must not.
    QCOMPARE(grid.fixedRows(), fixedRows);
    QCOMPARE(grid.fixedCols(), fixedCols);
}

void TestGridFields::roundTripKeepsCommas_data()
{
    QTest::addColumn<QChar>("quote");
    QTest::newRow("table data files") << DoubleQuote;
    QTest::newRow("user tag list") << Backquote;
}

void TestGridFields::roundTripKeepsCommas()
{
    QFETCH(QChar, quote);
    // The first row and column are fixed and never written, so they stay empty here. The others
    // hold what splitting could damage: a comma alone, two commas in a row, and blanks at both
    // ends.
    const Cells cells{{"", "", "", ""}, {"", "a, b", ",", ""}, {"", "", "x,,y", " blank "}};
    GridCells source;
    fill(source, 1, 1, cells);
    // A new grid has one fixed row and one fixed column, just like the source, so the fields land
    // in the same cells.
    GridCells copy;
    LinesToGrid(GridToLines(source, quote), copy, quote);
    // The copy starts with five columns and lines of three fields do not narrow it, so it is cut
    // to the source's four here. Its row count follows from the lines: two plus the fixed one.
    copy.setColCount(source.colCount());
    for (int row = 1; row < source.rowCount(); ++row)
        for (int col = 1; col < source.colCount(); ++col)
            QCOMPARE(copy.cell(col, row), source.cell(col, row));
    QCOMPARE(copy.rowCount(), source.rowCount());
}

// With doubled quotes, cells holding quotes and commas come back whole, and
// the lines are what a spreadsheet reads.
void TestGridFields::roundTripKeepsDoubledQuotes()
{
    const Cells cells{{"", "", ""}, {"", "say \"hi\"", "5\" x 3\", wide"}, {"", "\"", ""}};
    GridCells source;
    fill(source, 1, 1, cells);
    const QStringList lines = GridToLines(source, DoubleQuote, QuoteInText::Doubled);
    // A cell holding a single quote is written as four: the opening one, the doubled pair and the
    // closing one. The empty cell beside it is just two, which keeps them apart.
    QCOMPARE(lines, (QStringList{"\"say \"\"hi\"\"\",\"5\"\" x 3\"\", wide\"", "\"\"\"\",\"\""}));
    GridCells copy;
    LinesToGrid(lines, copy, DoubleQuote, QuoteInText::Doubled);
    for (int row = 1; row < source.rowCount(); ++row)
        for (int col = 1; col < source.colCount(); ++col)
            QCOMPARE(copy.cell(col, row), source.cell(col, row));
}

void TestGridFields::moveGridRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<GridDirection>("direction");
    // The names from top to bottom after the move, with h for the fixed row; currentAfter is the
    // index that MoveGridRow must return.
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("currentAfter");

    // Row 3 changes places with row 2, and the result 2 follows r3 to its new place, so a caller
    // can keep the same row current.
    QTest::newRow("up from a middle row") << 3 << GridDirection::Up
                                          << QStringList{"h", "r1", "r3", "r2", "r4"} << 2;
    QTest::newRow("down from a middle row") << 2 << GridDirection::Down
                                            << QStringList{"h", "r1", "r3", "r2", "r4"} << 3;
    QTest::newRow("up from the last row") << 4 << GridDirection::Up
                                          << QStringList{"h", "r1", "r2", "r4", "r3"} << 3;
    QTest::newRow("down from the first data row") << 1 << GridDirection::Down
                                                  << QStringList{"h", "r2", "r1", "r3", "r4"}
                                                  << 2;
    // Row 0 is fixed, so row 1 has no data row above it to change places with.
    QTest::newRow("up from the first data row does nothing")
        << 1 << GridDirection::Up << QStringList{"h", "r1", "r2", "r3", "r4"} << 1;
    QTest::newRow("down from the last row does nothing")
        << 4 << GridDirection::Down << QStringList{"h", "r1", "r2", "r3", "r4"} << 4;
    // A fixed row is not moved itself either, or the header would end up among the data.
    QTest::newRow("down from the fixed row does nothing")
        << 0 << GridDirection::Down << QStringList{"h", "r1", "r2", "r3", "r4"} << 0;
    // The grid has rows 0 to 4. Index 5 is returned unchanged and not pulled back into the grid.
    QTest::newRow("up from a row beyond the grid does nothing")
        << 5 << GridDirection::Up << QStringList{"h", "r1", "r2", "r3", "r4"} << 5;
}

// Each row holds its name in every cell, the fixed column included, so the
// order shows that whole rows moved.
void TestGridFields::moveGridRow()
{
    QFETCH(int, current);
    QFETCH(GridDirection, direction);
    QFETCH(QStringList, order);
    QFETCH(int, currentAfter);

    GridCells grid;
    const QStringList names{"h", "r1", "r2", "r3", "r4"};
    Cells cells;
    // The same name in all three columns makes a row that was moved only in part differ from the
    // expected one.
    for (const QString &name : names)
        cells << QStringList(3, name);
    fill(grid, 1, 1, cells);

    const int row = MoveGridRow(grid, current, direction);

    Cells expected;
    for (const QString &name : order)
        expected << QStringList(3, name);
    QCOMPARE(visibleCells(grid), expected);
    QCOMPARE(row, currentAfter);
}

void TestGridFields::moveGridRowTakesHiddenCellsAlong()
{
    GridCells grid;
    fill(grid, 1, 1, Cells{{"", "", ""}, {"", "a", "a-hidden"}, {"", "b", "b-hidden"}});
    // Hides the last column during the move. When it is shown again, each hidden text must stand
    // beside its own row's visible one.
    grid.setColCount(2);
    QCOMPARE(MoveGridRow(grid, 2, GridDirection::Up), 1);
    grid.setColCount(3);
    QCOMPARE(visibleCells(grid), (Cells{{"", "", ""}, {"", "b", "b-hidden"},
                                        {"", "a", "a-hidden"}}));
}

QTEST_GUILESS_MAIN(TestGridFields)
#include "tst_gridfields.moc"
