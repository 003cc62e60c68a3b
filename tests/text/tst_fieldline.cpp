/*
 * Checks how SplitFields cuts one line into fields at commas, with a quote character that shields
 * commas inside a field. Each test is a pair: the _data slot fills a table, and Qt Test then runs
 * the slot without that suffix once per table row, where QFETCH reads the columns by name. The
 * first pair passes just the line and the quote character; the second passes QuoteInText::Doubled
 * as well, which changes only how two quotes in a row are read.
 */
#include "FieldLine.h"

#include <QTest>

using namespace kivo;

class TestFieldLine : public QObject {
    Q_OBJECT

private slots:
    void splitFields_data();
    void splitFields();
    void doubledQuoteIsText_data();
    void doubledQuoteIsText();
};

void TestFieldLine::splitFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QChar>("quote");
    QTest::addColumn<QStringList>("expected");

    const QChar dq('"');
    const QChar bq('`');
    // A comma ends the field before it, so "a,b," ends two fields and leaves nothing behind the
    // last comma to make a third.
    QTest::newRow("trailing comma adds no empty field") << "a,b," << dq << QStringList{"a", "b"};
    QTest::newRow("leading comma gives an empty first field")
        << ",a" << dq << QStringList{"", "a"};
    QTest::newRow("two commas give an empty middle field")
        << "a,,b" << dq << QStringList{"a", "", "b"};
    QTest::newRow("quoted comma stays in the field") << "\"x,y\",z" << dq
                                                     << QStringList{"x,y", "z"};
    QTest::newRow("user tag line with backquotes")
        << "`<B>`,`</B>`,`Bold text`" << bq << QStringList{"<B>", "</B>", "Bold text"};
    QTest::newRow("blank user tag row") << "``,``,``" << bq << QStringList{"", "", ""};
    QTest::newRow("comma alone gives one empty field") << "," << dq << QStringList{""};
    QTest::newRow("quote alone gives one empty field") << "\"" << dq << QStringList{""};
    QTest::newRow("empty line gives no field") << "" << dq << QStringList{};
    // A quote only switches between quoted and plain text and is dropped itself. The two in a""b
    // cancel out, so the comma after them separates again.
    QTest::newRow("doubled quote yields nothing") << "a\"\"b,c" << dq
                                                  << QStringList{"ab", "c"};
    // No second quote closes this one, so both commas up to the end of the line count as text.
    QTest::newRow("stray quote makes later commas text")
        << "a\"b,c,d" << dq << QStringList{"ab,c,d"};
    QTest::newRow("quoted comma at the end is text, not a separator")
        << "a,\"b," << dq << QStringList{"a", "b,"};
    QTest::newRow("unquoted fields keep their blanks") << " a , b " << dq
                                                       << QStringList{" a ", " b "};
    QTest::newRow("other quote character is ordinary text")
        << "\"a,b\"" << bq << QStringList{"\"a", "b\""};
    QTest::newRow("single field without comma") << "only" << dq << QStringList{"only"};
}

void TestFieldLine::splitFields()
{
    QFETCH(QString, line);
    QFETCH(QChar, quote);
    QFETCH(QStringList, expected);
    QCOMPARE(SplitFields(line, quote), expected);
}

// The table files read a doubled quote inside a quoted field as one quote,
// as spreadsheets write it; everything else splits as above.
void TestFieldLine::doubledQuoteIsText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    // The outer quotes are dropped and each pair inside gives one quote. The three quotes after hi
    // are a pair followed by the closing quote.
    QTest::newRow("doubled quote inside a field") << "\"say \"\"hi\"\"\",\"x\""
                                                  << QStringList{"say \"hi\"", "x"};
    // Here the two quotes open and close the field. They are not read as a doubled quote, or the
    // field would hold one quote character.
    QTest::newRow("empty quoted field stays empty") << "\"\",a" << QStringList{"", "a"};
    QTest::newRow("quoted comma and quote") << "\"5\"\" x 3\"\", wide\",b"
                                            << QStringList{"5\" x 3\", wide", "b"};
    QTest::newRow("quote doubled at a field's end") << "\"a\"\"\"" << QStringList{"a\""};
    QTest::newRow("unquoted fields as before") << "a,,b," << QStringList{"a", "", "b"};
}

void TestFieldLine::doubledQuoteIsText()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(SplitFields(line, u'"', QuoteInText::Doubled), expected);
}

// Starts without a GUI application, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFieldLine)
#include "tst_fieldline.moc"
