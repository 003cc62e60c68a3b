/*
 * Checks that fileNameStart gives the index at which the file name begins in a path, with Windows,
 * POSIX and URL-like paths. Everything left of the index, the last separator included, is the
 * folder, and the rest is the name, so the two parts always add up to the path.
 */
#include "FileNamePart.h"

#include <QTest>

using namespace kivo;

class TestFileNamePart : public QObject {
    Q_OBJECT
private slots:
    void fileNameStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("bare name") << QStringLiteral("a.htm") << QString() << QStringLiteral("a.htm");
        QTest::newRow("empty path") << QString() << QString() << QString();
        QTest::newRow("Windows path")
            << QStringLiteral("c:\\web\\a.htm") << QStringLiteral("c:\\web\\") << QStringLiteral("a.htm");
        // A colon separates too: the name starts at index 2, right behind "c:".
        QTest::newRow("drive without a folder")
            << QStringLiteral("c:a.htm") << QStringLiteral("c:") << QStringLiteral("a.htm");
        QTest::newRow("POSIX path")
            << QStringLiteral("/home/u/web/a.htm") << QStringLiteral("/home/u/web/")
            << QStringLiteral("a.htm");
        QTest::newRow("slash after the last backslash")
            << QStringLiteral("c:\\web/sub/a.htm") << QStringLiteral("c:\\web/sub/")
            << QStringLiteral("a.htm");
        QTest::newRow("backslash after the last slash")
            << QStringLiteral("/web/sub\\a.htm") << QStringLiteral("/web/sub\\") << QStringLiteral("a.htm");
        // Whichever separator comes last decides, of whatever kind. The colon at index 13 lies
        // behind the last slash, so the name starts at 14.
        QTest::newRow("colon after the last separator")
            << QStringLiteral("http://host/x:y.txt") << QStringLiteral("http://host/x:")
            << QStringLiteral("y.txt");
        // The index equals the length of the path, 7, so the name is empty.
        QTest::newRow("separator at the end")
            << QStringLiteral("c:\\web\\") << QStringLiteral("c:\\web\\") << QString();
        QTest::newRow("dot in a folder, none in the name")
            << QStringLiteral("/home/u.v/readme") << QStringLiteral("/home/u.v/")
            << QStringLiteral("readme");
        QTest::newRow("anchor stays in the name")
            << QStringLiteral("c:\\web\\a.htm#top") << QStringLiteral("c:\\web\\")
            << QStringLiteral("a.htm#top");
    }
    void fileNameStart()
    {
        QFETCH(QString, path);
        // The qualifier is needed: inside the class the plain name would find this test slot,
        // which takes no argument.
        const qsizetype start = kivo::fileNameStart(path);
        // QTEST compares with the named column of the current row, so these two columns need no
        // QFETCH.
        QTEST(path.left(start), "folder");
        QTEST(path.mid(start), "name");
    }
};

QTEST_GUILESS_MAIN(TestFileNamePart)
#include "tst_filenamepart.moc"
