#include "ProfileFile.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kivo;
using kivo::test::readBytes;
using kivo::test::writeBytes;

namespace {

// A device that takes at most `capacity` bytes, then refuses without an
// error, as a file on a full disk can.
class ShortDevice : public QIODevice {
public:
    explicit ShortDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        const qint64 taken = qMin(size, m_capacity);
        m_capacity -= taken;
        return taken;
    }

private:
    qint64 m_capacity;
};

const QByteArray sampleFile =
    "; settings\r\n"
    "[Windows]\r\n"
    "Top=10\r\n"
    "Left = 20 \r\n"
    "\r\n"
    "this line is garbage\r\n"
    "[Editor]\r\n"
    "TEXT Name=Courier New\r\n"
    "Empty=\r\n"
    "Quoted=\"  padded  \"\r\n"
    ";Commented=1\r\n"
    "WordWrap=1\r\n"
    "wordwrap=0\r\n"
    "[windows]\r\n"
    "Top=99\r\n"
    "Height=300\r\n";

} // namespace

class TestProfileFile : public QObject {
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
    void refusesEntriesThatBreakTheFormat_data();
    void refusesEntriesThatBreakTheFormat();
    void eraseRemovesEverySectionOfThatName();
    void fileWriteCreatesFileAndFolder();
    void eachWriteReadsTheFileAfresh();
    void eraseOnMissingFileCreatesNothing();
    void seedFillsTheFileAWriteCreates();
    void seedLeavesAnExistingFileAlone();
    void seedCreatesNoFileForAWriteThatChangesNothing();
    void latestLivingSeedIsUsed();
    void unwritablePathReportsFailure_data();
    void unwritablePathReportsFailure();
    void twoWritersKeepEachOthersKeys();
    void shortWriteIsDetected();
    void unableToWriteMessageNamesTheFile();
};

void TestProfileFile::readsValues_data()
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
    QTest::newRow("empty value is present") << "Editor" << "Empty" << true << "";
    QTest::newRow("quotes removed, blanks inside kept") << "Editor" << "Quoted" << true << "  padded  ";
    QTest::newRow("comment is no key") << "Editor" << ";Commented" << false << "";
    QTest::newRow("duplicate key: first wins") << "Editor" << "WordWrap" << true << "1";
    QTest::newRow("duplicate section: first wins") << "windows" << "Top" << true << "10";
    QTest::newRow("key only in the second duplicate section") << "Windows" << "Height" << false << "";
    QTest::newRow("garbage line is no key") << "Windows" << "this line is garbage" << false << "";
    QTest::newRow("missing key") << "Editor" << "Nothing" << false << "";
    QTest::newRow("missing section") << "Table" << "Top" << false << "";
}

void TestProfileFile::readsValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, expected);

    const std::optional<QString> value = ProfileText::fromBytes(sampleFile).value(section, key);
    QCOMPARE(value.has_value(), found);
    if (found)
        QCOMPARE(*value, expected);
}

void TestProfileFile::readsLineBreaksAndBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LF line breaks") << QByteArray("[S]\nK=v\n") << "v";
    QTest::newRow("CR LF line breaks") << QByteArray("[S]\r\nK=v\r\n") << "v";
    QTest::newRow("no break after the last line") << QByteArray("[S]\r\nK=v") << "v";
    QTest::newRow("UTF-8 text") << QByteArray("[S]\nK=caf\xc3\xa9\n") << QString::fromUtf8("caf\xc3\xa9");
    QTest::newRow("Latin-1 byte") << QByteArray("[S]\nK=caf\xe9\n") << QString::fromLatin1("caf\xe9");
    QTest::newRow("Windows-1252 euro sign and curly quotes")
        << QByteArray("[S]\nK=\x93\x80 5\x94\n") << QStringLiteral(u"\u201C\u20AC 5\u201D");
    QTest::newRow("Windows-1252 undefined byte kept") << QByteArray("[S]\nK=a\x81\n")
                                                      << QStringLiteral(u"a\u0081");
    QTest::newRow("value of 10,000 characters") << QByteArray("[S]\nK=" + QByteArray(10000, 'x'))
                                                << QString(10000, QLatin1Char('x'));
}

void TestProfileFile::readsLineBreaksAndBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(ProfileText::fromBytes(bytes).value("S", "K"), std::optional<QString>(expected));
}

void TestProfileFile::listsKeysInFileOrder()
{
    const ProfileText text = ProfileText::fromBytes(sampleFile);
    QCOMPARE(text.keys("editor"), QStringList({"TEXT Name", "Empty", "Quoted", "WordWrap"}));
    QCOMPARE(text.keys("Windows"), QStringList({"Top", "Left"}));
    QCOMPARE(text.keys("Table"), QStringList());
}

void TestProfileFile::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray mixed = "; top comment\r\n[A]\r\nx = 1\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n";
    QTest::newRow("existing key rewritten, file's spelling kept")
        << mixed << "a" << "X" << "5"
        << QByteArray("; top comment\r\n[A]\r\nx=5\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key after the section's last key")
        << mixed << "A" << "z" << "3"
        << QByteArray("; top comment\r\n[A]\r\nx = 1\r\nz=3\r\n;note\r\ngarbage\r\n\r\n; about B\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new section appended at the end")
        << mixed << "TEXT Part" << "TEXT Name" << "Arial"
        << QByteArray(mixed + "[TEXT Part]\r\nTEXT Name=Arial\r\n");
    QTest::newRow("section without keys gets the key behind its name")
        << QByteArray("[A]\r\n\r\n[B]\r\n") << "A" << "k" << "v" << QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\n");
    QTest::newRow("write goes to the first of two sections")
        << QByteArray("[A]\r\nk=1\r\n[B]\r\n[A]\r\nk=2\r\n") << "A" << "k" << "9"
        << QByteArray("[A]\r\nk=9\r\n[B]\r\n[A]\r\nk=2\r\n");
    QTest::newRow("LF file written with CR LF")
        << QByteArray("[A]\nk=1\nother=2") << "A" << "k" << "7" << QByteArray("[A]\r\nk=7\r\nother=2\r\n");
    QTest::newRow("Latin-1 line kept byte for byte")
        << QByteArray("[A]\nname=caf\xe9\nk=1\n") << "A" << "k" << "2"
        << QByteArray("[A]\r\nname=caf\xe9\r\nk=2\r\n");
    QTest::newRow("empty file gets section and key")
        << QByteArray() << "Editor" << "WordWrap" << "1" << QByteArray("[Editor]\r\nWordWrap=1\r\n");
}

void TestProfileFile::writeChangesOnlyItsLine()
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

void TestProfileFile::valuesReadBackUnchanged_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain text") << "C:\\web\\a.htm";
    QTest::newRow("empty") << "";
    QTest::newRow("leading blank") << " starts with a blank";
    QTest::newRow("trailing tab") << "ends with a tab\t";
    QTest::newRow("wrapped in double quotes") << "\"quoted\"";
    QTest::newRow("wrapped in single quotes") << "'quoted'";
    QTest::newRow("lone quote") << "\"";
    QTest::newRow("equals signs and semicolons") << "a=b;c=d";
    QTest::newRow("brackets") << "[Windows]";
    QTest::newRow("accented letters") << QString::fromUtf8("r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac");
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('v'));
}

void TestProfileFile::valuesReadBackUnchanged()
{
    QFETCH(QString, value);
    ProfileText text;
    QVERIFY(text.setValue("S", "K", value));
    QCOMPARE(ProfileText::fromBytes(text.toBytes()).value("S", "K"), std::optional<QString>(value));
}

void TestProfileFile::refusesEntriesThatBreakTheFormat_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("line break in a value (could add keys)") << "History" << "H0" << "a\n[Windows]\nTop=1";
    QTest::newRow("carriage return in a value") << "S" << "K" << "a\rb";
    QTest::newRow("equals sign in a key") << "S" << "K=1" << "v";
    QTest::newRow("empty key") << "S" << " " << "v";
    QTest::newRow("key that would be a comment") << "S" << ";K" << "v";
    QTest::newRow("closing bracket in a section") << "S]x" << "K" << "v";
}

void TestProfileFile::refusesEntriesThatBreakTheFormat()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    writeBytes(path, sampleFile);
    ProfileFile file(path);
    QVERIFY(!file.setValue(section, key, value));
    QVERIFY(!file.errorString().isEmpty());
    QCOMPARE(readBytes(path), sampleFile);
}

void TestProfileFile::eraseRemovesEverySectionOfThatName()
{
    ProfileText text = ProfileText::fromBytes(
        "[History]\nH0=a\n; inside\nH1=b\n[Editor]\nWordWrap=1\n[HISTORY]\nH0=old\n");
    QVERIFY(text.eraseSection("history"));
    QCOMPARE(text.toBytes(), QByteArray("[Editor]\r\nWordWrap=1\r\n"));
    QCOMPARE(text.value("History", "H0"), std::nullopt);
}

void TestProfileFile::fileWriteCreatesFileAndFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new folder/KIVO.INI");
    ProfileFile file(path);
    QVERIFY(!file.exists());
    QCOMPARE(file.value("Editor", "WordWrap"), std::nullopt);

    QVERIFY2(file.setValue("Editor", "WordWrap", "1"), qPrintable(file.errorString()));
    QVERIFY(file.setValue("Editor", "ShowDir", "0"));
    QVERIFY(file.exists());
    QCOMPARE(readBytes(path), QByteArray("[Editor]\r\nWordWrap=1\r\nShowDir=0\r\n"));
    QVERIFY(!QFile::exists(path + ".lock"));
}

void TestProfileFile::eachWriteReadsTheFileAfresh()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    ProfileFile mine(path);
    QVERIFY(mine.setValue("S", "Mine", "1"));

    // Another program window replaces the file in between.
    writeBytes(path, "[S]\r\nMine=1\r\nTheirs=2\r\n");
    QCOMPARE(mine.value("S", "Theirs"), std::optional<QString>("2"));
    QVERIFY(mine.setValue("S", "Later", "3"));
    QCOMPARE(readBytes(path), QByteArray("[S]\r\nMine=1\r\nTheirs=2\r\nLater=3\r\n"));
}

void TestProfileFile::eraseOnMissingFileCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    ProfileFile file(path);
    QVERIFY(file.eraseSection("History"));
    QVERIFY(!QFile::exists(path));
}

namespace {

ProfileSeed::Fill seedWriting(const QString &value)
{
    return [value](ProfileText &text) { return text.setValue("Windows", "WinState", value); };
}

} // namespace

void TestProfileFile::seedFillsTheFileAWriteCreates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
    QCOMPARE(readBytes(path), QByteArray("[Windows]\r\nWinState=0\r\n[History]\r\nH0=a.htm\r\n"));
}

void TestProfileFile::seedLeavesAnExistingFileAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    writeBytes(path, "[Editor]\r\nWordWrap=1\r\n");
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
    QCOMPARE(readBytes(path), QByteArray("[Editor]\r\nWordWrap=1\r\n[History]\r\nH0=a.htm\r\n"));
}

void TestProfileFile::seedCreatesNoFileForAWriteThatChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).eraseSection("History"));
    QVERIFY(!QFile::exists(path));
}

void TestProfileFile::latestLivingSeedIsUsed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    const ProfileSeed older(path, seedWriting("1"));
    {
        const ProfileSeed newer(dir.path() + "/./KIVO.INI", seedWriting("2"));
        QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
        QCOMPARE(ProfileFile(path).value("Windows", "WinState"), std::optional<QString>("2"));
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
    QCOMPARE(ProfileFile(path).value("Windows", "WinState"), std::optional<QString>("1"));
}

void TestProfileFile::unwritablePathReportsFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("folder is a regular file") << "plain.txt/KIVO.INI";
    QTest::newRow("path is a folder") << "folder";
}

void TestProfileFile::unwritablePathReportsFailure()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    writeBytes(dir.filePath("plain.txt"), "not a folder");
    QVERIFY(QDir(dir.path()).mkdir("folder"));

    ProfileFile file(dir.filePath(relativePath));
    QVERIFY(!file.setValue("Editor", "WordWrap", "1"));
    QVERIFY(!file.errorString().isEmpty());
    QCOMPARE(readBytes(dir.filePath("plain.txt")), QByteArray("not a folder"));
}

void TestProfileFile::twoWritersKeepEachOthersKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    constexpr int writesEach = 100;
    auto writer = [&](const QString &prefix, bool *ok) {
        ProfileFile file(path);  // one object per writer, as in two processes
        *ok = true;
        for (int i = 0; i < writesEach; ++i)
            *ok = file.setValue("Shared", prefix + QString::number(i), QString::number(i)) && *ok;
    };
    bool okA = false;
    bool okB = false;
    QThread *a = QThread::create(writer, QStringLiteral("A"), &okA);
    QThread *b = QThread::create(writer, QStringLiteral("B"), &okB);
    a->start();
    b->start();
    QVERIFY(a->wait());
    QVERIFY(b->wait());
    delete a;
    delete b;

    QVERIFY(okA);
    QVERIFY(okB);
    const ProfileText text = ProfileFile(path).load();
    QCOMPARE(text.keys("Shared").size(), 2 * writesEach);
    for (int i = 0; i < writesEach; ++i) {
        QCOMPARE(text.value("Shared", "A" + QString::number(i)), std::optional<QString>(QString::number(i)));
        QCOMPARE(text.value("Shared", "B" + QString::number(i)), std::optional<QString>(QString::number(i)));
    }
}

void TestProfileFile::shortWriteIsDetected()
{
    const QByteArray bytes(1000, 'k');
    ShortDevice fullDisk(600);
    QVERIFY(!writeFully(fullDisk, bytes));

    QBuffer roomy;
    roomy.open(QIODevice::WriteOnly);
    QVERIFY(writeFully(roomy, bytes));
    QCOMPARE(roomy.data(), bytes);
}

void TestProfileFile::unableToWriteMessageNamesTheFile()
{
    QCOMPARE(unableToWriteMessage("/home/u/KIVO.INI"), QString("Unable to write to /home/u/KIVO.INI"));
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
