/*
 * Tests which lines the table command passes on and which stretch of the document the finished
 * table replaces. FindTableCommandTarget takes the document's lines with a selection given as
 * character offsets, and its result holds the lines together with a start and a length. The tests
 * then apply that range with TableInsertionText and compare the whole document. Offsets refer to
 * the lines joined by CR LF, so each line break counts as two characters.
 */
#include "TableCommandTarget.h"

#include <QTest>

using namespace kivo;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The document's text as the text control holds it.
QString documentText(const QStringList &lines) { return lines.join(CrLf); }

// Replays the replacement that follows an accepted table: the target's range is cut from the
// joined text and the table's text put in its place. A length of 0 makes it a plain insertion.
QString withTableInPlace(const QStringList &lines, const TableCommandTarget &target,
                         const QStringList &table)
{
    return documentText(lines).replace(target.replaceStart, target.replaceLength,
                                       TableInsertionText(table));
}

} // namespace

// What the table command hands to the table editor and what the accepted
// table replaces in the document.
class TestTableCommandTarget : public QObject {
    Q_OBJECT

private slots:
    void target_data();
    void target();
    void insertionText_data();
    void insertionText();
};

void TestTableCommandTarget::target_data()
{
    QTest::addColumn<QStringList>("document");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QStringList>("handedOver");
    QTest::addColumn<int>("replaceStart");
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("documentAfter");

    const QStringList table{"<TABLE Border=1>", "<TR><TD>a</TD></TR>", "<TR><TD>b</TD></TR>",
                            "</TABLE>"};

    // Offset 8 lies behind "<P>" and "Hello", 3 plus 5 characters. The whole line is handed over
    // although nothing in it is replaced.
    QTest::newRow("caret mid-line on a non-table line splits the line around the table")
        << QStringList{"<P>Hello world</P>", "next"} << 8 << 0
        << QStringList{"<P>Hello world</P>"} << 8 << 0
        << "<P>Hello<TABLE>\r\n</TABLE>\r\n world</P>\r\nnext";
    // "before" and its break take 8 characters, and the selection covers the 8 of "<B>x</B>". The
    // break behind it remains and follows the table's own final break, which makes the empty line.
    QTest::newRow("selection ending just before a line break leaves an empty line behind")
        << QStringList{"before", "<B>x</B>", "after"} << 8 << 8 << QStringList{"<B>x</B>"} << 8
        << 8 << "before\r\n<TABLE>\r\n</TABLE>\r\n\r\nafter";
    // The lines start at 0, 9 and 16, so the range from 4 to 20 ends behind "four". Partly
    // selected lines are handed over whole, but their unselected ends stay in the document.
    QTest::newRow("selection over several lines replaces only the selected text")
        << QStringList{"one two", "three", "four five"} << 4 << 16
        << QStringList{"one two", "three", "four five"} << 4 << 16
        << "one <TABLE>\r\n</TABLE>\r\n five";
    // The selection ends at offset 3, where "b" begins, so that line is handed over too even
    // though none of its text is replaced.
    QTest::newRow("selection ending just after a line break takes in the next line")
        << QStringList{"a", "b"} << 0 << 3 << QStringList{"a", "b"} << 0 << 3
        << "<TABLE>\r\n</TABLE>\r\nb";
    // Finding the table's extent applies only to a caret. With five characters selected, just
    // "TABLE" is replaced and the angle brackets around it stay.
    QTest::newRow("a selection on a table line is an ordinary selection")
        << QStringList{"<TABLE>", "</TABLE>"} << 1 << 5 << QStringList{"<TABLE>"} << 1 << 5
        << "<<TABLE>\r\n</TABLE>\r\n>\r\n</TABLE>";
    // The table starts at 14, behind 12 characters and a break. Its length is 18 + 21 + 21 + 10 =
    // 70, with the break after the closing tag included, so the table's own final break takes that
    // one's place.
    QTest::newRow("caret on a table's first line takes the table through its closing tag")
        << (QStringList{"<P>intro</P>"} + table + QStringList{"<P>end</P>"}) << 17 << 0 << table
        << 14 << 70 << "<P>intro</P>\r\n<TABLE>\r\n</TABLE>\r\n<P>end</P>";
    // The same table measures 68 here, because no break follows the closing tag.
    QTest::newRow("table at the end of a document without a final line break")
        << table << 0 << 0 << table << 0 << 68 << "<TABLE>\r\n</TABLE>\r\n";
    QTest::newRow("table written on one line")
        << QStringList{"<TABLE><TR><TD>a</TD></TR></TABLE>", "next"} << 10 << 0
        << QStringList{"<TABLE><TR><TD>a</TD></TR></TABLE>"} << 0 << 36
        << "<TABLE>\r\n</TABLE>\r\nnext";
    // The range stops at the end of the closing tag, 9 + 21 + 8 = 38, and the last line handed
    // over is cut there. The paragraph behind it moves to a new line through the table's final
    // break.
    QTest::newRow("text behind the closing tag stays, on a line of its own")
        << QStringList{"<TABLE>", "<TR><TD>a</TD></TR>", "</TABLE><P>after</P>"} << 0 << 0
        << QStringList{"<TABLE>", "<TR><TD>a</TD></TR>", "</TABLE>"} << 0 << 38
        << "<TABLE>\r\n</TABLE>\r\n<P>after</P>";
    // The tag counts only at the very start of the line. With two blanks before it, the caret at 5
    // is treated as on any other line and the table is inserted there.
    QTest::newRow("blanks before the tag are not a table")
        << QStringList{"x", "  <TABLE Border=1>", "<TR><TD>a</TD></TR>", "</TABLE>"} << 5 << 0
        << QStringList{"  <TABLE Border=1>"} << 5 << 0
        << "x\r\n  <TABLE>\r\n</TABLE>\r\n<TABLE Border=1>\r\n<TR><TD>a</TD></TR>\r\n</TABLE>";
    // Without a closing tag the extent of the table is unknown, so the range is limited to the
    // first line and its break, 16 + 2 = 18, and the rows below are left standing.
    QTest::newRow("no closing tag: only the table line is taken and replaced")
        << QStringList{"<TABLE Border=1>", "<TR><TD>a</TD></TR>", "<P>text</P>"} << 5 << 0
        << QStringList{"<TABLE Border=1>"} << 0 << 18
        << "<TABLE>\r\n</TABLE>\r\n<TR><TD>a</TD></TR>\r\n<P>text</P>";
    QTest::newRow("lower-case table with a lower-case closing tag")
        << QStringList{"<table border=1>", "<tr><td>a</td></tr>", "</table>", "after"} << 0 << 0
        << QStringList{"<table border=1>", "<tr><td>a</td></tr>", "</table>"} << 0 << 49
        << "<TABLE>\r\n</TABLE>\r\nafter";
}

void TestTableCommandTarget::target()
{
    QFETCH(QStringList, document);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QStringList, handedOver);
    QFETCH(int, replaceStart);
    QFETCH(int, replaceLength);
    QFETCH(QString, documentAfter);

    const TableCommandTarget target = FindTableCommandTarget(document, selectionStart,
                                                             selectionLength);
    QCOMPARE(target.lines, handedOver);
    QCOMPARE(target.replaceStart, replaceStart);
    QCOMPARE(target.replaceLength, replaceLength);
    // Inserts a fixed two-line table whatever was handed over, so the result shows the effect of
    // the range alone.
    QCOMPARE(withTableInPlace(document, target, {"<TABLE>", "</TABLE>"}), documentAfter);
}

void TestTableCommandTarget::insertionText_data()
{
    QTest::addColumn<QStringList>("tableLines");
    QTest::addColumn<QString>("text");

    QTest::newRow("every line ends with CR LF")
        << QStringList{"<TABLE Border=1>", "<TR><TD></TD></TR>", "</TABLE>"}
        << "<TABLE Border=1>\r\n<TR><TD></TD></TR>\r\n</TABLE>\r\n";
    // One empty line and no lines at all differ: the first gives a break, the second an empty
    // string.
    QTest::newRow("an empty line keeps its line break") << QStringList{""} << "\r\n";
    QTest::newRow("no lines give no text") << QStringList{} << "";
}

void TestTableCommandTarget::insertionText()
{
    QFETCH(QStringList, tableLines);
    QFETCH(QString, text);
    QCOMPARE(TableInsertionText(tableLines), text);
}

QTEST_GUILESS_MAIN(TestTableCommandTarget)
#include "tst_tablecommandtarget.moc"
