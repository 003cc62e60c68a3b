// The folder search without widgets: which files are taken, how they are
// read, where the matches are, and the run on its worker thread.
#include "FolderFixture.h"
#include "FolderSearch.h"
#include "FolderSearchRun.h"

#include <QSignalSpy>
#include <QTest>

using namespace kivo;
using namespace kivo::test;

namespace {

// Tests the folder search from the pattern list to the finished run, against one real folder tree.
// The tree is built once in initTestCase() and then just read, so the tests can share it. The
// early tests call the single steps directly: splitting patterns, listing files, searching one
// file. The last two start a FolderSearchRun and wait for its finished signal, then check the
// results handed over and the totals. Expected lines count from 1 and columns from 0.
SearchOptions plainOptions(bool matchCase = false)
{
    return {.matchCase = matchCase, .regularExpression = false, .wholeWords = false};
}

} // namespace

class TestFolderSearch : public QObject {
    Q_OBJECT
    FolderFixture fixture;

    // Makes the listed paths relative, as the temporary folder has another name in each run. The
    // order is kept, so the comparison in files() checks the sorting too.
    QStringList relativeFiles(const FolderSearchRequest &request)
    {
        QStringList files;
        for (const QString &file : folderFiles(request))
            files.append(QDir(fixture.site.path()).relativeFilePath(file));
        return files;
    }

    FolderFileResult searched(const QString &relative, const QString &text, SearchOptions options)
    {
        return searchFolderFile(fixture.path(relative), fixture.site.path(), SearchPattern(text, options));
    }

private slots:
    // If the tree can't be built, Qt Test skips the tests that follow.
    void initTestCase() { QVERIFY(fixture.make()); }

    void splitsPatterns()
    {
        // The semicolons give " *.htm ", an empty part, "*.css" and a blank part; the parts are
        // trimmed and the empty ones dropped.
        QCOMPARE(splitFilePatterns(QStringLiteral(" *.htm ;;*.css; ")),
                 (QStringList{QStringLiteral("*.htm"), QStringLiteral("*.css")}));
        QCOMPARE(splitFilePatterns(DefaultFilePatterns).size(), 5);
    }

    void files_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<bool>("subFolders");
        QTest::addColumn<QStringList>("files");
        // sub/theirs.htm and the folder link "elsewhere" lead out of the site and must be missing.
        // sub/ours.css is a link as well, but its target style.css is inside, so it is listed. No
        // default pattern takes notes.md.
        QTest::newRow("default patterns with sub-folders, links out left out")
            << DefaultFilePatterns << true
            << QStringList{"ABOUT.HTML", "big.txt", "cr.htm", "index.htm", "latin.htm", "picture.htm",
                           "style.css", "sub/deep/list.txt", "sub/ours.css", "sub/page.html"};
        QTest::newRow("without sub-folders")
            << DefaultFilePatterns << false
            << QStringList{"ABOUT.HTML", "big.txt", "cr.htm", "index.htm", "latin.htm", "picture.htm",
                           "style.css"};
        // The lower-case pattern must take ABOUT.HTML on file systems that tell case apart, too.
        QTest::newRow("one pattern, any case of the name") << "*.html" << true
                                                           << QStringList{"ABOUT.HTML", "sub/page.html"};
        QTest::newRow("a pattern no file fits") << "*.php" << true << QStringList{};
    }
    void files()
    {
        QFETCH(QString, patterns);
        QFETCH(bool, subFolders);
        QFETCH(QStringList, files);
        FolderSearchRequest request;
        request.folder = fixture.site.path();
        request.patterns = splitFilePatterns(patterns);
        request.subFolders = subFolders;
        QCOMPARE(relativeFiles(request), files);
    }

    void matches_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("firstLineText");
        // In the first line, "old" follows the 12 characters of <link href=" and so starts at
        // column 12; in the second it follows <p>, at column 3.
        QTest::newRow("CR LF page, two lines") << "index.htm" << "old" << false << QList<int>{1, 2}
                                               << QList<int>{12, 3} << "<link href=\"old.css\">";
        QTest::newRow("two on a line") << "sub/page.html" << "old" << false << QList<int>{1, 1}
                                       << QList<int>{2, 6} << "x old old";
        QTest::newRow("CR-only line breaks") << "cr.htm" << "old" << false << QList<int>{2} << QList<int>{2}
                                             << "b old";
        // The lone byte E9 is not valid UTF-8; the word is found just when it is read as é.
        QTest::newRow("Windows-1252 read as such") << "latin.htm" << QStringLiteral("café") << false
                                                   << QList<int>{1} << QList<int>{0} << QStringLiteral("café old");
        QTest::newRow("regex line by line") << "index.htm" << "^<\\w+" << true << QList<int>{1, 2}
                                            << QList<int>{0, 0} << "<link href=\"old.css\">";
        // The \n also matches a lone CR. The match is placed where it begins, and its line text is
        // the first line alone.
        QTest::newRow("regex over a line break") << "cr.htm" << "a\\nb" << true << QList<int>{1}
                                                 << QList<int>{0} << "a";
    }
    void matches()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, regExp);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, columns);
        QFETCH(QString, firstLineText);
        const FolderFileResult result =
            searched(file, text, {.matchCase = false, .regularExpression = regExp, .wholeWords = false});
        // Compared first, so that a file skipped by mistake fails with its reason and not just
        // with missing lines.
        QCOMPARE(result.skipReason, QString());
        QList<int> foundLines;
        QList<int> foundColumns;
        for (const FolderMatch &match : result.matches) {
            foundLines.append(match.line);
            foundColumns.append(match.column);
        }
        QCOMPARE(foundLines, lines);
        QCOMPARE(foundColumns, columns);
        // first() needs a match to be there. The comparison of lines above has already left the
        // test if none was found, since each row expects at least one.
        QCOMPARE(result.matches.first().lineText, firstLineText);
    }

    void matchOverALineBreakCountsItTwice()
    {
        const FolderFileResult result =
            searched(QStringLiteral("cr.htm"), QStringLiteral("a\\nb"),
                     {.matchCase = false, .regularExpression = true, .wholeWords = false});
        // The match is "a", a break and "b". With the break counted as two characters that makes 1
        // + 2 + 1 = 4, while matchedLength is 1, which fits the "a" on the first line.
        QCOMPARE(result.matches.first().length, 4);
        QCOMPARE(result.matches.first().matchedLength, 1);
    }

    void skipped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // picture.htm does begin with "old", so an empty match list shows that its content was not
        // searched.
        QTest::newRow("NUL among the first bytes") << "picture.htm" << "binary file";
        // The file is one byte over the limit. Its extension is filled with NUL bytes, so the
        // expected reason also shows that the size is judged before the content.
        QTest::newRow("over 16 MB") << "big.txt" << "larger than 16 MB";
    }
    void skipped()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const FolderFileResult result = searched(file, QStringLiteral("old"), plainOptions());
        QCOMPARE(result.skipReason, reason);
        QVERIFY(result.matches.isEmpty());
        QCOMPARE(result.relativePath, file);
    }

    void runStoppedBeforeItStartsHandsOverNothing()
    {
        FolderSearchRequest request;
        request.text = QStringLiteral("old");
        request.folder = fixture.site.path();
        request.patterns = splitFilePatterns(DefaultFilePatterns);
        FolderSearchRun run(request);
        QSignalSpy files(&run, &FolderSearchRun::fileSearched);
        QSignalSpy finished(&run, &FolderSearchRun::finished);
        // Stopping before the start must not be lost: the run still emits finished, hands over no
        // file and reports itself as stopped.
        run.stop();
        run.start();
        QVERIFY(finished.wait(10'000));
        QCOMPARE(files.size(), 0);
        QVERIFY(run.summary().stopped);
    }

    void runStreamsResultsInListOrder()
    {
        FolderSearchRequest request;
        request.text = QStringLiteral("old");
        request.options = plainOptions();
        request.folder = fixture.site.path();
        request.patterns = splitFilePatterns(DefaultFilePatterns);
        FolderSearchRun run(request);
        QStringList files;
        // With the test object as context, the lambda runs in the test's thread, even when the
        // signal comes from the worker, so the list is not touched by two threads.
        connect(&run, &FolderSearchRun::fileSearched, this,
                [&files](const FolderFileResult &result) { files.append(result.relativePath); });
        QSignalSpy finished(&run, &FolderSearchRun::finished);
        run.start();
        QVERIFY(finished.wait(10'000));
        // Ten files fit the patterns, but style.css and sub/ours.css have neither a match nor a
        // reason to be skipped and are not handed over.
        QCOMPARE(files, (QStringList{"ABOUT.HTML", "big.txt", "cr.htm", "index.htm", "latin.htm",
                                     "picture.htm", "sub/deep/list.txt", "sub/page.html"}));
        const FolderSearchSummary summary = run.summary();
        QCOMPARE(summary.filesWithMatches, 6);
        // ABOUT.HTML, cr.htm, latin.htm and list.txt have one match each, index.htm and page.html
        // two each: 8 in 6 files. The "Old" in list.txt counts because case is ignored.
        QCOMPARE(summary.matches, 8);
        QCOMPARE(summary.filesSkipped, 2);
        // Skipped files are not counted as searched: 10 listed less 2 skipped.
        QCOMPARE(summary.filesSearched, 8);
        QVERIFY(!summary.stopped);
        QVERIFY(!run.isRunning());
    }
};

// The run's signals need an event loop but no GUI, so the macro without one will do.
QTEST_GUILESS_MAIN(TestFolderSearch)
#include "tst_foldersearch.moc"
