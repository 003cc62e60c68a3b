/*
 * Checks the class that reads and changes settings files on disk, together with the seeds that
 * fill a file when a write creates it. Most tests make a temporary folder, change a file through
 * ProfileFile and compare its bytes. The central rule is that a write starts from what is on disk
 * at that moment, so changes from other writers are kept. Refused and failed writes must report an
 * error and leave existing files as they were.
 */
#include "ProfileFile.h"
#include "SampleProfile.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace kivo;
using kivo::test::readBytes;
using kivo::test::sampleFile;
using kivo::test::writeBytes;

namespace {

// A device that takes at most `capacity` bytes, then refuses without an
// error, as a file on a full disk can.
class ShortDevice : public QIODevice {
public:
    // Opens itself, since QIODevice refuses to write to a device that is not open.
    explicit ShortDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Takes what still fits and returns that amount. With a capacity of 600, a write of 1,000
    // bytes returns 600 and the next one returns 0, not the -1 that would signal an error.
    qint64 writeData(const char *, qint64 size) override
    {
        const qint64 taken = qMin(size, m_capacity);
        m_capacity -= taken;
        return taken;
    }

private:
    // Bytes that can still be taken; writeData lowers it and qMin keeps it from falling below
    // zero.
    qint64 m_capacity;
};

} // namespace

class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void refusesEntriesThatBreakTheFormat_data();
    void refusesEntriesThatBreakTheFormat();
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

// Each row has one part that would change the structure of the file if it were written as it
// stands.
void TestProfileFile::refusesEntriesThatBreakTheFormat_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Written as it stands, this would end H0 after "a" and add a [Windows] section with Top=1.
    QTest::newRow("line break in a value (could add keys)") << "History" << "H0" << "a\n[Windows]\nTop=1";
    QTest::newRow("carriage return in a value") << "S" << "K" << "a\rb";
    QTest::newRow("equals sign in a key") << "S" << "K=1" << "v";
    // The key is a single blank, which counts as empty.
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
    // A refusal has to come before the file is touched, so the sample must still match byte for
    // byte.
    QCOMPARE(readBytes(path), sampleFile);
}

// A missing file is no error for a read: value gives nullopt. The first write then creates the
// folder as well as the file.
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
    // No lock file may stay beside the settings once the writes are done.
    QVERIFY(!QFile::exists(path + ".lock"));
}

void TestProfileFile::eachWriteReadsTheFileAfresh()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    // One object is kept through the whole test, so stale contents held in it would show in the
    // later steps.
    ProfileFile mine(path);
    QVERIFY(mine.setValue("S", "Mine", "1"));

    // Another program window replaces the file in between.
    writeBytes(path, "[S]\r\nMine=1\r\nTheirs=2\r\n");
    QCOMPARE(mine.value("S", "Theirs"), std::optional<QString>("2"));
    // If this write started from the earlier contents, Theirs=2 would be lost from the file.
    QVERIFY(mine.setValue("S", "Later", "3"));
    QCOMPARE(readBytes(path), QByteArray("[S]\r\nMine=1\r\nTheirs=2\r\nLater=3\r\n"));
}

// There is nothing to erase, so the call succeeds without leaving an empty file.
void TestProfileFile::eraseOnMissingFileCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    ProfileFile file(path);
    QVERIFY(file.eraseSection("History"));
    QVERIFY(!QFile::exists(path));
}

namespace {

// The returned function holds its own copy of the value, so it can be called long after the
// argument is gone. The value it writes tells the tests which seed was used.
ProfileSeed::Fill seedWriting(const QString &value)
{
    return [value](ProfileText &text) { return text.setValue("Windows", "WinState", value); };
}

} // namespace

void TestProfileFile::seedFillsTheFileAWriteCreates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    // The seed must be a named object that lives past the write. An unnamed one would be gone
    // before the next statement.
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
    // [Windows] stands first because the seed fills the empty text before the requested key is
    // added.
    QCOMPARE(readBytes(path), QByteArray("[Windows]\r\nWinState=0\r\n[History]\r\nH0=a.htm\r\n"));
}

void TestProfileFile::seedLeavesAnExistingFileAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    writeBytes(path, "[Editor]\r\nWordWrap=1\r\n");
    // The path is the same and the seed is alive, but the file exists already, so no WinState may
    // appear.
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
    QCOMPARE(readBytes(path), QByteArray("[Editor]\r\nWordWrap=1\r\n[History]\r\nH0=a.htm\r\n"));
}

// Erasing from a missing file changes nothing. A seed must not turn that into a reason to create
// the file.
void TestProfileFile::seedCreatesNoFileForAWriteThatChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    const ProfileSeed seed(path, seedWriting("0"));
    QVERIFY(ProfileFile(path).eraseSection("History"));
    QVERIFY(!QFile::exists(path));
}

// Two seeds are alive for one file. The newer one wins, and when its block ends the older one
// takes over again.
void TestProfileFile::latestLivingSeedIsUsed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    const ProfileSeed older(path, seedWriting("1"));
    {
        // The extra "/./" spells the same path differently, so seeds have to be matched by the
        // file meant and not by the text of the path.
        const ProfileSeed newer(dir.path() + "/./KIVO.INI", seedWriting("2"));
        QVERIFY(ProfileFile(path).setValue("History", "H0", "a.htm"));
        QCOMPARE(ProfileFile(path).value("Windows", "WinState"), std::optional<QString>("2"));
    }
    // Seeds apply when a write creates the file, so it has to be removed before the older seed can
    // show its effect.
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

// Two threads write different keys to one file at the same time. If one saved contents it had
// loaded before the other's write, that key would disappear, and the key count would fall below
// 200.
void TestProfileFile::twoWritersKeepEachOthersKeys()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    constexpr int writesEach = 100;
    auto writer = [&](const QString &prefix, bool *ok) {
        ProfileFile file(path);  // one object per writer, as in two processes
        *ok = true;
        // setValue stands before && so that it is still called after a failure, while one failed
        // write keeps the result false.
        for (int i = 0; i < writesEach; ++i)
            *ok = file.setValue("Shared", prefix + QString::number(i), QString::number(i)) && *ok;
    };
    bool okA = false;
    bool okB = false;
    QThread *a = QThread::create(writer, QStringLiteral("A"), &okA);
    QThread *b = QThread::create(writer, QStringLiteral("B"), &okB);
    a->start();
    b->start();
    // The threads use path and the two flags on this function's stack, so both must have ended
    // before it returns.
    QVERIFY(a->wait());
    QVERIFY(b->wait());
    delete a;
    delete b;

    QVERIFY(okA);
    QVERIFY(okB);
    // Loaded once after both writers are done, so the checks below look at one state of the file.
    const ProfileText text = ProfileFile(path).load();
    QCOMPARE(text.keys("Shared").size(), 2 * writesEach);
    for (int i = 0; i < writesEach; ++i) {
        QCOMPARE(text.value("Shared", "A" + QString::number(i)), std::optional<QString>(QString::number(i)));
        QCOMPARE(text.value("Shared", "B" + QString::number(i)), std::optional<QString>(QString::number(i)));
    }
}

// A short write that raises no device error must still count as a failure. The device takes 600 of
// 1,000 bytes, while the buffer takes them all.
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
