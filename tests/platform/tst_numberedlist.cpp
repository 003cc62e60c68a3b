/*
 * Checks lists stored as numbered keys such as H0, H1 in one section of a settings file. Write
 * tests put bytes down, call WriteNumberedList and compare the whole file; read tests do the same
 * with ReadNumberedList and compare the list. A write erases the section and builds it again,
 * while a read takes its length from the number of keys and its order from the key numbers. init
 * gives each run its own folder and a path with no file.
 */
#include "NumberedList.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::readBytes;
using kivo::test::writeBytes;

namespace {

} // namespace

class TestNumberedList : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writeReplacesTheSection_data();
    void writeReplacesTheSection();
    void readFollowsKeyCountAndNumbers_data();
    void readFollowsKeyCountAndNumbers();
    void readReplacesTheListInMemory();
    void writeThenReadGivesTheList();
    void writeFailureIsReported();

private:
    // Replaced before every table row, which deletes the earlier folder and whatever a row left in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestNumberedList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("KIVO.INI");
}

// The after column is the whole file, so each row also shows what happens to the text around the
// section.
void TestNumberedList::writeReplacesTheSection_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << QStringList({"/a.htm", "/b.htm"})
                              << QByteArray("[History]\r\nH0=/a.htm\r\nH1=/b.htm\r\n");
    // The section is erased where it stood and added again at the end, so it moves behind
    // [Editor]. H1 and H2 do not survive to be counted by a later read.
    QTest::newRow("longer old list loses its extra keys")
        << QByteArray("[History]\r\nH0=x\r\nH1=y\r\nH2=z\r\n[Editor]\r\nWordWrap=1\r\n") << QStringList({"/new.htm"})
        << QByteArray("[Editor]\r\nWordWrap=1\r\n[History]\r\nH0=/new.htm\r\n");
    // With nothing to store, even the section heading goes.
    QTest::newRow("empty list leaves the section erased")
        << QByteArray("[Editor]\r\nWordWrap=1\r\n[History]\r\nH0=x\r\n") << QStringList()
        << QByteArray("[Editor]\r\nWordWrap=1\r\n");
    QTest::newRow("foreign keys and comments of the section go too")
        << QByteArray("[History]\r\n; recent\r\nOther=1\r\nH0=x\r\n") << QStringList({"y"})
        << QByteArray("[History]\r\nH0=y\r\n");
}

void TestNumberedList::writeReplacesTheSection()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, list);
    QFETCH(QByteArray, after);
    // Empty bytes stand for no file at all, so the first row tests that the write creates it.
    if (!before.isEmpty())
        writeBytes(m_path, before);
    QVERIFY(WriteNumberedList(m_path, "History", "H", list));
    QCOMPARE(readBytes(m_path), after);
}

// A read counts the keys of the section and then asks for that many numbers, starting at 0. The
// rows with gaps and foreign keys follow from this.
void TestNumberedList::readFollowsKeyCountAndNumbers_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("keys in order") << QByteArray("[History]\nH0=a\nH1=b\nH2=c\n") << QStringList({"a", "b", "c"});
    QTest::newRow("order follows the numbers, not the lines")
        << QByteArray("[History]\nH2=c\nH0=a\nH1=b\n") << QStringList({"a", "b", "c"});
    // Two keys give a count of 2, so H0 and H1 are read. H1 is missing and gives an empty entry,
    // and H2 lies beyond the count and is dropped.
    QTest::newRow("gap: the missing number reads empty, the count stays")
        << QByteArray("[History]\nH0=a\nH2=c\n") << QStringList({"a", ""});
    // Note raises the count to 2, so H1 is looked up and comes back empty.
    QTest::newRow("foreign key counts as an entry")
        << QByteArray("[History]\nH0=a\nNote=x\n") << QStringList({"a", ""});
    QTest::newRow("empty value kept as an entry")
        << QByteArray("[History]\nH0=\nH1=b\n") << QStringList({"", "b"});
    QTest::newRow("key names in other case") << QByteArray("[history]\nh0=a\nh1=b\n") << QStringList({"a", "b"});
    // The two H0 lines count as one key, and the first value is the one used.
    QTest::newRow("duplicate key counted once") << QByteArray("[History]\nH0=a\nH0=b\n") << QStringList({"a"});
    QTest::newRow("missing section") << QByteArray("[Editor]\nH0=a\n") << QStringList();
    QTest::newRow("missing file") << QByteArray() << QStringList();
}

void TestNumberedList::readFollowsKeyCountAndNumbers()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    if (!file.isEmpty())
        writeBytes(m_path, file);
    QStringList list;
    ReadNumberedList(m_path, "History", "H", list);
    QCOMPARE(list, expected);
}

// The list passed in is not added to. Two old entries go in, and the single stored one comes out.
void TestNumberedList::readReplacesTheListInMemory()
{
    writeBytes(m_path, "[History]\nH0=/from/other/window.htm\n");
    QStringList list = {"/old/a.htm", "/old/b.htm"};
    ReadNumberedList(m_path, "History", "H", list);
    QCOMPARE(list, QStringList({"/from/other/window.htm"}));
}

void TestNumberedList::writeThenReadGivesTheList()
{
    // The first two paths differ in letter case alone and must both stay, so values are not merged
    // or folded. The last entry begins with a blank, which must not be trimmed on the way through
    // the file.
    const QStringList written = {"c:\\Web\\A.htm", "C:\\WEB\\A.HTM", "/home/u/with blank.htm", " lead"};
    QVERIFY(WriteNumberedList(m_path, "Application", "PROG", written));
    QStringList read;
    ReadNumberedList(m_path, "Application", "PROG", read);
    QCOMPARE(read, written);
}

// Two different causes must both give false: a path that cannot be created, and a value that
// cannot be stored on one line.
void TestNumberedList::writeFailureIsReported()
{
    writeBytes(m_dir->filePath("plain.txt"), "text");
    QVERIFY(!WriteNumberedList(m_dir->filePath("plain.txt/KIVO.INI"), "History", "H", {"a"}));
    QVERIFY(!WriteNumberedList(m_path, "History", "H", {"line\nbreak"}));
    // The refused value must not leave a new, empty or half-written file behind.
    QVERIFY(!QFile::exists(m_path));
}

QTEST_GUILESS_MAIN(TestNumberedList)
#include "tst_numberedlist.moc"
