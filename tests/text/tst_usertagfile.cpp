/*
 * Follows a user tag file from bytes to a grid and back. fileLines decodes the bytes and splits
 * them, grid spreads the comma-separated, backquoted fields of each line over a GridCells under a
 * header row, and lines writes the rows below the header out again. The grid has 255 rows, so 254
 * lines fit and 254 are written, with unused rows as empty fields. Since a backquote delimits
 * fields, firstUnstorableCell looks for cells containing one, and unstorableCellMessage names the
 * place.
 */
#include "UserTagFile.h"

#include <QTest>

using namespace kivo;

namespace {

// Numbering starts at 1 because grid row 0 is the header: line n lands in row n, which lets a test
// tell from the text which line it got.
QStringList numberedLines(int count)
{
    QStringList result;
    for (int i = 1; i <= count; ++i)
        result << QStringLiteral("`<T%1>`,`</T%1>`,`Entry %1`").arg(i);
    return result;
}

// cell takes the column before the row, the reverse of the usual reading order, so the arguments
// are easy to swap.
QStringList rowTexts(const GridCells &cells, int row)
{
    QStringList texts;
    for (int col = 0; col < cells.colCount(); ++col)
        texts << cells.cell(col, row);
    return texts;
}

// The written form of an empty row with three columns. A wider grid writes one more empty field
// for each extra column.
const QString EmptyLine = QStringLiteral("``,``,``");

} // namespace

class TstUserTagFile : public QObject {
    Q_OBJECT

private slots:
    void fileLinesFromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // A final break ends the last line and adds no empty one, unlike kivo::splitLines, which
        // keeps an empty last part.
        QTest::newRow("CR LF line ends") << QByteArray("`a`\r\n`b`\r\n") << QStringList{"`a`", "`b`"};
        QTest::newRow("LF line ends") << QByteArray("`a`\n`b`\n") << QStringList{"`a`", "`b`"};
        QTest::newRow("lone CR line ends") << QByteArray("`a`\r`b`\r") << QStringList{"`a`", "`b`"};
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("no final line break") << QByteArray("`a`\r\n`b`") << QStringList{"`a`", "`b`"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one line break is one blank line") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("blank line between entries") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        // The size 11 keeps the zero byte and what follows it in the array. The text before it on
        // the same line survives as "b", while c and d are lost.
        QTest::newRow("a NUL byte ends the text") << QByteArray("a\r\nb\0c\r\nd\r\n", 11)
                                                  << QStringList{"a", "b"};
        QTest::newRow("UTF-8") << QByteArray("`caf\xc3\xa9`\r\n") << QStringList{QStringLiteral("`café`")};
        QTest::newRow("Windows-1252 when not UTF-8")
            << QByteArray("`caf\xe9 \x80`\r\n") << QStringList{QStringLiteral("`café €`")};
    }
    void fileLinesFromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QCOMPARE(usertags::fileLines(bytes), expected);
    }

    void noLinesGiveAnEmptyListUnderItsHeader()
    {
        const GridCells cells = usertags::grid({});
        QCOMPARE(cells.rowCount(), 255);
        QCOMPARE(cells.colCount(), 3);
        QCOMPARE(cells.fixedRows(), 1);
        QCOMPARE(cells.fixedCols(), 0);
        QCOMPARE(rowTexts(cells, 0), (QStringList{"Start Tag", "End Tag", "Description"}));
        const QStringList written = usertags::lines(cells);
        // 255 rows less the header leave 254, and they are written even when nothing was read.
        QCOMPARE(written.size(), 254);
        QCOMPARE(written, QStringList(254, EmptyLine));
    }

    void entriesFillTheRows_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("bold entry") << QStringList{"`<B>`,`</B>`,`Bold text`"} << 1
                                    << QStringList{"<B>", "</B>", "Bold text"};
        // A comma inside backquotes belongs to the field; only one between fields separates them.
        QTest::newRow("comma in a description")
            << QStringList{"`<I>`,`</I>`,`Italic, slanted`"} << 1 << QStringList{"<I>", "</I>", "Italic, slanted"};
        QTest::newRow("blank line gives an empty row")
            << QStringList{"`<B>`,`</B>`,`Bold`", "", "`<U>`,`</U>`,`Under`"} << 2 << QStringList{"", "", ""};
        // Blank lines are not skipped, so the third line stays in row 3 and the entries keep their
        // positions when written back.
        QTest::newRow("entry after a blank line keeps its row")
            << QStringList{"`<B>`,`</B>`,`Bold`", "", "`<U>`,`</U>`,`Under`"} << 3
            << QStringList{"<U>", "</U>", "Under"};
        QTest::newRow("short line leaves the rest empty") << QStringList{"`<BR>`"} << 1 << QStringList{"<BR>", "", ""};
        QTest::newRow("line 254 is the last row") << numberedLines(300) << 254
                                                  << QStringList{"<T254>", "</T254>", "Entry 254"};
    }
    void entriesFillTheRows()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        QCOMPARE(rowTexts(usertags::grid(lines), row), cells);
    }

    void linesPastTheLastRowAreDroppedOnWriting()
    {
        const GridCells cells = usertags::grid(numberedLines(300));
        QCOMPARE(cells.rowCount(), 255);
        QCOMPARE(usertags::lines(cells), numberedLines(254));
    }

    void writtenLinesReadBackTheSame_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The second line is built to mislead a plain split at commas: its fields are a single
        // comma, two commas, and "a, b, c".
        QTest::newRow("comma in every field")
            << QStringList{"`<A HREF=\"x,y\">`,`</A>`,`Link, to x`", "`,`,`,,`,`a, b, c`"};
        QTest::newRow("blank rows between") << QStringList{"`<B>`,`</B>`,`Bold`", EmptyLine, EmptyLine,
                                                           "`<P>`,``,`Paragraph`"};
        QTest::newRow("non-ASCII text") << QStringList{QStringLiteral("`<Q>`,`</Q>`,`Zitat „so“ – é €`")};
    }
    void writtenLinesReadBackTheSame()
    {
        QFETCH(QStringList, lines);
        const QStringList written = usertags::lines(usertags::grid(lines));
        QCOMPARE(written.mid(0, lines.size()), lines);
        // The output is padded to 254 lines, so the input is compared with the front part and the
        // rest must be empty rows. This holds for inputs of at most 254 lines with three columns.
        QCOMPARE(written.mid(lines.size()), QStringList(254 - lines.size(), EmptyLine));
    }

    void wideLineAddsColumnsThatAreWrittenBack()
    {
        const GridCells cells = usertags::grid({"`<B>`,`</B>`,`Bold`,`extra`,`more`", "`<I>`,`</I>`,`Italic`"});
        // The widest line sets the column count for the whole grid. Its five fields make the
        // shorter second line gain two empty ones on writing.
        QCOMPARE(cells.colCount(), 5);
        QCOMPARE(rowTexts(cells, 1), (QStringList{"<B>", "</B>", "Bold", "extra", "more"}));
        const QStringList written = usertags::lines(cells);
        QCOMPARE(written.size(), 254);
        QCOMPARE(written.at(0), QStringLiteral("`<B>`,`</B>`,`Bold`,`extra`,`more`"));
        QCOMPARE(written.at(1), QStringLiteral("`<I>`,`</I>`,`Italic`,``,``"));
        QCOMPARE(written.at(2), QStringLiteral("``,``,``,``,``"));
    }

    void backquoteMakesACellUnstorable_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("columnName");
        QTest::newRow("in a start tag") << 0 << 1 << "\"Start Tag\"";
        QTest::newRow("in an end tag further down") << 1 << 7 << "\"End Tag\"";
        QTest::newRow("in the description of the last row") << 2 << 254 << "\"Description\"";
        // Column index 3 has no header text, so the message falls back to its number counted from
        // 1, which is 4, without quotes.
        QTest::newRow("in a column without a header") << 3 << 2 << "4";
    }
    void backquoteMakesACellUnstorable()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, columnName);
        // The fourth field is there to create column 3, which the last data row writes to.
        GridCells cells = usertags::grid({"`<B>`,`</B>`,`Bold`,`x`"});
        QCOMPARE(usertags::firstUnstorableCell(cells), std::nullopt);
        cells.setCell(col, row, QStringLiteral("a `quoted` word"));
        // A second bad cell in the last row shows that the first one is reported. With column 3,
        // row 2, it also shows that rows are searched before columns, since a search by column
        // would meet column 2 first. For row 254 it is left out, as it would overwrite the cell
        // under test.
        if (row < 254)
            cells.setCell(2, 254, QStringLiteral("a later `one`"));
        const std::optional<usertags::CellPlace> place = usertags::firstUnstorableCell(cells);
        // A mismatch, including an empty result, ends the test here, so place holds a value when
        // it is dereferenced below.
        QCOMPARE(place, (usertags::CellPlace{col, row}));
        const QString message = usertags::unstorableCellMessage(cells, *place);
        // The row is the grid index with the header as 0, so it equals the line number in the
        // file.
        QVERIFY2(message.contains(QStringLiteral("row %1, column %2").arg(row).arg(columnName)),
                 qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("backquote")));
    }
};

QTEST_GUILESS_MAIN(TstUserTagFile)
#include "tst_usertagfile.moc"
