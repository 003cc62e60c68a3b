/*
 * Checks how a file is saved by replacement: what is synced to the disk and when, what becomes of
 * links and permission bits, and how a save ends in a folder the user cannot write. The program
 * defines its own fsync, which notes in one global watch what the target held at the moment of the
 * sync; a test names the target there before it saves. Saves into locked folders go through
 * runUnprivileged, which hands back a number, so their outcome is coded as a status and the files
 * are read afterwards.
 */
#include "AtomicFile.h"
#include "FileSizeLimit.h"
#include "ProfileFile.h"
#include "TestFiles.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/stat.h>

using namespace kivo;
using kivo::test::FileSizeLimit;
using kivo::test::readBytes;
using kivo::test::runUnprivileged;
using kivo::test::writeBytes;

namespace {

// What the file looked like each time the program synced a file to disk.
struct SyncWatch {
    // While this is empty, fsync does not read the target but still records the count and the
    // size.
    QString target;              // the file being saved
    int calls = 0;
    // Stays -1 until fsync has seen a file, so a save without a sync cannot pass for the sync of
    // an empty one.
    qint64 syncedSize = -1;      // the size of the file that was synced
    QByteArray targetAtSync;     // the target's bytes at that moment
};
SyncWatch syncWatch;

} // namespace

// Stands in for the C library's fsync, which it calls in the end, to see
// when the program syncs and what.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the next definition after this one; a plain call to fsync here would call
    // itself without end.
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (fstat(fd, &status) == 0)
        syncWatch.syncedSize = status.st_size;
    ++syncWatch.calls;
    // Read before the real sync: if the new file had already taken the target's name, the new
    // bytes would show up here.
    if (!syncWatch.target.isEmpty())
        syncWatch.targetAtSync = readBytes(syncWatch.target);
    return real(fd);
}

namespace {

// The mask 07777 keeps the setuid, setgid and sticky bits and drops the file type. A failed stat
// gives -1, which equals no set of bits.
int permissionBits(const QString &path)
{
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

bool setPermissionBits(const QString &path, int bits)
{
    return chmod(QFile::encodeName(path).constData(), mode_t(bits)) == 0;
}

// Hidden and system entries count too, so a temporary file left by a save is found whatever its
// name. The order by name lets tests compare with a fixed list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// The results the unprivileged save reports through its exit status.
enum SaveStatus { Replaced = 0, WroteInPlace = 1, Failed = 2, FailedInPlace = 3 };

// Folds success and inPlace into one number. The values are zero or more because runUnprivileged
// gives a negative number when it cannot run the save. A sizeLimit of 0 means no limit.
int saveStatus(const QString &path, const QByteArray &bytes, qint64 sizeLimit)
{
    bool inPlace = false;
    bool saved = false;
    if (sizeLimit > 0) {
        FileSizeLimit limit(sizeLimit);
        // If the limit is not active, the save is skipped and the result is Failed.
        saved = limit.active() && saveFileAtomically(path, bytes, nullptr, &inPlace);
    } else {
        saved = saveFileAtomically(path, bytes, nullptr, &inPlace);
    }
    if (saved)
        return inPlace ? WroteInPlace : Replaced;
    // A failure with inPlace set has its own value, so a test that expects Failed also checks that
    // inPlace stayed false.
    return inPlace ? FailedInPlace : Failed;
}

// Saves through one of the program's writers that must never write in place.
int saveCrLfStatus(const QString &path, const QStringList &lines, qint64 sizeLimit)
{
    bool saved = false;
    if (sizeLimit > 0) {
        FileSizeLimit limit(sizeLimit);
        saved = limit.active() && saveCrLfLines(path, lines);
    } else {
        saved = saveCrLfLines(path, lines);
    }
    return saved ? Replaced : Failed;
}

} // namespace

// Saving a file: what reaches the disk and when, and what becomes of links,
// permission bits and folders the user cannot write.
class TestAtomicFile : public QObject {
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

    QString temp(const QString &name) const { return dir->filePath(name); }

private slots:
    // Qt Test calls init and cleanup around each test, and around each row of a test with a _data
    // function, so no file or count carries over.
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        syncWatch = SyncWatch();
    }
    // Where a test made no locked folder, the chmod fails and its result is ignored.
    void cleanup()
    {
        // A locked folder must be writable again to be removed.
        setPermissionBits(temp(QStringLiteral("locked")), 0755);
        delete dir;
        syncWatch = SyncWatch();
    }

    void newDataIsOnDiskBeforeItReplacesTheFile()
    {
        const QString path = temp(QStringLiteral("page.htm"));
        writeBytes(path, "<p>old</p>\n");
        // 12 bytes a thousand times make 12000, against 11 in the old file, so the synced size
        // tells which of the two was synced.
        const QByteArray bytes = QByteArray("<p>new</p>\r\n").repeated(1000);
        syncWatch.target = path;
        QString error;
        QVERIFY2(saveFileAtomically(path, bytes, &error), qPrintable(error));
        // Together these prove the order: one sync, of a file already as long as the new data,
        // while the target still held the old text.
        QCOMPARE(syncWatch.calls, 1);
        QCOMPARE(syncWatch.syncedSize, bytes.size());
        QCOMPARE(syncWatch.targetAtSync, QByteArray("<p>old</p>\n"));
        QCOMPARE(readBytes(path), bytes);
    }

    void savingThroughASymbolicLinkWritesItsTarget_data()
    {
        QTest::addColumn<QString>("linkTarget");
        // A relative target is resolved from the folder that holds the link, not from the working
        // directory.
        QTest::newRow("relative link") << QStringLiteral("real.htm");
        QTest::newRow("absolute link") << QStringLiteral("<dir>/real.htm");
    }
    void savingThroughASymbolicLinkWritesItsTarget()
    {
        QFETCH(QString, linkTarget);
        linkTarget.replace(QStringLiteral("<dir>"), dir->path());
        const QString real = temp(QStringLiteral("real.htm"));
        const QString link = temp(QStringLiteral("link.htm"));
        writeBytes(real, "old");
        QVERIFY(QFile::link(linkTarget, link));
        QString error;
        QVERIFY2(saveFileAtomically(link, "new", &error), qPrintable(error));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QCOMPARE(readBytes(real), QByteArray("new"));
        // Just these two names: the save left no temporary file behind.
        QCOMPARE(entries(dir->path()), QStringList({QStringLiteral("link.htm"), QStringLiteral("real.htm")}));
    }

    void savingKeepsThePermissionBits_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("private to its owner, 600") << 0600;
        QTest::newRow("readable by the group, 640") << 0640;
        QTest::newRow("an executable script, 755") << 0755;
        // Under a umask of 022 a newly made file would get 0644, so this row shows that the bits
        // are set again and not left to the umask.
        QTest::newRow("writable by everyone, 666") << 0666;
    }
    void savingKeepsThePermissionBits()
    {
        QFETCH(int, bits);
        const QString path = temp(QStringLiteral("page.htm"));
        writeBytes(path, "old");
        QVERIFY(setPermissionBits(path, bits));
        QString error;
        QVERIFY2(saveFileAtomically(path, "new", &error), qPrintable(error));
        QCOMPARE(readBytes(path), QByteArray("new"));
        QCOMPARE(permissionBits(path), bits);
    }

    void folderTheUserCannotWrite_data()
    {
        QTest::addColumn<int>("fileBits");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::newRow("a writable file is written in place") << 0666 << qint64(0) << int(WroteInPlace) << true;
        // The new text is 11 bytes 10000 times, 110000 in all, so it cannot fit into 4096.
        QTest::newRow("a save in place that does not fit leaves the file as it was")
            << 0666 << qint64(4096) << int(Failed) << false;
        QTest::newRow("a read-only file stays as it was") << 0444 << qint64(0) << int(Failed) << false;
    }
    void folderTheUserCannotWrite()
    {
        QFETCH(int, fileBits);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, status);
        QFETCH(bool, written);
        // Only the file is the user's to write, not the folder: as root the
        // save runs as "nobody", who owns neither; else the folder is locked.
        const QString folder = temp(QStringLiteral("locked"));
        const QString path = folder + QStringLiteral("/page.htm");
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        writeBytes(path, "<p>old</p>\n");
        // QTemporaryDir makes its folder for the owner alone, so "nobody" could not reach the file
        // without this.
        QVERIFY(setPermissionBits(dir->path(), 0755));
        // For "nobody" the bits for others count, so the row's bits stand. Otherwise the owner's
        // bits decide: 0666 becomes 0600 and 0444 becomes 0400.
        QVERIFY(setPermissionBits(path, geteuid() == 0 ? fileBits : fileBits & 0700));
        QVERIFY(setPermissionBits(folder, geteuid() == 0 ? 0755 : 0555));
        const QByteArray bytes = QByteArray("<p>new</p>\n").repeated(10'000);

        const int got = runUnprivileged([&] { return saveStatus(path, bytes, sizeLimit); });
        if (got < 0)
            QSKIP(kivo::test::CannotRunUnprivileged);
        QCOMPARE(got, status);
        if (written)
            QCOMPARE(readBytes(path), bytes);
        else if (status == Failed)
            QCOMPARE(readBytes(path), QByteArray("<p>old</p>\n"));
        QCOMPARE(entries(folder), QStringList{QStringLiteral("page.htm")});
    }

    void newFileInAFolderTheUserCannotWriteFails()
    {
        const QString folder = temp(QStringLiteral("locked"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(setPermissionBits(dir->path(), 0755));
        QVERIFY(setPermissionBits(folder, geteuid() == 0 ? 0755 : 0555));
        // There is no old file to write in place, so the save has to fail with inPlace unset.
        const QString path = folder + QStringLiteral("/new.htm");
        const int got = runUnprivileged([&] { return saveStatus(path, "text", 0); });
        if (got < 0)
            QSKIP(kivo::test::CannotRunUnprivileged);
        QCOMPARE(got, int(Failed));
        QVERIFY(entries(folder).isEmpty());
    }

    // The settings file and the CR LF line files take the same path as a
    // document: synced to the disk before they replace the old file.
    void everyWriterSyncsBeforeItReplacesTheFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("a settings write") << QStringLiteral("settings");
        QTest::newRow("a file of CR LF lines") << QStringLiteral("lines");
    }
    void everyWriterSyncsBeforeItReplacesTheFile()
    {
        QFETCH(QString, writer);
        const QString path = temp(QStringLiteral("KIVO.INI"));
        writeBytes(path, "[Old]\r\nkey=1\r\n");
        syncWatch.target = path;
        QByteArray expected;
        if (writer == QLatin1String("settings")) {
            ProfileFile settings(path);
            QVERIFY2(settings.setValue(QStringLiteral("New"), QStringLiteral("key"), QStringLiteral("2")),
                     qPrintable(settings.errorString()));
            // The old section stays and the new one follows it, 14 bytes each, so 28 bytes are
            // synced.
            expected = "[Old]\r\nkey=1\r\n[New]\r\nkey=2\r\n";
        } else {
            QString error;
            // The literal is split because a hex escape takes in every hex digit after it, and the
            // c of "cond" is one.
            QVERIFY2(saveCrLfLines(path, {QStringLiteral("first"), QString::fromUtf8("s\xC3\xA9" "cond")}, &error),
                     qPrintable(error));
            // The accented letter takes two bytes in UTF-8, so the lines are 7 and 9 bytes long,
            // 16 in all.
            expected = "first\r\ns\xC3\xA9" "cond\r\n";
        }
        QCOMPARE(syncWatch.calls, 1);
        QCOMPARE(syncWatch.syncedSize, expected.size());
        QCOMPARE(syncWatch.targetAtSync, QByteArray("[Old]\r\nkey=1\r\n"));
        QCOMPARE(readBytes(path), expected);
    }

    // A file of CR LF lines has another place to go (the tag-free export
    // falls back to the temporary folder): it is never written in place.
    void crLfLinesAreNeverWrittenInPlace_data()
    {
        QTest::addColumn<qint64>("sizeLimit");
        QTest::newRow("room for the lines") << qint64(0);
        QTest::newRow("a full disk") << qint64(4096);
    }
    void crLfLinesAreNeverWrittenInPlace()
    {
        QFETCH(qint64, sizeLimit);
        const QString folder = temp(QStringLiteral("locked"));
        const QString path = folder + QStringLiteral("/TMPFILE.TXT");
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        writeBytes(path, "old\r\n");
        QVERIFY(setPermissionBits(dir->path(), 0755));
        // Whoever runs the save may write the file itself, so a write in place would succeed in
        // the row without a limit; Failed and the old bytes show that none was made.
        QVERIFY(setPermissionBits(path, geteuid() == 0 ? 0666 : 0600));
        QVERIFY(setPermissionBits(folder, geteuid() == 0 ? 0755 : 0555));
        const QStringList lines(10'000, QStringLiteral("new line"));

        const int got = runUnprivileged([&] { return saveCrLfStatus(path, lines, sizeLimit); });
        if (got < 0)
            QSKIP(kivo::test::CannotRunUnprivileged);
        QCOMPARE(got, int(Failed));
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
    }

    // Runs in this process and in a folder it can write, so the limit is what stops the save:
    // 10000 lines of 10 bytes, CR LF included, against 4096.
    void shortWriteOfCrLfLinesIsAFailure()
    {
        const QString path = temp(QStringLiteral("TMPFILE.TXT"));
        writeBytes(path, "old\r\n");
        const QStringList lines(10'000, QStringLiteral("new line"));
        QCOMPARE(saveCrLfStatus(path, lines, 4096), int(Failed));
        QCOMPARE(readBytes(path), QByteArray("old\r\n"));
        // The part-written new file has to be gone as well.
        QCOMPARE(entries(dir->path()), QStringList{QStringLiteral("TMPFILE.TXT")});
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
