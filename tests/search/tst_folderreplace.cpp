// Replace in Folder file by file: the bytes written in the form each file
// was read in, and the files left alone.
#include "FolderFixture.h"
#include "FolderReplace.h"

#include <QFileInfo>
#include <QTest>

using namespace kivo;
using namespace kivo::test;

namespace {

// Checks replacement in a single file at the level of raw bytes. Each data row writes its bytes to
// page.htm in a fresh temporary site, runs replaceInFolderFile() on it, and compares the outcome
// and the bytes read back, so a changed encoding, byte-order mark or line break shows up as a
// failure. The rows for files left alone also compare the modification time, which reveals a
// rewrite with equal content. The last test calls replaceInText() on a string, with no file
// involved. Case is ignored throughout.
SearchOptions options(bool regularExpression = false)
{
    return {.matchCase = false, .regularExpression = regularExpression, .wholeWords = false};
}

} // namespace

class TestFolderReplace : public QObject {
    Q_OBJECT

private slots:
    void bytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("replacements");
        // Just "old.css" matches; the "old" on the second line lacks the rest and stays, hence one
        // replacement.
        QTest::newRow("CR LF kept") << QByteArray("<link href=\"old.css\">\r\nold\r\n") << "old.css" << "new.css"
                                    << false << QByteArray("<link href=\"new.css\">\r\nold\r\n") << 1;
        QTest::newRow("LF kept") << QByteArray("a old\nold b\n") << "old" << "new" << false
                                 << QByteArray("a new\nnew b\n") << 2;
        // No line break may be added at the end: two matches around one CR give "x", CR, "x".
        QTest::newRow("CR kept, no final break") << QByteArray("old\rold") << "old" << "x" << false
                                                 << QByteArray("x\rx") << 2;
        // The literal is split after the mark because "caf" consists of hex digits, which would
        // otherwise be read as part of the \xBF escape.
        QTest::newRow("UTF-8 with its byte-order mark") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9 old\r\n")
                                                        << QStringLiteral("café") << "tea" << false
                                                        << QByteArray("\xEF\xBB\xBF" "tea old\r\n") << 1;
        // The é in the replacement must come out as the single byte E9; in UTF-8 it would be the
        // two bytes C3 A9.
        QTest::newRow("Windows-1252 stays Windows-1252") << QByteArray("caf\xE9 old\r\n") << "old"
                                                         << QStringLiteral("né") << false
                                                         << QByteArray("caf\xE9 n\xE9\r\n") << 1;
        // The lengths are given because the literals contain NUL bytes. Before: 2 bytes of mark
        // and 5 characters of 2 bytes make 12; after, "ab" with CR LF is 4 characters, so 10.
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE" "o\0l\0d\0\r\0\n\0", 12) << "old" << "ab"
                                              << false << QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0", 10) << 1;
        // Group 1 holds the slash of a closing tag, group 2 the attributes. For "<H1 id=x>" they
        // are empty and " id=x", which gives "<h2 id=x>". Four tags match, the capital H included,
        // as case is ignored.
        QTest::newRow("regex groups, line by line") << QByteArray("<h1>A</h1>\r\n<H1 id=x>B</h1>\r\n")
                                                    << "<(/?)h1([^>]*)>" << "<\\1h2\\2>" << true
                                                    << QByteArray("<h2>A</h2>\r\n<h2 id=x>B</h2>\r\n") << 4;
        // The pattern's \n matches a CR LF break, so the matching sees breaks as LF. The break
        // inside the match goes, and the remaining one is written as CR LF again.
        QTest::newRow("regex over the line break, written back in CR LF")
            << QByteArray("a\r\nb\r\n") << "a\\nb" << "a b" << true << QByteArray("a b\r\n") << 1;
    }
    void bytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, regExp);
        QFETCH(QByteArray, after);
        QFETCH(int, replacements);
        FolderFixture fixture;
        QVERIFY(fixture.write(QStringLiteral("page.htm"), before));
        // The site's path is the root from which the outcome's relative path is worked out.
        const FileReplaceOutcome outcome = replaceInFolderFile(fixture.path(QStringLiteral("page.htm")),
                                                               fixture.site.path(), SearchPattern(find, options(regExp)),
                                                               replacement);
        QCOMPARE(outcome.kind, FileReplaceOutcome::Changed);
        QCOMPARE(outcome.replacements, replacements);
        QCOMPARE(outcome.relativePath, QStringLiteral("page.htm"));
        QCOMPARE(fixture.read(QStringLiteral("page.htm")), after);
    }

    void leftAlone_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        // Here the text is found, yet the outcome is Unchanged, because putting "old" for "old"
        // alters nothing.
        QTest::newRow("a replacement that gives the same bytes")
            << QByteArray("old\r\n") << "old" << "old" << int(FileReplaceOutcome::Unchanged)
            << "the replacements give the same text";
        // Stands for a file whose text was changed between the search and the replacement.
        QTest::newRow("no match any more") << QByteArray("new\r\n") << "old" << "x"
                                           << int(FileReplaceOutcome::Unchanged) << "no match any more";
        // The length 4 keeps the NUL in the array; without it the constructor would stop there and
        // the file would be plain text.
        QTest::newRow("a binary file") << QByteArray("old\0", 4) << "old" << "x" << int(FileReplaceOutcome::Skipped)
                                       << "binary file";
    }
    void leftAlone()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        FolderFixture fixture;
        QVERIFY(fixture.write(QStringLiteral("page.htm"), before));
        const QString path = fixture.path(QStringLiteral("page.htm"));
        // An old time, so that any write would show as a new one.
        const QDateTime old = QFileInfo(path).lastModified().addSecs(-100);
        {
            // setFileTime() needs an open file, and WriteOnly alone would empty it. The block
            // closes the file before the replacement opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const FileReplaceOutcome outcome =
            replaceInFolderFile(path, fixture.site.path(), SearchPattern(find, options()), replacement);
        QCOMPARE(int(outcome.kind), kind);
        QCOMPARE(outcome.reason, reason);
        QCOMPARE(fixture.read(QStringLiteral("page.htm")), before);
        // Equal bytes alone would not show that nothing was written; the old time does.
        QCOMPARE(QFileInfo(path).lastModified(), old);
    }

    void replaceInTextTellsTheFirstPlace()
    {
        const ReplacedText replaced = replaceInText(QStringLiteral("a\nb old\nold"),
                                                    SearchPattern(QStringLiteral("old"), options()),
                                                    QStringLiteral("n"));
        QCOMPARE(replaced.text, QStringLiteral("a\nb n\nn"));
        QCOMPARE(replaced.replacements, 2);
        QCOMPARE(replaced.firstLine, 2);
        QCOMPARE(replaced.firstColumn, 2);
    }
};

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestFolderReplace)
#include "tst_folderreplace.moc"
