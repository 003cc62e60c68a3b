/*
 * Exercises StringGrid from the outside: its own calls, the Qt model it shows, its signals,
 * simulated mouse and key events and, towards the end, grabbed pixels. Texts go in through
 * setCell(col, row) or as a whole GridCells value. They are read back with cell(), which also
 * answers for places beyond the present counts, or through the model with shown(), which sees what
 * the view is given. A slot ending in _data fills a table, and QtTest runs the slot of the same
 * name once for each of its rows. Test functions build their own grid, so none depends on another
 * having run.
 */
#include "StringGrid.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kivo;

using Cells = QList<QStringList>;

namespace {

// Takes the column first, as StringGrid does, while QAbstractItemModel::index() wants the row
// first, hence the swap. A place beyond the model's counts gives an invalid index and so the
// marker text, which keeps it apart from an empty cell.
QString shown(const StringGrid &grid, int col, int row)
{
    const QModelIndex index = grid.model()->index(row, col);
    return index.isValid() ? index.data().toString() : QStringLiteral("<outside>");
}

// Rows of text named by their row and column ("r1c2"), the grid sized to fit.
void fillNamed(StringGrid &grid, int rows, int cols)
{
    // Both counts must exceed the grid's fixed counts, because the grid keeps one data cell beyond
    // them and would otherwise come out larger than asked.
    grid.setRowCount(rows);
    grid.setColCount(cols);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid.setCell(col, row, QStringLiteral("r%1c%2").arg(row).arg(col));
}

// Fixed rows are included, so entry i of the result is row i of the grid.
QStringList columnTexts(const StringGrid &grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << grid.cell(col, row);
    return texts;
}

QStringList rowTexts(const StringGrid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.colCount(); ++col)
        texts << grid.cell(col, row);
    return texts;
}

// The point is in viewport coordinates, so mouse events that use it must be sent to
// grid.viewport(), not to the grid.
QPoint centreOf(const StringGrid &grid, int col, int row)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

} // namespace

class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    void startsWithOneFixedRowAndColumn();
    void cellsShowInTheView();
    void shrinkingHidesCellsAndGrowingShowsThemAgain_data();
    void shrinkingHidesCellsAndGrowingShowsThemAgain();
    void cellsWrittenOutsideShowWhenTheGridGrows();
    void cellsValueHoldsEveryTextAndCount();
    void setCellsShowsTheValue_data();
    void setCellsShowsTheValue();
    void setCellsKeepsTheCurrentCellWhereItFits();
    void countsKeepOneCellBeyondTheFixedOnes_data();
    void countsKeepOneCellBeyondTheFixedOnes();
    void moreFixedRowsOrColumnsGrowTheGrid();
    void fixedCellsAreHeadersNotData_data();
    void fixedCellsAreHeadersNotData();
    void currentCellStaysOutOfFixedCells_data();
    void currentCellStaysOutOfFixedCells();
    void currentRowFollowsShrinking();
    void userEditIsReported();
    void typingIsReportedBeforeTheEditEnds();
    void notEditableGridRefusesEdits();
    void tabPassesOverFixedCells();
    void exchangeAndMoveTakeWholeRowsAndColumns_data();
    void exchangeAndMoveTakeWholeRowsAndColumns();
    void draggingByFixedCells_data();
    void draggingByFixedCells();
    void draggingAColumnEdgeResizesIt();
    void fixedCellsAreDrawnUnlikeDataCells();
    void dataCellsAreDrawnAfterFixedCells_data();
    void dataCellsAreDrawnAfterFixedCells();
};

void TestStringGrid::startsWithOneFixedRowAndColumn()
{
    StringGrid grid;
    // Later tests lean on these defaults without setting them: with five rows and one of them
    // fixed, data rows run from 1 to 4, and likewise for columns.
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.colCount(), 5);
    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.fixedCols(), 1);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 1);
    QVERIFY(grid.isEditable());
    QCOMPARE(grid.cell(2, 3), QString());
}

void TestStringGrid::cellsShowInTheView()
{
    StringGrid grid;
    grid.setCell(0, 0, QStringLiteral("corner"));
    // The comma is part of the text and must come back unsplit.
    grid.setCell(2, 3, QStringLiteral("a, b"));
    QCOMPARE(grid.cell(2, 3), QStringLiteral("a, b"));
    QCOMPARE(shown(grid, 2, 3), QStringLiteral("a, b"));
    QCOMPARE(shown(grid, 0, 0), QStringLiteral("corner"));
    // An empty text has to replace the old one in the view too, not be passed over as nothing to
    // show.
    grid.setCell(2, 3, QString());
    QCOMPARE(shown(grid, 2, 3), QString());
}

void TestStringGrid::shrinkingHidesCellsAndGrowingShowsThemAgain_data()
{
    QTest::addColumn<bool>("rows");
    QTest::newRow("rows") << true;
    QTest::newRow("columns") << false;
}

void TestStringGrid::shrinkingHidesCellsAndGrowingShowsThemAgain()
{
    QFETCH(bool, rows);
    StringGrid grid;
    fillNamed(grid, 6, 6);
    // Lets one body test both axes; the column and row arguments below are swapped to match the
    // flag.
    auto resize = [&](int count) { rows ? grid.setRowCount(count) : grid.setColCount(count); };

    resize(3);
    // With three rows left the last is row 2, so the cell in column 2, row 4 is outside; in the
    // column case it is column 4, row 2.
    QCOMPARE(shown(grid, rows ? 2 : 4, rows ? 4 : 2), QStringLiteral("<outside>"));
    resize(6);
    // A single arg() call fills both places marked %1, so i = 3 gives "r3c3".
    for (int i = 0; i < 6; ++i)
        QCOMPARE(shown(grid, i, i), QStringLiteral("r%1c%1").arg(i));
    // Cells on the diagonal would look right even if rows and columns were swapped, so one cell
    // off the diagonal is checked as well.
    QCOMPARE(shown(grid, rows ? 2 : 5, rows ? 5 : 2),
             rows ? QStringLiteral("r5c2") : QStringLiteral("r2c5"));
}

void TestStringGrid::cellsWrittenOutsideShowWhenTheGridGrows()
{
    StringGrid grid;
    // Column 7, row 9 is outside the five by five grid: the text is kept, but writing it must not
    // grow the grid.
    grid.setCell(7, 9, QStringLiteral("far"));
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.cell(7, 9), QStringLiteral("far"));
    // Ten rows and eight columns are the smallest counts that take in row 9 and column 7.
    grid.setRowCount(10);
    grid.setColCount(8);
    QCOMPARE(shown(grid, 7, 9), QStringLiteral("far"));
    // Unlike a place too far out, a negative one can never come into the grid, so its text is
    // dropped and reads back empty.
    grid.setCell(-1, 2, QStringLiteral("ignored"));
    QCOMPARE(grid.cell(-1, 2), QString());
}

void TestStringGrid::cellsValueHoldsEveryTextAndCount()
{
    StringGrid grid;
    fillNamed(grid, 4, 4);
    grid.setFixedRows(2);
    // Three is the lowest count that two fixed rows allow, and it hides row 3 without clearing it.
    grid.setRowCount(3);
    const GridCells cells = grid.cells();
    QCOMPARE(cells.rowCount(), 3);
    QCOMPARE(cells.colCount(), 4);
    QCOMPARE(cells.fixedRows(), 2);
    QCOMPARE(cells.fixedCols(), 1);
    QCOMPARE(cells.cell(3, 2), QStringLiteral("r2c3"));
    QCOMPARE(cells.cell(1, 3), QStringLiteral("r3c1"));  // outside the grid, kept
}

void TestStringGrid::setCellsShowsTheValue_data()
{
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("grows the grid") << 1 << 1 << 7 << 6;
    // Two rows are fewer than the three that the grid's old two fixed rows would demand, so this
    // size comes out right only if it is judged by the new fixed count.
    QTest::newRow("shrinks the grid") << 1 << 1 << 2 << 3;
    QTest::newRow("more fixed rows and columns") << 3 << 2 << 5 << 4;
    // Below the grid's old fixed counts: the counts must still come out exact.
    QTest::newRow("no fixed cells, one row and column") << 0 << 0 << 1 << 1;
}

void TestStringGrid::setCellsShowsTheValue()
{
    QFETCH(int, fixedRows);
    QFETCH(int, fixedCols);
    QFETCH(int, rows);
    QFETCH(int, cols);

    StringGrid grid;
    // Two fixed rows and columns differ from the value's counts in at least one direction in each
    // data row, so leftovers of the old state would show.
    grid.setFixedRows(2);
    grid.setFixedCols(2);
    GridCells cells;
    cells.setFixedRows(fixedRows);
    cells.setFixedCols(fixedCols);
    cells.setRowCount(rows);
    cells.setColCount(cols);
    // Writes one row and one column more than the counts, to prove at the end that hidden texts
    // are handed over too.
    for (int row = 0; row < rows + 1; ++row)
        for (int col = 0; col < cols + 1; ++col)
            cells.setCell(col, row, QStringLiteral("r%1c%2").arg(row).arg(col));

    // Fails the test when the model's counts disagree with what it told the view.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tester is attached before this call, so it watches the change from the old shape to the
    // new one and not just the result.
    grid.setCells(cells);

    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.colCount(), cols);
    QCOMPARE(grid.model()->rowCount(), rows);
    QCOMPARE(grid.model()->columnCount(), cols);
    QCOMPARE(grid.fixedRows(), fixedRows);
    QCOMPARE(grid.fixedCols(), fixedCols);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            QCOMPARE(shown(grid, col, row), QStringLiteral("r%1c%2").arg(row).arg(col));
            // A cell is fixed when either its row or its column is, so the corner counts as well.
            QCOMPARE(grid.isFixedCell(col, row), row < fixedRows || col < fixedCols);
        }
    }
    // One more row and column bring the corner cell of the extra texts into view; for a 7 by 6
    // value that is "r7c6".
    grid.setRowCount(rows + 1);
    grid.setColCount(cols + 1);
    QCOMPARE(shown(grid, cols, rows), QStringLiteral("r%1c%2").arg(rows).arg(cols));
}

void TestStringGrid::setCellsKeepsTheCurrentCellWhereItFits()
{
    StringGrid grid;
    grid.setRow(3);
    grid.setCol(2);
    GridCells cells = grid.cells();
    // The shape stays the same here, so replacing the whole value must leave the current cell
    // alone.
    cells.setCell(2, 3, QStringLiteral("x"));
    grid.setCells(cells);
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 2);

    // Three rows end at row 2, so the current row falls from 3 to 2, while column 2 still fits and
    // stays.
    cells.setRowCount(3);
    grid.setCells(cells);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 2);
}

void TestStringGrid::countsKeepOneCellBeyondTheFixedOnes_data()
{
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedCols");
    QTest::addColumn<int>("rowsAsked");
    QTest::addColumn<int>("colsAsked");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");

    QTest::newRow("counts above the minimum are taken") << 1 << 1 << 255 << 3 << 255 << 3;
    // One fixed row and one row asked for would leave no data row, so the count becomes 1 + 1 = 2.
    // The three columns pass unchanged.
    QTest::newRow("count equal to the fixed rows gets one data row")
        << 1 << 0 << 1 << 3 << 2 << 3;
    QTest::newRow("zero counts with a header row and column") << 1 << 1 << 0 << 0 << 2 << 2;
    // The minimum follows each axis by itself: 2 + 1 = 3 rows and 1 + 1 = 2 columns.
    QTest::newRow("negative counts") << 2 << 1 << -4 << -4 << 3 << 2;
    QTest::newRow("no fixed cells keeps one cell") << 0 << 0 << 0 << 0 << 1 << 1;
}

void TestStringGrid::countsKeepOneCellBeyondTheFixedOnes()
{
    QFETCH(int, fixedRows);
    QFETCH(int, fixedCols);
    QFETCH(int, rowsAsked);
    QFETCH(int, colsAsked);
    QFETCH(int, rows);
    QFETCH(int, cols);

    StringGrid grid;
    // The fixed counts come first, so the limit is tested in setRowCount() and setColCount(). At
    // most two are fixed, which fits the default five and causes no growth yet.
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    grid.setRowCount(rowsAsked);
    grid.setColCount(colsAsked);
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.colCount(), cols);
    QCOMPARE(grid.model()->rowCount(), rows);
    QCOMPARE(grid.model()->columnCount(), cols);
    QCOMPARE(grid.fixedRows(), fixedRows);
    QCOMPARE(grid.fixedCols(), fixedCols);
}

void TestStringGrid::moreFixedRowsOrColumnsGrowTheGrid()
{
    StringGrid grid;
    grid.setRowCount(3);
    grid.setColCount(2);
    // Here the limit works from the other side: four fixed rows push the row count from 3 to 5,
    // and two fixed columns push the column count from 2 to 3.
    grid.setFixedRows(4);
    grid.setFixedCols(2);
    QCOMPARE(grid.rowCount(), 5);
    QCOMPARE(grid.colCount(), 3);
    // The old current cell has become fixed, so the current cell must move to the one data cell
    // left, row 4 and column 2.
    QCOMPARE(grid.row(), 4);
    QCOMPARE(grid.col(), 2);
}

void TestStringGrid::fixedCellsAreHeadersNotData_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fixed");

    QTest::newRow("corner") << 0 << 0 << true;
    QTest::newRow("fixed row") << 2 << 0 << true;
    QTest::newRow("fixed column") << 0 << 3 << true;
    QTest::newRow("first data cell") << 1 << 1 << false;
    QTest::newRow("last data cell") << 4 << 4 << false;
}

void TestStringGrid::fixedCellsAreHeadersNotData()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, fixed);

    StringGrid grid;
    const Qt::ItemFlags flags = grid.model()->flags(grid.model()->index(row, col));
    QCOMPARE(grid.isFixedCell(col, row), fixed);
    QCOMPARE(bool(flags & Qt::ItemIsEditable), !fixed);
    QCOMPARE(bool(flags & Qt::ItemIsSelectable), !fixed);
    QCOMPARE(bool(flags & Qt::ItemIsEnabled), !fixed);
    // Refusal concerns setData(), the way an editor writes. Code can still fill fixed cells with
    // setCell(), as the corner text in cellsShowInTheView() shows.
    QCOMPARE(grid.model()->setData(grid.model()->index(row, col), QStringLiteral("typed")),
             !fixed);
    QCOMPARE(grid.cell(col, row) == QLatin1String("typed"), !fixed);
}

void TestStringGrid::currentCellStaysOutOfFixedCells_data()
{
    QTest::addColumn<int>("rowAsked");
    QTest::addColumn<int>("colAsked");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");

    QTest::newRow("inside the data cells") << 3 << 2 << 3 << 2;
    QTest::newRow("fixed row and column") << 0 << 0 << 1 << 1;
    // Requests are brought to the nearest data cell rather than ignored: 99 becomes 4, the last
    // row and column, while 0 and -1 become 1.
    QTest::newRow("beyond the last row and column") << 99 << 99 << 4 << 4;
    QTest::newRow("negative") << -1 << -1 << 1 << 1;
}

void TestStringGrid::currentCellStaysOutOfFixedCells()
{
    QFETCH(int, rowAsked);
    QFETCH(int, colAsked);
    QFETCH(int, row);
    QFETCH(int, col);

    StringGrid grid;
    grid.setRow(rowAsked);
    grid.setCol(colAsked);
    QCOMPARE(grid.row(), row);
    QCOMPARE(grid.col(), col);
    // The view's own current index must agree with row() and col(), since editing starts from it.
    QCOMPARE(grid.currentIndex(), grid.model()->index(row, col));
}

void TestStringGrid::currentRowFollowsShrinking()
{
    StringGrid grid;
    grid.setRow(4);
    grid.setCol(4);
    // Current row 4 is cut off and moves to 2, the new last row; with two columns, column 4 moves
    // to 1.
    grid.setRowCount(3);
    grid.setColCount(2);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
    // Row 2 is now the only data row, so the current row has no reason to move.
    grid.setFixedRows(2);
    QCOMPARE(grid.row(), 2);
    // Without fixed rows, row 0 is a data row and may become the current one.
    grid.setFixedRows(0);
    grid.setRow(0);
    QCOMPARE(grid.row(), 0);
}

void TestStringGrid::userEditIsReported()
{
    StringGrid grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy edited(&grid, &StringGrid::cellEdited);

    // The signal stands for edits by the user, so a write by code must stay silent.
    grid.setCell(2, 1, QStringLiteral("set by code"));
    QCOMPARE(edited.count(), 0);

    grid.setRow(3);
    grid.setCol(2);
    grid.edit(grid.currentIndex());
    // The editor exists only while the edit is open, so it is looked up after edit().
    auto *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    QVERIFY(grid.isEditing());
    // Changing the editor's text leaves the cell as it was until the edit is committed.
    editor->setText(QStringLiteral("typed, with comma"));
    QCOMPARE(grid.cell(2, 3), QString());
    grid.commitPendingEdit();

    QCOMPARE(grid.cell(2, 3), QStringLiteral("typed, with comma"));
    QCOMPARE(edited.count(), 1);
    // The signal gives column, row and text, in the same order as setCell().
    QCOMPARE(edited.at(0), (QVariantList{2, 3, QStringLiteral("typed, with comma")}));
    QVERIFY(!grid.isEditing());
    // With no edit open, a second commit must do nothing and report nothing.
    grid.commitPendingEdit();
    QCOMPARE(edited.count(), 1);
}

void TestStringGrid::typingIsReportedBeforeTheEditEnds()
{
    StringGrid grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy typed(&grid, &StringGrid::cellTextTyped);
    grid.setRow(2);
    grid.setCol(1);
    grid.edit(grid.currentIndex());
    auto *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QVERIFY(grid.isEditing());
    QCOMPARE(grid.cell(1, 2), QString());
    // Each key gives one signal carrying the whole text so far, so the second says "ab" and not
    // "b". The cell itself is still empty.
    QCOMPARE(typed.count(), 2);
    QCOMPARE(typed.at(1), (QVariantList{1, 2, QStringLiteral("ab")}));
    // Committing is not typing and must not add a third signal.
    grid.commitPendingEdit();
    QCOMPARE(typed.count(), 2);
}

void TestStringGrid::notEditableGridRefusesEdits()
{
    StringGrid grid;
    grid.setEditable(false);
    const QModelIndex index = grid.model()->index(1, 1);
    QVERIFY(!(grid.model()->flags(index) & Qt::ItemIsEditable));
    // Switching editing off takes away only the editing: unlike a fixed cell, the cell can still
    // be selected.
    QVERIFY(grid.model()->flags(index) & Qt::ItemIsSelectable);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Leaving out the edit triggers alone would still let a direct write through, so the model has
    // to refuse it too.
    QVERIFY(!grid.model()->setData(index, QStringLiteral("x")));
    QCOMPARE(grid.cell(1, 1), QString());
}

void TestStringGrid::tabPassesOverFixedCells()
{
    StringGrid grid;
    grid.setRowCount(3);
    grid.setColCount(3);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    // Column 2 is the last of three, so Tab goes on to the next row. It must land in column 1, not
    // in fixed column 0, and Backtab must retrace the step.
    grid.setRow(1);
    grid.setCol(2);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
    QTest::keyClick(&grid, Qt::Key_Backtab);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 2);
}

void TestStringGrid::exchangeAndMoveTakeWholeRowsAndColumns_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Entry i of an order names the old row or column that ends up at place i.
    QTest::addColumn<QStringList>("rowOrder");
    QTest::addColumn<QStringList>("colOrder");

    const QStringList rows{"r0", "r1", "r2", "r3"};
    const QStringList cols{"c0", "c1", "c2", "c3"};
    QTest::newRow("exchange two rows") << "exchange" << 1 << 3
                                       << QStringList{"r0", "r3", "r2", "r1"} << cols;
    // The row is taken out and put back at the target place, so those between close up: r1 goes to
    // place 3, and r2 and r3 move up by one. An exchange would leave r2 where it was.
    QTest::newRow("move a row down") << "moveRow" << 1 << 3
                                     << QStringList{"r0", "r2", "r3", "r1"} << cols;
    QTest::newRow("move a row up") << "moveRow" << 3 << 1
                                   << QStringList{"r0", "r3", "r1", "r2"} << cols;
    QTest::newRow("move a column right") << "moveColumn" << 1 << 3 << rows
                                         << QStringList{"c0", "c2", "c3", "c1"};
    QTest::newRow("move a column left") << "moveColumn" << 3 << 2 << rows
                                        << QStringList{"c0", "c1", "c3", "c2"};
    QTest::newRow("moving onto itself changes nothing") << "moveRow" << 2 << 2 << rows << cols;
}

// Cell texts are "rNcM"; the hidden fifth row and column must travel along.
void TestStringGrid::exchangeAndMoveTakeWholeRowsAndColumns()
{
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, rowOrder);
    QFETCH(QStringList, colOrder);

    StringGrid grid;
    fillNamed(grid, 5, 5);
    // Row 4 and column 4 are hidden during the operation and brought back afterwards for the
    // comparison.
    grid.setRowCount(4);
    grid.setColCount(4);
    if (operation == QLatin1String("exchange"))
        grid.exchangeRows(from, to);
    else if (operation == QLatin1String("moveRow"))
        grid.moveRow(from, to);
    else
        grid.moveColumn(from, to);
    grid.setRowCount(5);
    grid.setColCount(5);

    // The hidden row and column lie outside every move in the table, so they keep the last place.
    // After moving row 1 to 3, the cell in column 4, row 3 must read "r1c4", which shows that the
    // hidden cell went with its row.
    rowOrder << "r4";
    colOrder << "c4";
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col)
            QCOMPARE(shown(grid, col, row), rowOrder.at(row) + colOrder.at(col));
}

void TestStringGrid::draggingByFixedCells_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("rows");

    QTest::newRow("row dragged by its fixed cell") << true << true;
    QTest::newRow("column dragged by its fixed cell") << true << false;
    QTest::newRow("row moving off") << false << true;
    QTest::newRow("column moving off") << false << false;
}

void TestStringGrid::draggingByFixedCells()
{
    QFETCH(bool, enabled);
    QFETCH(bool, rows);

    StringGrid grid;
    fillNamed(grid, 4, 4);
    // Only the axis under test is switched, and the signal counts below make sure that the other
    // one stays silent.
    rows ? grid.setRowMoving(enabled) : grid.setColMoving(enabled);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy rowMoves(&grid, &StringGrid::rowMoved);
    QSignalSpy colMoves(&grid, &StringGrid::columnMoved);

    // Rows are gripped in fixed column 0 and columns in fixed row 0; both drags go from place 1 to
    // place 3.
    const QPoint start = rows ? centreOf(grid, 0, 1) : centreOf(grid, 1, 0);
    const QPoint end = rows ? centreOf(grid, 0, 3) : centreOf(grid, 3, 0);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(grid.viewport(), end);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, end);

    const QStringList unmoved{"1", "2", "3"};
    const QStringList moved = enabled ? QStringList{"2", "3", "1"} : unmoved;
    QStringList order;
    // Picks the digit that changes along the axis: "r2c0" gives its second character and "r0c2"
    // its last, both "2". Dropping 1 on 3 therefore reads 2, 3, 1.
    for (int i = 1; i < 4; ++i)
        order << (rows ? columnTexts(grid, 0).at(i).mid(1, 1) : rowTexts(grid, 0).at(i).mid(3));
    QCOMPARE(order, moved);
    QCOMPARE(rows ? rowMoves.count() : colMoves.count(), enabled ? 1 : 0);
    QCOMPARE(rows ? colMoves.count() : rowMoves.count(), 0);
}

void TestStringGrid::draggingAColumnEdgeResizesIt()
{
    StringGrid grid;
    grid.setColSizing(true);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int before = grid.columnWidth(1);
    // This is the last pixel that belongs to column 1, inside its right edge.
    const int edge = grid.columnViewportPosition(1) + before - 1;
    const int y = centreOf(grid, 1, 0).y();

    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(grid.viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
    QCOMPARE(grid.columnWidth(1), before + 40);

    // The same drag at the height of a data row must not resize anything, so the width stays at
    // the first result.
    const int dataRowY = centreOf(grid, 1, 2).y();
    const int newEdge = grid.columnViewportPosition(1) + grid.columnWidth(1) - 1;
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(newEdge, dataRowY));
    QTest::mouseMove(grid.viewport(), QPoint(newEdge + 40, dataRowY));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(newEdge + 40, dataRowY));
    QCOMPARE(grid.columnWidth(1), before + 40);
}

void TestStringGrid::fixedCellsAreDrawnUnlikeDataCells()
{
    StringGrid grid;
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The image covers the viewport, so at a device pixel ratio of 1 the coordinates from
    // visualRect() address its pixels directly.
    const QImage image = grid.viewport()->grab().toImage();
    auto sample = [&](int col, int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, col));
        // The cells are empty, so a point near the right edge at mid height shows the fill colour.
        return image.pixelColor(cell.right() - 4, cell.center().y());
    };
    // Cell (1, 1) is the current cell and shows its highlight: compare others.
    QCOMPARE(sample(2, 1), sample(2, 2));
    // A cell of the fixed row and one of the fixed column must look the same, and the next check
    // sets them apart from data cells.
    QCOMPARE(sample(1, 0), sample(0, 2));
    QVERIFY(sample(1, 0) != sample(2, 1));
}

// Whether anything but the background was drawn inside `rect`.
bool hasInk(const QImage &image, const QRect &rect, const QColor &background)
{
    // QRect's bottom() and right() are the last pixels inside, hence <=. The rectangle must lie
    // within the image; an empty one has no pixels and counts as blank.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

void TestStringGrid::dataCellsAreDrawnAfterFixedCells_data()
{
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("fixedCols");
    QTest::newRow("header row and header column") << 1 << 1;
    QTest::newRow("header row only, as in the link dialog") << 1 << 0;
}

// Painting a fixed cell must not keep the cells painted after it off the screen.
void TestStringGrid::dataCellsAreDrawnAfterFixedCells()
{
    QFETCH(int, fixedRows);
    QFETCH(int, fixedCols);
    StringGrid grid;
    // Set before fillNamed(), so its four rows and three columns are measured against these fixed
    // counts.
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    fillNamed(grid, 4, 3);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.viewport()->grab().toImage();
    const QColor background = grid.palette().color(QPalette::Base);
    for (int row = fixedRows; row < grid.rowCount(); ++row) {
        for (int col = fixedCols; col < grid.colCount(); ++col) {
            if (row == grid.row() && col == grid.col())
                continue;   // the current cell shows its highlight anyway
            // Drops the outermost pixels, so a line along the cell's border cannot pass for its
            // text.
            const QRect cell = grid.visualRect(grid.model()->index(row, col)).adjusted(1, 1, -1, -1);
            QVERIFY2(hasInk(image, cell, background),
                     qPrintable(QStringLiteral("cell %1,%2 is blank").arg(col).arg(row)));
        }
    }
}

// Supplies main() with an application object. The moc output is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
