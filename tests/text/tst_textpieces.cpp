/*
 * Checks two text helpers with data rows: ExtractBetween, which returns what lies between two
 * delimiter characters from a given start, and WrapInTag, which puts an opening and a closing tag
 * around a content. Start positions count from 1, unlike QString indexes. One further test uses a
 * long line to show that neither the position nor the result is limited to 255 characters.
 */
#include "TextPieces.h"

#include <QTest>

using namespace kivo;

class TestTextPieces : public QObject {
    Q_OBJECT

private slots:
    void extractBetween_data();
    void extractBetween();
    void extractBetweenWorksBeyond255Characters();
    void wrapInTag_data();
    void wrapInTag();
};

void TestTextPieces::extractBetween_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QChar>("opening");
    QTest::addColumn<QChar>("closing");
    QTest::addColumn<QString>("expected");

    const QString bookmark = QStringLiteral("<a name=\"intro\">Introduction</a>");
    QTest::newRow("bookmark name between double quotes")
        << bookmark << 1 << QChar('"') << QChar('"') << QStringLiteral("intro");
    QTest::newRow("bookmark description between > and <")
        << bookmark << 1 << QChar('>') << QChar('<') << QStringLiteral("Introduction");
    // Counted from 1, position 3 is the bracket itself, so the search includes the start. At 4 it
    // is already passed, and the next row gets an empty result.
    QTest::newRow("start on the opening character itself")
        << QStringLiteral("ab[cd]") << 3 << QChar('[') << QChar(']') << QStringLiteral("cd");
    QTest::newRow("start behind the only opening character")
        << QStringLiteral("ab[cd]") << 4 << QChar('[') << QChar(']') << QString();
    QTest::newRow("opening character missing")
        << QStringLiteral("abcd]") << 1 << QChar('[') << QChar(']') << QString();
    // A missing closing character is no failure: the rest of the text is returned. A missing
    // opening character gives an empty string instead.
    QTest::newRow("closing character missing runs to the end")
        << QStringLiteral("x[tail end") << 1 << QChar('[') << QChar(']')
        << QStringLiteral("tail end");
    QTest::newRow("opening character is the last one")
        << QStringLiteral("abc[") << 1 << QChar('[') << QChar(']') << QString();
    QTest::newRow("nothing between adjacent characters")
        << QStringLiteral("a[]b") << 1 << QChar('[') << QChar(']') << QString();
    // With equal delimiters the search for the closing one must begin behind the opening one, or
    // it would find the same quote again and return nothing.
    QTest::newRow("first pair counts, not a later one")
        << QStringLiteral("\"x\" \"y\"") << 1 << QChar('"') << QChar('"') << QStringLiteral("x");
    // Position 4 is the space, so the quote at 5 opens the pair. From 3, the quote that closes x
    // would be taken as the opening one.
    QTest::newRow("start skips an earlier pair")
        << QStringLiteral("\"x\" \"y\"") << 4 << QChar('"') << QChar('"') << QStringLiteral("y");
    QTest::newRow("start below 1 counts as 1")
        << QStringLiteral("[a]") << 0 << QChar('[') << QChar(']') << QStringLiteral("a");
    QTest::newRow("start past the end") << QStringLiteral("[a]") << 9 << QChar('[') << QChar(']')
                                        << QString();
    QTest::newRow("empty text") << QString() << 1 << QChar('[') << QChar(']') << QString();
}

void TestTextPieces::extractBetween()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QChar, opening);
    QFETCH(QChar, closing);
    QFETCH(QString, expected);
    QCOMPARE(ExtractBetween(text, start, opening, closing), expected);
}

void TestTextPieces::extractBetweenWorksBeyond255Characters()
{
    const QString name(300, QLatin1Char('n'));
    const QString line = QString(400, QLatin1Char(' ')) + QStringLiteral("<A NAME=\"") + name
        + QStringLiteral("\">Far</A>");
    // indexOf counts from 0 and gives 400 after the 400 spaces; adding 1 makes it the position 401
    // that ExtractBetween expects.
    const int position = int(line.indexOf(QStringLiteral("<A NAME="))) + 1;
    QCOMPARE(ExtractBetween(line, position, QChar('"'), QChar('"')), name);
    QCOMPARE(ExtractBetween(line, position, QChar('>'), QChar('<')), QStringLiteral("Far"));
}

void TestTextPieces::wrapInTag_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    QTest::newRow("caption") << QStringLiteral("Sales") << QStringLiteral("CAPTION")
                             << QStringLiteral("<CAPTION>Sales</CAPTION>");
    QTest::newRow("empty content") << QString() << QStringLiteral("TR")
                                   << QStringLiteral("<TR></TR>");
    QTest::newRow("ten-character name kept whole")
        << QStringLiteral("x") << QStringLiteral("ABCDEFGHIJ")
        << QStringLiteral("<ABCDEFGHIJ>x</ABCDEFGHIJ>");
    // The name is cut once for both tags, so they still match: KL disappears from each.
    QTest::newRow("twelve-character name cut to ten in both tags")
        << QStringLiteral("x") << QStringLiteral("ABCDEFGHIJKL")
        << QStringLiteral("<ABCDEFGHIJ>x</ABCDEFGHIJ>");
    // The content must be inserted as it is. Treating it as a format string, or filling
    // placeholders after inserting it, could alter the %1 or %s it contains.
    QTest::newRow("content with percent signs and markup stays literal")
        << QStringLiteral("%1 <TD>%s</TD>") << QStringLiteral("TR")
        << QStringLiteral("<TR>%1 <TD>%s</TD></TR>");
}

void TestTextPieces::wrapInTag()
{
    QFETCH(QString, content);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(WrapInTag(content, tag), expected);
}

QTEST_GUILESS_MAIN(TestTextPieces)
#include "tst_textpieces.moc"
