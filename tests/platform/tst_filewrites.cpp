/*
 * Checks writeFully against a device that accepts only part of what it is offered, and
 * saveFileAtomically against real folders. The device makes short writes and a full disk
 * repeatable on any system, and keeps what it accepted so that the tests can compare it with the
 * input.
 */
#include "AtomicFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::readBytes;

namespace {

// A device that takes at most `chunk` bytes a call and `capacity` bytes in
// all. When it is full it takes nothing, either silently (as a file on a
// full disk can) or with an error.
class LimitedDevice : public QIODevice {
public:
    // Opens itself, since a device that is not open refuses writes before writeData is reached.
    LimitedDevice(qint64 capacity, qint64 chunk, bool errorWhenFull)
        : m_capacity(capacity), m_chunk(chunk), m_errorWhenFull(errorWhenFull)
    {
        open(QIODevice::WriteOnly);
    }

    QByteArray received;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // With room for 10 bytes and 4 a call, ten bytes go in as 4, 4 and 2, after which the
        // capacity is 0.
        const qint64 taken = qMin(qMin(size, m_chunk), m_capacity);
        if (taken == 0 && m_errorWhenFull)
            return -1;
        received.append(data, taken);
        m_capacity -= taken;
        return taken;
    }

private:
    qint64 m_capacity;
    qint64 m_chunk;
    bool m_errorWhenFull;
};

} // namespace

// Writing a file without leaving a cut one, on any system.
class TestFileWrites : public QObject {
    Q_OBJECT

private slots:
    void writeFully_data()
    {
        QTest::addColumn<qint64>("capacity");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<bool>("errorWhenFull");
        QTest::addColumn<bool>("ok");
        QTest::newRow("device takes everything at once") << qint64(100) << qint64(100) << false << true;
        QTest::newRow("device takes three bytes a call") << qint64(100) << qint64(3) << false << true;
        QTest::newRow("device holds exactly the bytes") << qint64(10) << qint64(4) << false << true;
        // After four bytes each further call returns 0 without an error. writeFully must take that
        // as failure, or it would repeat the call for ever.
        QTest::newRow("device full after four bytes, silently") << qint64(4) << qint64(100) << false << false;
        // The calls give 3, then 1, then -1.
        QTest::newRow("device full after four bytes, with an error") << qint64(4) << qint64(3) << true << false;
        QTest::newRow("device full from the start") << qint64(0) << qint64(100) << false << false;
    }
    void writeFully()
    {
        QFETCH(qint64, capacity);
        QFETCH(qint64, chunk);
        QFETCH(bool, errorWhenFull);
        QFETCH(bool, ok);
        const QByteArray bytes("0123456789");
        LimitedDevice device(capacity, chunk, errorWhenFull);
        // The namespace is needed because the test method of the same name hides the function.
        QCOMPARE(kivo::writeFully(device, bytes), ok);
        // On failure too, the accepted bytes must be an unbroken beginning of the input. left()
        // gives all ten bytes when the capacity is larger.
        QCOMPARE(device.received, bytes.left(capacity));
    }

    void writeFullyWithNothingToWriteSucceeds()
    {
        // This device answers any write with an error, so success shows that having no bytes to
        // write is not treated as a full device.
        LimitedDevice device(0, 0, true);
        QVERIFY(kivo::writeFully(device, QByteArray()));
        QVERIFY(device.received.isEmpty());
    }

    void saveFileAtomicallyCreatesAndReplaces()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QString error;
        QVERIFY(saveFileAtomically(path, QByteArray("first\r\n"), &error));
        QCOMPARE(readBytes(path), QByteArray("first\r\n"));
        // A lone LF and a byte that is not valid UTF-8 must arrive unchanged: the save converts
        // neither line ends nor encoding.
        QVERIFY(saveFileAtomically(path, QByteArray("second\n\xE9"), &error));
        QCOMPARE(readBytes(path), QByteArray("second\n\xE9"));
        // Empty data is a valid save that leaves an empty file, not an error and not a deleted
        // one.
        QVERIFY(saveFileAtomically(path, QByteArray(), &error));
        QCOMPARE(readBytes(path), QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("page.htm")});
    }

    void saveFileAtomicallyIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("missing/page.htm"));
        QString error;
        QVERIFY(!saveFileAtomically(path, QByteArray("text"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
        // The missing folder is not created, and no temporary file is left in its parent.
        QVERIFY(QDir(dir.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
    }
};

QTEST_GUILESS_MAIN(TestFileWrites)
#include "tst_filewrites.moc"
