/*
 * Checks the reading of table markup at three levels: the value of one attribute, the cells cut
 * out of one line, and a whole table turned into cells and settings. Most tests take their rows
 * from a data slot of the same name. The plain loop in cutOneAtATime, which calls CutElement until
 * it fails, is the reference for CollectCells: both must give the same list for the fixed lines
 * and for random ones. Lines of a megabyte then go through CollectCells and ParseTable.
 */
#include "TableParse.h"

#include <QRandomGenerator>
#include <climits>
#include <QTest>

using namespace kivo;

using Cells = QList<QStringList>;
using Align = CaptionAlignment;

// Qt Test stores column values by their meta type, and the align column holds this enum. The macro
// has to stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(Align)

namespace {

// The opening tag includes its greater-than sign and is matched by case, so a lower-case cell or
// one with attributes is not found by it.
const QString TD = QStringLiteral("<TD>");
const QString TDEnd = QStringLiteral("</TD>");

// The cells of a line cut one element at a time from a shrinking copy.
QStringList cutOneAtATime(QString line)
{
    QStringList cells;
    QString content;
    // Each successful cut takes the element out of line, so the next search starts again at the
    // front of a shorter text. That is why text on both sides of a cut can join into a new tag.
    while (CutElement(line, content, TD, TDEnd))
        cells << content;
    return cells;
}

QString row(const QString &cells) { return "<TR>" + cells + "</TR>"; }

} // namespace

// Reading a table's markup back into cells and settings.
class TestTableParse : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots by itself and pairs a slot with the one whose name adds
    // _data. Rename both or the test loses its rows.
    void attrValue_data();
    void attrValue();
    void cutElement_data();
    void cutElement();
    void collectCells_data();
    void collectCells();
    void collectCellsCountsEarlierEntries();
    void collectCellsMatchesCuttingOneAtATime();
    void megabyteLinesEnd_data();
    void megabyteLinesEnd();
    void parseCells_data();
    void parseCells();
    void parseSettings_data();
    void parseSettings();
};

// A value starts right behind the name and its equals sign and ends before a blank or a
// greater-than sign. Where nothing can be read the answer is the text 0, the same for a missing
// name and for an empty value.
void TestTableParse::attrValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number") << "Border" << "<TABLE Border=2>" << "2";
    QTest::newRow("percent kept") << "Width" << "<TABLE Width=80% Border=1>" << "80%";
    QTest::newRow("quotes kept") << "Border" << "<TABLE BORDER=\"3\">" << "\"3\"";
    QTest::newRow("name in any case") << "CellPadding" << "<TABLE CELLPADDING=4>" << "4";
    QTest::newRow("value keeps its case") << "Align" << "<CAPTION align=Top>x" << "Top";
    QTest::newRow("absent") << "Height" << "<TABLE Border=1>" << "0";
    QTest::newRow("empty value") << "Border" << "<TABLE Border= Width=3>" << "0";
    QTest::newRow("blank before the equals sign") << "Border" << "<TABLE Border =2>" << "0";
    // The name is not tied to the start of a word: a search for Width finds the end of BorderWidth
    // and takes its 5.
    QTest::newRow("inside a longer word") << "Width" << "<TABLE BorderWidth=5>" << "5";
    QTest::newRow("first occurrence counts") << "Border" << "<TABLE Border=1 Border=2>" << "1";
    // The last character of a line is left out even when it is a digit, so 12 gives 1 here, and in
    // the next row a lone 7 leaves nothing and gives 0.
    QTest::newRow("last character never taken") << "Border" << "Border=12" << "1";
    QTest::newRow("value only in the last character") << "Border" << "Border=7" << "0";
    QTest::newRow("at most 50 characters")
        << "Width" << "<TABLE Width=" + QString(60, 'x') + ">" << QString(50, 'x');
}

void TestTableParse::attrValue()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(AttrValue(name, line), expected);
}

// The rest column is the line after the call. A failed cut must leave both the line and the
// content as they were, hence the rows that expect "untouched" and the full line.
void TestTableParse::cutElement_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("rest");

    QTest::newRow("first cell") << "<TR><TD>a</TD><TD>b</TD></TR>" << TD << TDEnd << true
                                << "a" << "<TR><TD>b</TD></TR>";
    QTest::newRow("empty cell") << "<TD></TD>x" << TD << TDEnd << true << "" << "x";
    // The opening text lacks its greater-than sign here, so the content begins behind the next
    // such sign and the ALIGN attribute is dropped with the tag.
    QTest::newRow("caption behind its attributes")
        << "<CAPTION ALIGN=TOP>Prices</CAPTION>" << "<CAPTION" << "</CAPTION>" << true
        << "Prices" << "";
    QTest::newRow("lower-case tag is no cell")
        << "<td>a</td>" << TD << TDEnd << false << "untouched" << "<td>a</td>";
    QTest::newRow("cell without its closing tag")
        << "<TD>a" << TD << TDEnd << false << "untouched" << "<TD>a";
    QTest::newRow("closing tag before the opening tag")
        << "</TD><TD>a" << TD << TDEnd << false << "untouched" << "</TD><TD>a";
    // The first closing tag belongs to the cell with attributes, which does not match the opening
    // text. It therefore stands before the first plain cell, and the cut fails although a complete
    // cell follows.
    QTest::newRow("plain cell behind a cell with attributes")
        << "<TD ALIGN=RIGHT>a</TD><TD>b</TD>" << TD << TDEnd << false << "untouched"
        << "<TD ALIGN=RIGHT>a</TD><TD>b</TD>";
    // The first greater-than sign is the one that ends the closing tag, so the start tag has no
    // end before the closing tag begins.
    QTest::newRow("caption start tag never closed")
        << "<CAPTION ALIGN=TOP Prices</CAPTION>" << "<CAPTION" << "</CAPTION>" << false
        << "untouched" << "<CAPTION ALIGN=TOP Prices</CAPTION>";
}

void TestTableParse::cutElement()
{
    QFETCH(QString, line);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QString content = "untouched";
    QTEST(CutElement(line, content, opening, closing), "cut");
    QTEST(content, "content");
    QTEST(line, "rest");
}

// An empty expected list also means that CollectCells returns false, since collectCells starts
// from an empty list.
void TestTableParse::collectCells_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("cells in order") << "<TR><TD>a</TD><TD></TD><TD>c d</TD></TR>"
                                    << QStringList{"a", "", "c d"};
    QTest::newRow("no cells") << "<TR>" << QStringList{};
    QTest::newRow("cells before an unclosed cell are kept")
        << "<TD>a</TD><TD>b</TD><TD>c" << QStringList{"a", "b"};
    QTest::newRow("cell continued on the next line")
        << "<TR><TD>a</TD><TD>to be" << QStringList{"a"};
    // Once a is cut, the closing tag of the cell with attributes comes before the next plain
    // opening tag. Reading stops there, and c is lost.
    QTest::newRow("cell with attributes ends the line")
        << "<TD>a</TD><TD ALIGN=RIGHT>b</TD><TD>c</TD>" << QStringList{"a"};
    QTest::newRow("closing tag first ends the line at once")
        << "</TD><TD>a</TD><TD>b</TD>" << QStringList{};
    // Cutting out x brings the pieces on either side together as a new opening tag, so y becomes a
    // second cell.
    QTest::newRow("a cut that joins a new cell") << "<T<TD>x</TD>D>y</TD>"
                                                 << QStringList{"x", "y"};
    // Cutting b joins the pieces around it into a closing tag. That tag now stands before the cell
    // holding c, which ends the line after two cells.
    QTest::newRow("a cut that joins a closing tag before the next cell")
        << "<TD>a</TD></T<TD>b</TD>D><TD>c</TD>" << QStringList{"a", "b"};
}

void TestTableParse::collectCells()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QStringList cells;
    QCOMPARE(CollectCells(line, cells, TD, TDEnd), !expected.isEmpty());
    QCOMPARE(cells, expected);
    QCOMPARE(cells, cutOneAtATime(line));
}

// The return value tells whether the list holds anything after the call, not whether this line had
// cells: the first line has none and still gives true. New cells are appended behind the earlier
// ones.
void TestTableParse::collectCellsCountsEarlierEntries()
{
    QStringList cells{"earlier"};
    QVERIFY(CollectCells("<TR>", cells, TD, TDEnd));
    QCOMPARE(cells, QStringList{"earlier"});
    QVERIFY(CollectCells("<TD>x</TD>", cells, TD, TDEnd));
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(cells, (QStringList{"earlier", "x"}));
}

// Lines made of tag fragments, so that cuts often join the text on either side.
void TestTableParse::collectCellsMatchesCuttingOneAtATime()
{
    const QStringList pieces{"<TD>", "</TD>", "<T", "D>", "</T", "<", "/", ">", "x", "TD"};
    // The fixed seed gives the same 5000 lines in every run, so a failing line comes back. Each
    // line has 1 to 15 pieces, because the upper bound is exclusive.
    QRandomGenerator random(12);
    for (int round = 0; round < 5000; ++round) {
        QString line;
        const int count = random.bounded(1, 16);
        for (int i = 0; i < count; ++i)
            line += pieces[random.bounded(int(pieces.size()))];
        QStringList cells;
        CollectCells(line, cells, TD, TDEnd);
        QVERIFY2(cells == cutOneAtATime(line), qPrintable(line));
    }
}

void TestTableParse::megabyteLinesEnd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cellCount");

    const QString cell = "<TD>ab</TD>";
    // One cell is 11 characters long, so the integer division gives 90909 cells in 999999
    // characters.
    const int cellsInAMegabyte = 1'000'000 / int(cell.size());
    QTest::newRow("unclosed cell before a megabyte")
        << "<TD>" + QString(1'000'000, 'x') << 0;
    QTest::newRow("a megabyte of cells, then an unclosed one")
        << cell.repeated(cellsInAMegabyte) + "<TD>c" << cellsInAMegabyte;
    QTest::newRow("closing tag before a megabyte of cells")
        << "</TD>" + cell.repeated(cellsInAMegabyte) << 0;
    QTest::newRow("a megabyte of cells") << cell.repeated(cellsInAMegabyte) << cellsInAMegabyte;
}

// No time is measured; the point is that such lines get read to an end. The same line goes through
// CollectCells alone and then as the only row of a table.
void TestTableParse::megabyteLinesEnd()
{
    QFETCH(QString, line);
    QFETCH(int, cellCount);
    QStringList cells;
    CollectCells(line, cells, TD, TDEnd);
    QCOMPARE(cells.size(), cellCount);
    QCOMPARE(cells.count("ab"), cellCount);

    const ParsedTable table = ParseTable({"<TABLE>", line});
    // A line without cells still gives a table of one column and one row, hence the lower bound of
    // 1.
    QCOMPARE(table.settings.dataColumns, std::max(cellCount, 1));
    QCOMPARE(table.settings.dataRows, 1);
}

void TestTableParse::parseCells_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("headRows");
    QTest::addColumn<int>("headCols");

    // The first rows share this result and differ only in which cells are TH, so they show that
    // headings change the two counts but not the cell texts.
    const Cells abc{{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};
    const QString plain2 = row("<TD>d</TD><TD>e</TD><TD>f</TD>");
    const QString plain3 = row("<TD>g</TD><TD>h</TD><TD>i</TD>");
    const QString head1 = row("<TH>a</TH><TH>b</TH><TH>c</TH>");
    const QString head2 = row("<TH>d</TH><TH>e</TH><TH>f</TH>");
    const QString col2 = row("<TH>d</TH><TD>e</TD><TD>f</TD>");
    const QString col3 = row("<TH>g</TH><TD>h</TD><TD>i</TD>");

    QTest::newRow("no headings")
        << QStringList{"<TABLE Border=1>", row("<TD>a</TD><TD>b</TD><TD>c</TD>"), plain2,
                       plain3, "</TABLE>"}
        << abc << 0 << 0;
    QTest::newRow("one heading row")
        << QStringList{"<TABLE>", head1, plain2, plain3, "</TABLE>"} << abc << 1 << 0;
    QTest::newRow("one heading row and one heading column")
        << QStringList{"<TABLE>", head1, col2, col3, "</TABLE>"} << abc << 1 << 1;
    // The third row starts with a TH just as in the case above, but with two full heading rows the
    // count of heading columns is 0.
    QTest::newRow("two heading rows hide the heading column")
        << QStringList{"<TABLE>", head1, head2, col3, "</TABLE>"} << abc << 2 << 0;
    QTest::newRow("two rows never give heading columns")
        << QStringList{"<TABLE>", row("<TH>a</TH><TD>b</TD>"), row("<TH>c</TH><TD>d</TD>"),
                       "</TABLE>"}
        << Cells{{"a", "b"}, {"c", "d"}} << 0 << 0;
    // The bare TR makes the second row the third line behind the table line, and its one TH counts
    // as a heading column. The case above has two rows of the same shape without that extra line
    // and gets 0.
    QTest::newRow("heading columns taken from the third line, not the third row")
        << QStringList{"<TABLE>", row("<TH>a</TH><TD>b</TD>"), "<TR>",
                       row("<TH>c</TH><TD>d</TD>")}
        << Cells{{"a", "b"}, {"c", "d"}} << 0 << 1;
    QTest::newRow("heading columns below a caption")
        << QStringList{"<TABLE>", "<CAPTION>t</CAPTION>", head1, col2, col3, "</TABLE>"}
        << abc << 1 << 1;
    // Only the number of heading rows is kept, not their place: a full TH row at the end counts as
    // 1.
    QTest::newRow("heading row counted at the bottom")
        << QStringList{"<TABLE>", row("<TD>a</TD><TD>b</TD><TD>c</TD>"), plain2, head2}
        << Cells{{"a", "b", "c"}, {"d", "e", "f"}, {"d", "e", "f"}} << 1 << 0;
    // The TH cells of a line are collected before its TD cells, so x moves in front of 1. A row
    // that mixes both kinds is no heading row.
    QTest::newRow("heading cells come first")
        << QStringList{"<TABLE>", "<TR><TD>1</TD><TH>x</TH></TR>"} << Cells{{"x", "1"}} << 0
        << 0;
    // The widest row has four cells, so the first is filled up with two empty ones and the last
    // with one.
    QTest::newRow("short rows get empty cells at their ends")
        << QStringList{"<TABLE>", row("<TD>a</TD><TD>b</TD>"),
                       row("<TD>c</TD><TD>d</TD><TD>e</TD><TD>f</TD>"),
                       row("<TD>g</TD><TD>h</TD><TD>i</TD>")}
        << Cells{{"a", "b", "", ""}, {"c", "d", "e", "f"}, {"g", "h", "i", ""}} << 0 << 0;
    QTest::newRow("rows read past the end of the table")
        << QStringList{"<TABLE>", row("<TD>a</TD>"), "</TABLE>", "text", row("<TD>z</TD>")}
        << Cells{{"a"}, {"z"}} << 0 << 0;
    QTest::newRow("lines without cells skipped")
        << QStringList{"<TABLE>", "<TR>", "", "text", "<TD>a</TD>", "</TR>"} << Cells{{"a"}}
        << 0 << 0;
    // A table in which no cell is found becomes one row with one empty cell, so the sizes do not
    // fall below 1.
    QTest::newRow("lower-case and attribute cells are no cells")
        << QStringList{"<TABLE>", "<TR><td>a</td><TD ALIGN=RIGHT>b</TD></TR>"} << Cells{{""}}
        << 0 << 0;
    QTest::newRow("caption line not read for cells")
        << QStringList{"<TABLE>", "<caption><TD>a</TD></caption>", row("<TD>b</TD>")}
        << Cells{{"b"}} << 0 << 0;
    QTest::newRow("cell markup kept unchanged")
        << QStringList{"<TABLE>", row("<TD><B>a &amp; b</B></TD><TD> </TD>")}
        << Cells{{"<B>a &amp; b</B>", " "}} << 0 << 0;
    QTest::newRow("the table line alone") << QStringList{"<TABLE Border=3>"} << Cells{{""}}
                                          << 0 << 0;
    QTest::newRow("no lines") << QStringList{} << Cells{{""}} << 0 << 0;
}

void TestTableParse::parseCells()
{
    QFETCH(QStringList, lines);
    QFETCH(Cells, cells);
    const ParsedTable table = ParseTable(lines);
    QCOMPARE(table.cells, cells);
    QCOMPARE(table.settings.dataRows, cells.size());
    // Rows are padded to one width, so the first row's size stands for all. Reading cells[0] is
    // possible because even a table without cells expects one row.
    QCOMPARE(table.settings.dataColumns, cells[0].size());
    QTEST(table.settings.headingRows, "headRows");
    QTEST(table.settings.headingColumns, "headCols");
}

void TestTableParse::parseSettings_data()
{
    QTest::addColumn<QString>("tableLine");
    QTest::addColumn<QString>("captionLine");
    QTest::addColumn<QList<int>>("numbers"); // border, width, height, padding, spacing
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Align>("align");

    // Cases without a caption put this ordinary row in the caption's place, so the second line is
    // then read as data.
    const QString cells = row("<TD>a</TD>");
    QTest::newRow("attributes as written")
        << "<TABLE Border=2 Width=80 CELLPADDING=4>" << cells << QList<int>{2, 80, 0, 4, 0}
        << "" << Align::Default;
    QTest::newRow("all five attributes")
        << "<TABLE Border=1 Width=5 Height=6 CELLPADDING=7 CELLSPACING=8>" << cells
        << QList<int>{1, 5, 6, 7, 8} << "" << Align::Default;
    QTest::newRow("no attributes means no border")
        << "<TABLE>" << cells << QList<int>{0, 0, 0, 0, 0} << "" << Align::Default;
    QTest::newRow("percent width and lower case")
        << "<TABLE width=80% border=0>" << cells << QList<int>{0, 0, 0, 0, 0} << ""
        << Align::Default;
    // The values are clamped to the range of int: one above INT_MAX gives INT_MAX, one below
    // INT_MIN gives INT_MIN. Height has twenty digits, too many even for 64 bits. The numbers list
    // follows its own order, border first, not the order in the tag.
    QTest::newRow("numbers beyond int read as the nearest int")
        << "<TABLE Width=2147483648 Height=99999999999999999999 CellPadding=-2147483649 "
           "CellSpacing=2147483647 Border=+4294967296>"
        << cells << QList<int>{INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MAX} << "" << Align::Default;
    // Clamping applies only to a pure number. A letter or percent sign behind the digits makes the
    // whole value 0, however large the digits are.
    QTest::newRow("digits with a letter beyond int are no number")
        << "<TABLE Width=2147483648x Height=9999999999%>" << cells << QList<int>{0, 0, 0, 0, 0}
        << "" << Align::Default;
    QTest::newRow("quoted number") << "<TABLE BORDER=\"3\" cellspacing=2>" << cells
                                   << QList<int>{0, 0, 0, 0, 2} << "" << Align::Default;
    QTest::newRow("caption aligned top")
        << "<TABLE>" << "<CAPTION ALIGN=TOP>Prices</CAPTION>" << QList<int>{0, 0, 0, 0, 0}
        << "Prices" << Align::Top;
    QTest::newRow("caption aligned bottom in lower case")
        << "<TABLE>" << "<CAPTION align=bottom>Totals</CAPTION>" << QList<int>{0, 0, 0, 0, 0}
        << "Totals" << Align::Bottom;
    QTest::newRow("other alignment is the default")
        << "<TABLE>" << "<CAPTION ALIGN=LEFT>x</CAPTION>" << QList<int>{0, 0, 0, 0, 0} << "x"
        << Align::Default;
    QTest::newRow("lower-case caption tag gives no text")
        << "<TABLE>" << "<caption>Prices</caption>" << QList<int>{0, 0, 0, 0, 0} << ""
        << Align::Default;
    QTest::newRow("caption of blanks")
        << "<TABLE>" << "<CAPTION>   </CAPTION>" << QList<int>{0, 0, 0, 0, 0} << "   "
        << Align::Default;
    QTest::newRow("caption holding markup")
        << "<TABLE>" << "<CAPTION><B>x</B></CAPTION>" << QList<int>{0, 0, 0, 0, 0}
        << "<B>x</B>" << Align::Default;
    // The text needs the closing tag and stays empty without it, but the alignment is still read
    // from the start tag.
    QTest::newRow("caption never closed")
        << "<TABLE>" << "<CAPTION ALIGN=TOP>Prices" << QList<int>{0, 0, 0, 0, 0} << ""
        << Align::Top;
}

void TestTableParse::parseSettings()
{
    QFETCH(QString, tableLine);
    QFETCH(QString, captionLine);
    QFETCH(QList<int>, numbers);
    const ParsedTable table = ParseTable({tableLine, captionLine, row("<TD>z</TD>")});
    QCOMPARE((QList<int>{table.settings.borderWidth, table.settings.tableWidth, table.settings.tableHeight, table.settings.cellPadding, table.settings.cellSpacing}),
             numbers);
    QTEST(table.settings.captionText, "caption");
    QTEST(table.settings.captionAlignment, "align");
    // Only the last row is compared, because cases without a caption have the row with a before
    // it. It also shows that rows behind a caption line are read.
    QCOMPARE(table.cells.last(), QStringList{"z"});
}

QTEST_GUILESS_MAIN(TestTableParse)
#include "tst_tableparse.moc"
