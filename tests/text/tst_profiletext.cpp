/*
 * Exercises ProfileText, which parses the bytes of a settings file, answers lookups by section and
 * key, and turns itself back into bytes after a change. The reading tests start from sampleFile or
 * from a few literal bytes and compare decoded strings. The writing tests compare the complete
 * output bytes, so an unwanted change to a neighbouring line fails them too. Two further tests
 * send values through a write and a read, and erase a section.
 */
#include "ProfileText.h"
#include "SampleProfile.h"

#include <QTest>

using namespace kivo;
using kivo::test::sampleFile;

// The settings file's text in memory: reading keys, and rewriting only the
// lines a write changes.
class TestProfileText : public QObject {
    Q_OBJECT

private slots:
    void readsValues_data();
    void readsValues();
    void readsLineBreaksAndBytes_data();
    void readsLineBreaksAndBytes();
    void listsKeysInFileOrder();
    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void valuesReadBackUnchanged_data();
    void valuesReadBackUnchanged();
    void eraseRemovesEverySectionOfThatName();
};

void TestProfileText::readsValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expected");

    QTest::newRow("key in section") << "Windows" << "Top" << true << "10";
    QTest::newRow("section name in other case") << "WINDOWS" << "Top" << true << "10";
    QTest::newRow("key name in other case") << "Windows" << "tOP" << true << "10";
    QTest::newRow("blanks around the value removed") << "Windows" << "Left" << true << "20";
    QTest::newRow("key name with a blank") << "Editor" << "TEXT Name" << true << "Courier New";
    // A key with nothing behind the equals sign counts as found, with an empty string. The missing
    // keys below give no value at all, so callers can tell the two apart.
    QTest::newRow("empty value is present") << "Editor" << "Empty" << true << "";
    QTest::newRow("quotes removed, blanks inside kept") << "Editor" << "Quoted" << true << "  padded  ";
    QTest::newRow("comment is no key") << "Editor" << ";Commented" << false << "";
    QTest::newRow("duplicate key: first wins") << "Editor" << "WordWrap" << true << "1";
    QTest::newRow("duplicate section: first wins") << "windows" << "Top" << true << "10";
    // Lookup stops at the first section of the name. A key that stands only in a later section of
    // the same name is reported as missing and is not searched for there.
    QTest::newRow("key only in the second duplicate section") << "Windows" << "Height" << false << "";
    QTest::newRow("garbage line is no key") << "Windows" << "this line is garbage" << false << "";
    QTest::newRow("missing key") << "Editor" << "Nothing" << false << "";
    QTest::newRow("missing section") << "Table" << "Top" << false << "";
}

void TestProfileText::readsValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, expected);

    const std::optional<QString> value = ProfileText::fromBytes(sampleFile).value(section, key);
    QCOMPARE(value.has_value(), found);
    // The optional may be dereferenced only when a value is present. For rows with found set to
    // false the expected column plays no part.
    if (found)
        QCOMPARE(*value, expected);
}

void TestProfileText::readsLineBreaksAndBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LF line breaks") << QByteArray("[S]\nK=v\n") << "v";
    QTest::newRow("CR LF line breaks") << QByteArray("[S]\r\nK=v\r\n") << "v";
    QTest::newRow("no break after the last line") << QByteArray("[S]\r\nK=v") << "v";
    QTest::newRow("UTF-8 text") << QByteArray("[S]\nK=caf\xc3\xa9\n") << QString::fromUtf8("caf\xc3\xa9");
    // A lone 0xE9 before a line break is not valid UTF-8, so the byte is read as a single-byte
    // character. In the row above, the pair C3 A9 is valid UTF-8 and becomes one letter.
    QTest::newRow("Latin-1 byte") << QByteArray("[S]\nK=caf\xe9\n") << QString::fromLatin1("caf\xe9");
    // The bytes 0x93, 0x80 and 0x94 become U+201C, U+20AC and U+201D. Plain Latin-1 would turn
    // them into control characters instead.
    QTest::newRow("Windows-1252 euro sign and curly quotes")
        << QByteArray("[S]\nK=\x93\x80 5\x94\n") << QStringLiteral(u"\u201C\u20AC 5\u201D");
    // Windows-1252 assigns no character to 0x81, so it maps to the code point of the same number,
    // U+0081, and is neither dropped nor replaced.
    QTest::newRow("Windows-1252 undefined byte kept") << QByteArray("[S]\nK=a\x81\n")
                                                      << QStringLiteral(u"a\u0081");
    QTest::newRow("value of 10,000 characters") << QByteArray("[S]\nK=" + QByteArray(10000, 'x'))
                                                << QString(10000, QLatin1Char('x'));
}

void TestProfileText::readsLineBreaksAndBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(ProfileText::fromBytes(bytes).value("S", "K"), std::optional<QString>(expected));
}

void TestProfileText::listsKeysInFileOrder()
{
    const ProfileText text = ProfileText::fromBytes(sampleFile);
    // The section is asked for in lower case, while the keys come back in the file's own spelling.
    // WordWrap appears once, and the commented line does not appear.
    QCOMPARE(text.keys("editor"), QStringList({"TEXT Name", "Empty", "Quoted", "WordWrap"}));
    QCOMPARE(text.keys("Windows"), QStringList({"Top", "Left"}));
    QCOMPARE(text.keys("Table"), QStringList());
}

void TestProfileText::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Holds what a rewrite must leave alone: comments before and inside a section, a line without
    // an equals sign, an empty line, and a comment that belongs to the next section.
    const QByteArray mixed = "; top comment\r\n[A]\r\nx = 1\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n";
    // The caller passes "a" and "X", yet the line keeps the file's lower-case x. Only this line
    // loses the blanks around its equals sign: "x = 1" becomes "x=5".
    QTest::newRow("existing key rewritten, file's spelling kept")
        << mixed << "a" << "X" << "5"
        << QByteArray("; top comment\r\n[A]\r\nx=5\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n");
    // The new line goes directly behind "x = 1", ahead of the note and the garbage line, and not
    // at the end of the section's block.
    QTest::newRow("new key after the section's last key")
        << mixed << "A" << "z" << "3"
        << QByteArray("; top comment\r\n[A]\r\nx = 1\r\nz=3\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new section appended at the end")
        << mixed << "TEXT Part" << "TEXT Name" << "Arial"
        << QByteArray(mixed + "[TEXT Part]\r\nTEXT Name=Arial\r\n");
    // With no key to follow, the new line goes right below the header, so the empty line still
    // separates the two sections.
    QTest::newRow("section without keys gets the key behind its name")
        << QByteArray("[A]\r\n\r\n[B]\r\n") << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\n");
    QTest::newRow("write goes to the first of two sections")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\n[A]\r\nk=2\r\n") << "A" << "k" << "9"
        << QByteArray("[A]\r\nk=9\r\n[B]\r\n[A]\r\nk=2\r\n");
    // Line breaks are the one thing that changes on untouched lines: each LF becomes CR LF, and
    // the last line gains a break it did not have.
    QTest::newRow("LF file written with CR LF")
        << QByteArray("[A]\nk=1\nother=2") << "A" << "k" << "7" << QByteArray("[A]\r\nk=7\r\nother=2\r\n");
    // The 0xE9 byte must come out as it went in. Writing the decoded text as UTF-8 would turn it
    // into C3 A9 on a line nobody edited.
    QTest::newRow("Latin-1 line kept byte for byte")
        << QByteArray("[A]\nname=caf\xe9\nk=1\n") << "A" << "k" << "2"
        << QByteArray("[A]\r\nname=caf\xe9\r\nk=2\r\n");
    QTest::newRow("empty file gets section and key")
        << QByteArray() << "Editor" << "WordWrap" << "1" << QByteArray("[Editor]\r\nWordWrap=1\r\n");
}

void TestProfileText::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    ProfileText text = ProfileText::fromBytes(before);
    QVERIFY(text.setValue(section, key, value));
    QCOMPARE(text.toBytes(), after);
}

// Reading removes blanks around a value and one pair of quotes, so values that begin or end with
// either need protection when written. Each row here is a value that a plain "key=value" line
// could lose or misread.
void TestProfileText::valuesReadBackUnchanged_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain text") << "C:\\web\\a.htm";
    QTest::newRow("empty") << "";
    QTest::newRow("leading blank") << " starts with a blank";
    QTest::newRow("trailing tab") << "ends with a tab\t";
    QTest::newRow("wrapped in double quotes") << "\"quoted\"";
    QTest::newRow("wrapped in single quotes") << "'quoted'";
    // A single quote character is both the first and the last character of the value, but it is
    // not a pair and must survive.
    QTest::newRow("lone quote") << "\"";
    QTest::newRow("equals signs and semicolons") << "a=b;c=d";
    QTest::newRow("brackets") << "[Windows]";
    QTest::newRow("accented letters") << QString::fromUtf8("r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac");
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('v'));
}

void TestProfileText::valuesReadBackUnchanged()
{
    QFETCH(QString, value);
    ProfileText text;
    QVERIFY(text.setValue("S", "K", value));
    // Goes through bytes and a fresh parse, so the value is compared after encoding and decoding
    // and not as it was held in memory.
    QCOMPARE(ProfileText::fromBytes(text.toBytes()).value("S", "K"), std::optional<QString>(value));
}

// Both "[History]" and "[HISTORY]" go, along with the comment between H0 and H1. A lookup
// afterwards finds nothing, where leaving the second section would have brought the value "old" to
// light.
void TestProfileText::eraseRemovesEverySectionOfThatName()
{
    ProfileText text = ProfileText::fromBytes(
        "[History]\nH0=a\n; inside\nH1=b\n[Editor]\nWordWrap=1\n[HISTORY]\nH0=old\n");
    QVERIFY(text.eraseSection("history"));
    QCOMPARE(text.toBytes(), QByteArray("[Editor]\r\nWordWrap=1\r\n"));
    QCOMPARE(text.value("History", "H0"), std::nullopt);
}

QTEST_GUILESS_MAIN(TestProfileText)
#include "tst_profiletext.moc"
