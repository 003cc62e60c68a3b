/*
 * Runs StripTags and SplitOnChar over small tables of input and expected output. Each _data method
 * fills the rows, and Qt Test then calls the method of the same name once per row, where QFETCH
 * reads that row's columns. Both helpers write into a variable the caller owns, so the tests also
 * check what is carried over between calls.
 */
#include "PlainTextHelpers.h"

#include <QTest>

using namespace kivo;

class TestPlainTextHelpers : public QObject {
    Q_OBJECT
private slots:
    void stripTags_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("inTagAfter");
        QTest::newRow("stray > dropped, open < at the end")
            << QStringList{QStringLiteral("<B>a > b</B> c<I")} << QStringList{QStringLiteral("a  b c")} << true;
        // The first line lies wholly inside the tag and gives an empty string; the second drops
        // "x.htm>" before it keeps "Link".
        QTest::newRow("tag spanning two lines")
            << QStringList{QStringLiteral("<A HREF="), QStringLiteral("x.htm>Link</A>")}
            << QStringList{QString(), QStringLiteral("Link")} << false;
        QTest::newRow("no markup") << QStringList{QStringLiteral("plain")} << QStringList{QStringLiteral("plain")} << false;
        QTest::newRow("empty line") << QStringList{QString()} << QStringList{QString()} << false;
    }
    void stripTags()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        // Declared outside the loop so that a tag left open on one line is still open when the
        // next line starts.
        bool inTag = false;
        QStringList result;
        for (const QString &line : lines)
            result << StripTags(line, inTag);
        QCOMPARE(result, expected);
        QTEST(inTag, "inTagAfter");
    }

    void splitOnChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty text") << QString() << QStringList{};
        QTest::newRow("single blank") << QStringLiteral(" ") << QStringList{};
        // A tab in first place suppresses all fields, whereas the leading blank in " a , b" below
        // is kept as part of the first field.
        QTest::newRow("starts with a tab") << QStringLiteral("\ta,b") << QStringList{};
        QTest::newRow("empty field kept") << QStringLiteral("a,,b") << QStringList{"a", "", "b"};
        QTest::newRow("trailing separator") << QStringLiteral("a,") << QStringList{"a", ""};
        QTest::newRow("launch bar entry")
            << QStringLiteral("1,C:\\EDIT.EXE,") << QStringList{"1", "C:\\EDIT.EXE", ""};
        QTest::newRow("fields not trimmed") << QStringLiteral(" a , b") << QStringList{" a ", " b"};
        const QString longField(400, QLatin1Char('y'));
        QTest::newRow("longer than 255 characters")
            << QStringLiteral("1,") + longField + QStringLiteral(",end") << QStringList{"1", longField, "end"};
    }
    void splitOnChar()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QStringList result;
        SplitOnChar(text, result, QLatin1Char(','));
        QCOMPARE(result, fields);
    }

    void splitOnCharAppends()
    {
        // Starts with an entry in the list to show that the fields are added behind it and do not
        // replace it.
        QStringList result{QStringLiteral("kept")};
        SplitOnChar(QStringLiteral("x,y"), result, QLatin1Char(','));
        QCOMPARE(result, (QStringList{"kept", "x", "y"}));
    }
};

QTEST_GUILESS_MAIN(TestPlainTextHelpers)
#include "tst_plaintexthelpers.moc"
