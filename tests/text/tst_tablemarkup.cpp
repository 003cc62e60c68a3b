/*
 * Tests BuildTable, which turns a TableSettings and a GridCells into the lines of an HTML table: a
 * start tag, an optional caption, one line per row, and an end tag. The settings decide how many
 * rows and columns are written and which cells are headings; the grid supplies only the cell
 * texts. Row 0 and column 0 of the grid are fixed, so data cells start at index 1. The helpers
 * gridOf and sized build both inputs, and the tests compare the lines as exact strings.
 */
#include "TableMarkup.h"

#include <QTest>

using namespace kivo;

// Makes the settings and the alignment usable as test data columns. CellRows needs no such line,
// because Qt handles a QList of a known type by itself.
Q_DECLARE_METATYPE(kivo::TableSettings)
Q_DECLARE_METATYPE(kivo::CaptionAlignment)

namespace {

using CellRows = QList<QStringList>;

// A grid of one fixed row and column holding `rows` as its data cells.
GridCells gridOf(const CellRows &rows)
{
    GridCells grid;
    // Starting at 1 keeps at least one data column even for an empty list. Together with the qMax
    // for the rows below, gridOf({}) gives a grid of 2 by 2, which is one data cell behind the
    // fixed row and column.
    int columns = 1;
    // The widest row sets the column count; shorter rows leave their last cells unset.
    for (const QStringList &row : rows)
        columns = qMax(columns, int(row.size()));
    grid.setColCount(columns + 1);
    grid.setRowCount(qMax(int(rows.size()), 1) + 1);
    // The grid takes the column first and then the row, the reverse of the order in which the
    // lists are nested. Adding 1 to each skips the fixed ones, so the text at rows[0][1] goes to
    // column 2, row 1.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setCell(c + 1, r + 1, rows.at(r).at(c));
    }
    return grid;
}

// Sets only the two counts. The other fields keep their initial values, and the initial border of
// 1 is why most expected tables open with "<TABLE Border=1>".
TableSettings sized(int columns, int rows)
{
    TableSettings settings;
    settings.dataColumns = columns;
    settings.dataRows = rows;
    return settings;
}

} // namespace

class TestTableMarkup : public QObject {
    Q_OBJECT

private slots:
    void initialSettings();
    void startTag_data();
    void startTag();
    void captionLine_data();
    void captionLine();
    void tableLines_data();
    void tableLines();
    void draggedRowsAndColumnsKeepTheirNewOrder_data();
    void draggedRowsAndColumnsKeepTheirNewOrder();
    void cellsHiddenByShrinkingAreWrittenWhenShownAgain();
    void largeTablesAreWrittenWhole_data();
    void largeTablesAreWrittenWhole();
};

// Other tests here rely on these values: startTag expects three rows without setting them, and the
// caption tests expect the border of 1.
void TestTableMarkup::initialSettings()
{
    const TableSettings settings;
    QCOMPARE(settings.dataColumns, 3);
    QCOMPARE(settings.dataRows, 3);
    QCOMPARE(settings.headingColumns, 0);
    QCOMPARE(settings.headingRows, 0);
    QCOMPARE(settings.cellPadding, 0);
    QCOMPARE(settings.cellSpacing, 0);
    QCOMPARE(settings.tableWidth, 0);
    QCOMPARE(settings.tableHeight, 0);
    QCOMPARE(settings.borderWidth, 1);
    QCOMPARE(settings.captionText, QString());
    QCOMPARE(settings.captionAlignment, CaptionAlignment::Default);
}

void TestTableMarkup::startTag_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("initial border only") << 1 << 0 << 0 << 0 << 0 << "<TABLE Border=1>";
    QTest::newRow("all five at 0") << 0 << 0 << 0 << 0 << 0 << "<TABLE>";
    QTest::newRow("border, width and padding")
        << 2 << 80 << 0 << 4 << 0 << "<TABLE Border=2 Width=80 CELLPADDING=4>";
    QTest::newRow("width alone") << 0 << 640 << 0 << 0 << 0 << "<TABLE Width=640>";
    QTest::newRow("height alone") << 0 << 0 << 30 << 0 << 0 << "<TABLE Height=30>";
    QTest::newRow("cell padding alone") << 0 << 0 << 0 << 7 << 0 << "<TABLE CELLPADDING=7>";
    QTest::newRow("cell spacing alone") << 0 << 0 << 0 << 0 << 9 << "<TABLE CELLSPACING=9>";
    QTest::newRow("all five in their fixed order")
        << 1 << 2 << 3 << 4 << 5 << "<TABLE Border=1 Width=2 Height=3 CELLPADDING=4 CELLSPACING=5>";
    // An attribute is written only for a value above 0, so negative numbers act like 0 and leave
    // no trace in the tag.
    QTest::newRow("negative values are left out") << -1 << -80 << 5 << -4 << -2 << "<TABLE Height=5>";
    // 70000 exceeds the 65535 that fits in 16 bits, so a narrower type on the way to the text
    // would show up as another number.
    QTest::newRow("values past 16 bits are written as they are")
        << 70000 << 0 << 0 << 0 << 0 << "<TABLE Border=70000>";
}

void TestTableMarkup::startTag()
{
    QFETCH(int, border);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, padding);
    QFETCH(int, spacing);
    QFETCH(QString, expected);

    TableSettings settings;
    settings.borderWidth = border;
    settings.tableWidth = width;
    settings.tableHeight = height;
    settings.cellPadding = padding;
    settings.cellSpacing = spacing;
    const QStringList lines = BuildTable(settings, gridOf({}));
    // The start tag, the three rows of the initial settings and the end tag make 5. The grid has a
    // single data cell, so the count also shows that the settings and not the grid decide how many
    // rows are written.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), expected);
}

void TestTableMarkup::captionLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<CaptionAlignment>("alignment");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default alignment")
        << "Prices" << CaptionAlignment::Default << "<CAPTION>Prices</CAPTION>";
    QTest::newRow("align top")
        << "Prices" << CaptionAlignment::Top << "<CAPTION ALIGN=TOP>Prices</CAPTION>";
    QTest::newRow("align bottom")
        << "Totals" << CaptionAlignment::Bottom << "<CAPTION ALIGN=BOTTOM>Totals</CAPTION>";
    // Blanks count as a caption. Only an empty caption text leaves the line out, as the tables
    // without a caption in tableLines show.
    QTest::newRow("a single blank is written")
        << " " << CaptionAlignment::Default << "<CAPTION> </CAPTION>";
    QTest::newRow("blanks only are written with their alignment")
        << "   " << CaptionAlignment::Top << "<CAPTION ALIGN=TOP>   </CAPTION>";
    // The ">" inside the text is a trap for code that looks for the end of the tag in the finished
    // line: the attribute has to stand in the opening tag however many such characters the caption
    // holds.
    QTest::newRow("a > in the text leaves the attribute in the tag")
        << "a > b" << CaptionAlignment::Bottom << "<CAPTION ALIGN=BOTTOM>a > b</CAPTION>";
    QTest::newRow("markup and ampersand unchanged")
        << "<B>R&D</B>" << CaptionAlignment::Default << "<CAPTION><B>R&D</B></CAPTION>";
}

void TestTableMarkup::captionLine()
{
    QFETCH(QString, caption);
    QFETCH(CaptionAlignment, alignment);
    QFETCH(QString, expected);

    TableSettings settings = sized(1, 1);
    settings.captionText = caption;
    settings.captionAlignment = alignment;
    const QStringList lines = BuildTable(settings, gridOf({{"x"}}));
    const QStringList wanted{"<TABLE Border=1>", expected, "<TR><TD>x</TD></TR>", "</TABLE>"};
    QCOMPARE(lines, wanted);
}

void TestTableMarkup::tableLines_data()
{
    QTest::addColumn<TableSettings>("settings");
    QTest::addColumn<CellRows>("cells");
    QTest::addColumn<QStringList>("expected");

    const QString emptyRow = QStringLiteral("<TR><TD></TD><TD></TD><TD></TD></TR>");
    // Nine cells are expected from a grid with one data cell, so positions outside the grid are
    // written as empty cells.
    QTest::newRow("initial settings, empty cells")
        << TableSettings() << CellRows()
        << QStringList{"<TABLE Border=1>", emptyRow, emptyRow, emptyRow, "</TABLE>"};

    // A cell is a heading when its row or its column is one. Here a and b are in the heading row,
    // c is in the heading column, and only d becomes TD.
    TableSettings crossing = sized(2, 2);
    crossing.headingRows = 1;
    crossing.headingColumns = 1;
    QTest::newRow("one heading row and one heading column")
        << crossing << CellRows{{"a", "b"}, {"c", "d"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH>a</TH><TH>b</TH></TR>",
                       "<TR><TH>c</TH><TD>d</TD></TR>", "</TABLE>"};

    TableSettings headingRow = sized(3, 3);
    headingRow.headingRows = 1;
    QTest::newRow("one heading row")
        << headingRow << CellRows{{"n", "x", "y"}, {"1", "2", "3"}, {"4", "5", "6"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH>n</TH><TH>x</TH><TH>y</TH></TR>",
                       "<TR><TD>1</TD><TD>2</TD><TD>3</TD></TR>",
                       "<TR><TD>4</TD><TD>5</TD><TD>6</TD></TR>", "</TABLE>"};

    TableSettings headingColumns = sized(3, 2);
    headingColumns.headingColumns = 2;
    QTest::newRow("two heading columns, no heading row")
        << headingColumns << CellRows{{"a", "b", "c"}, {"d", "e", "f"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH>a</TH><TH>b</TH><TD>c</TD></TR>",
                       "<TR><TH>d</TH><TH>e</TH><TD>f</TD></TR>", "</TABLE>"};

    // Five heading rows are asked for where the table has two. The surplus has no effect on the
    // number of rows written; both simply consist of headings.
    TableSettings allHeadingRows = sized(2, 2);
    allHeadingRows.headingRows = 5;
    QTest::newRow("heading rows beyond the row count make every cell TH")
        << allHeadingRows << CellRows{{"a", "b"}, {"c", "d"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH>a</TH><TH>b</TH></TR>",
                       "<TR><TH>c</TH><TH>d</TH></TR>", "</TABLE>"};

    TableSettings allHeadingColumns = sized(2, 1);
    allHeadingColumns.headingColumns = 2;
    QTest::newRow("heading columns equal to the column count make every cell TH")
        << allHeadingColumns << CellRows{{"a", "b"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH>a</TH><TH>b</TH></TR>", "</TABLE>"};

    // Cell text goes into the output as typed, so a user can put markup into a cell. Nothing is
    // escaped and the blanks around "padded" stay.
    TableSettings verbatim = sized(3, 1);
    verbatim.borderWidth = 0;
    QTest::newRow("markup, ampersands and blanks in cells unchanged")
        << verbatim << CellRows{{"<B>bold</B>", "A & B", "  padded  "}}
        << QStringList{"<TABLE>", "<TR><TD><B>bold</B></TD><TD>A & B</TD><TD>  padded  </TD></TR>",
                       "</TABLE>"};

    TableSettings mixed = sized(3, 2);
    mixed.headingRows = 1;
    QTest::newRow("empty cells among filled ones")
        << mixed << CellRows{{"", "h", ""}, {"1", "", "3"}}
        << QStringList{"<TABLE Border=1>", "<TR><TH></TH><TH>h</TH><TH></TH></TR>",
                       "<TR><TD>1</TD><TD></TD><TD>3</TD></TR>", "</TABLE>"};

    // Combines the parts tested singly above. Height and cell padding are still 0 and therefore
    // missing from the tag, and the caption comes between the start tag and the first row.
    TableSettings full = sized(4, 3);
    full.headingRows = 1;
    full.borderWidth = 2;
    full.tableWidth = 80;
    full.cellSpacing = 3;
    full.captionText = QStringLiteral("Prices");
    full.captionAlignment = CaptionAlignment::Top;
    QTest::newRow("4 by 3 with heading row and caption")
        << full << CellRows{{"Item", "Q1", "Q2", "Q3"}, {"Tea", "1", "2", "3"}, {"Milk", "4", "5", "6"}}
        << QStringList{"<TABLE Border=2 Width=80 CELLSPACING=3>",
                       "<CAPTION ALIGN=TOP>Prices</CAPTION>",
                       "<TR><TH>Item</TH><TH>Q1</TH><TH>Q2</TH><TH>Q3</TH></TR>",
                       "<TR><TD>Tea</TD><TD>1</TD><TD>2</TD><TD>3</TD></TR>",
                       "<TR><TD>Milk</TD><TD>4</TD><TD>5</TD><TD>6</TD></TR>", "</TABLE>"};

    // The grid holds three columns and two rows, but the settings ask for two and one, so c and
    // the whole second row are passed over.
    QTest::newRow("fewer columns and rows than the grid holds write only the first")
        << sized(2, 1) << CellRows{{"a", "b", "c"}, {"d", "e", "f"}}
        << QStringList{"<TABLE Border=1>", "<TR><TD>a</TD><TD>b</TD></TR>", "</TABLE>"};

    QTest::newRow("no rows gives the start and end tags only")
        << sized(3, 0) << CellRows{{"a"}} << QStringList{"<TABLE Border=1>", "</TABLE>"};
}

void TestTableMarkup::tableLines()
{
    QFETCH(TableSettings, settings);
    QFETCH(CellRows, cells);
    QFETCH(QStringList, expected);

    QCOMPARE(BuildTable(settings, gridOf(cells)), expected);
}

// Positions count from 1, as index 0 is the fixed row or column. Moving row 3 to 1 puts e and f on
// top and shifts the other rows down by one.
void TestTableMarkup::draggedRowsAndColumnsKeepTheirNewOrder_data()
{
    QTest::addColumn<bool>("dragRow");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("last row dragged to the top")
        << true << 3 << 1
        << QStringList{"<TABLE Border=1>", "<TR><TH>e</TH><TH>f</TH></TR>",
                       "<TR><TD>a</TD><TD>b</TD></TR>", "<TR><TD>c</TD><TD>d</TD></TR>", "</TABLE>"};
    QTest::newRow("second column dragged to the first place")
        << false << 2 << 1
        << QStringList{"<TABLE Border=1>", "<TR><TH>b</TH><TH>a</TH></TR>",
                       "<TR><TD>d</TD><TD>c</TD></TR>", "<TR><TD>f</TD><TD>e</TD></TR>", "</TABLE>"};
}

void TestTableMarkup::draggedRowsAndColumnsKeepTheirNewOrder()
{
    QFETCH(bool, dragRow);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);

    GridCells grid = gridOf({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    if (dragRow)
        grid.moveRow(from, to);
    else
        grid.moveColumn(from, to);
    TableSettings settings = sized(2, 3);
    // The heading belongs to the position and not to the content: after the row is dragged, e and
    // f are written as TH, and a and b, which were on top before, become TD.
    settings.headingRows = 1;
    QCOMPARE(BuildTable(settings, grid), expected);
}

// Making the grid smaller hides cells without discarding their texts. A size of 2 by 2 leaves one
// data cell, and growing to 4 by 3 brings back b to f without another setCell call.
void TestTableMarkup::cellsHiddenByShrinkingAreWrittenWhenShownAgain()
{
    GridCells grid = gridOf({{"a", "b", "c"}, {"d", "e", "f"}});
    grid.setColCount(2);
    grid.setRowCount(2);
    QCOMPARE(BuildTable(sized(1, 1), grid),
             (QStringList{"<TABLE Border=1>", "<TR><TD>a</TD></TR>", "</TABLE>"}));

    grid.setColCount(4);
    grid.setRowCount(3);
    QCOMPARE(BuildTable(sized(3, 2), grid),
             (QStringList{"<TABLE Border=1>", "<TR><TD>a</TD><TD>b</TD><TD>c</TD></TR>",
                          "<TR><TD>d</TD><TD>e</TD><TD>f</TD></TR>", "</TABLE>"}));
}

void TestTableMarkup::largeTablesAreWrittenWhole_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");

    QTest::newRow("300 rows") << 2 << 300;
    QTest::newRow("300 columns") << 300 << 2;
    // An 8-bit counter would wrap 256 to 0 and lose the table entirely, while 300 would wrap to 44
    // and cut it short.
    QTest::newRow("256 by 256, one past 8-bit counts") << 256 << 256;
}

void TestTableMarkup::largeTablesAreWrittenWhole()
{
    QFETCH(int, columns);
    QFETCH(int, rows);

    GridCells grid;
    grid.setColCount(columns + 1);
    grid.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        // Each cell names its own row and column, such as "2.3" for row 2, column 3, so a swapped,
        // skipped or repeated cell shows in the text.
        for (int c = 1; c <= columns; ++c)
            grid.setCell(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    TableSettings settings = sized(columns, rows);
    settings.headingRows = 1;

    const QStringList lines = BuildTable(settings, grid);
    // The two extra lines are the start and end tags, since no caption is set: 300 rows give 302
    // lines.
    QCOMPARE(lines.size(), rows + 2);
    QCOMPARE(lines.first(), QStringLiteral("<TABLE Border=1>"));
    for (int r = 1; r <= rows; ++r) {
        const QString tag = r == 1 ? QStringLiteral("TH") : QStringLiteral("TD");
        QString expected = QStringLiteral("<TR>");
        // The marker %1 appears twice and one arg call fills both, so the opening and closing tags
        // match. For the first row and second column this gives "<TH>1.2</TH>".
        for (int c = 1; c <= columns; ++c)
            expected += QStringLiteral("<%1>%2.%3</%1>").arg(tag).arg(r).arg(c);
        expected += QStringLiteral("</TR>");
        // The start tag takes index 0, so row r stands at index r without any shift.
        QCOMPARE(lines.at(r), expected);
    }
    QCOMPARE(lines.last(), QStringLiteral("</TABLE>"));
}

QTEST_GUILESS_MAIN(TestTableMarkup)
#include "tst_tablemarkup.moc"
