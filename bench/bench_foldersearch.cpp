// Find in Folder over a site of 2,000 pages (60 MB) that the bench writes
// into a temporary folder, against grep -rn and grep -rnE on the same
// folder, and the time until the first file's matches are handed over.
// Each figure is the best of a few rounds, with the files in the page cache.
#include "FolderSearchRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Also the modulus for link targets, so each link names a page number from 0 to 1999.
constexpr int Pages = 2'000;
constexpr qsizetype PageSize = 30'000;
constexpr int Rounds = 5;

QByteArray makePage(int number)
{
    QByteArray page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>Page "
        + QByteArray::number(number) + "</title>\r\n<link rel=\"stylesheet\" href=\"site.css\">\r\n</head>\r\n<body>\r\n";
    for (int line = 0; page.size() < PageSize - 200; ++line) {
        page += "<p class=\"text\">Line " + QByteArray::number(line)
            + " of the page, with a <a href=\"page" + QByteArray::number((number + line) % Pages)
            + ".htm\">link</a> and some words.</p>\r\n";
    }
    page += "<footer>Copyright 2026 Example Site</footer>\r\n</body>\r\n</html>\r\n";
    return page;
}

// Times are in milliseconds; a `first` of 0 means that no file has been reported yet.
struct Timing {
    qint64 total = 0;
    qint64 first = 0;
    int matches = 0;
};

Timing searchOnce(const QString &folder, const QString &text, bool regularExpression, bool matchCase)
{
    FolderSearchRequest request;
    request.text = text;
    request.options = {.matchCase = matchCase, .regularExpression = regularExpression, .wholeWords = false};
    request.folder = folder;
    request.patterns = splitFilePatterns(DefaultFilePatterns);
    FolderSearchRun run(request);
    Timing timing;
    QElapsedTimer clock;
    // Only the first signal sets the time. The minimum of 1 keeps a result within the first
    // millisecond from looking like "not set", which would let a later file overwrite it.
    QObject::connect(&run, &FolderSearchRun::fileSearched, &run, [&](const FolderFileResult &) {
        if (timing.first == 0)
            timing.first = qMax<qint64>(1, clock.elapsed());
    });
    // The spy must exist before start(), or an early finished signal could be missed.
    QSignalSpy finished(&run, &FolderSearchRun::finished);
    clock.start();
    run.start();
    // After two minutes without the signal the result is all zeros, which againstGrep rejects
    // because its total is not above 0.
    if (!finished.wait(120'000))
        return {};
    timing.total = clock.elapsed();
    timing.matches = run.summary().matches;
    return timing;
}

// The time covers launching the process and reading its output, not just the searching. With -n
// grep prints one line for each matching line, so counting newlines counts matching lines.
qint64 grepOnce(const QString &folder, const QStringList &arguments, int *lines)
{
    QProcess grep;
    QElapsedTimer clock;
    clock.start();
    // No shell is involved, so the quotes and backslashes of a pattern reach grep unchanged.
    grep.start(QStringLiteral("grep"), arguments + QStringList{folder});
    grep.waitForFinished(120'000);
    const QByteArray output = grep.readAllStandardOutput();
    const qint64 elapsed = clock.elapsed();
    *lines = int(output.count('\n'));
    return elapsed;
}

} // namespace

// The site is written once and shared by all rows; QTemporaryDir removes it with the object.
class BenchFolderSearch : public QObject {
    Q_OBJECT
    QTemporaryDir site;

private slots:
    void initTestCase()
    {
        QVERIFY(site.isValid());
        qint64 bytes = 0;
        for (int i = 0; i < Pages; ++i) {
            // A hundred pages go into each folder: page 1234 lands in part12, and the last folder
            // is part19.
            const QString sub = site.filePath(QStringLiteral("part%1").arg(i / 100));
            QDir().mkpath(sub);
            QFile file(sub + QStringLiteral("/page%1.htm").arg(i));
            const QByteArray page = makePage(i);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(page) == page.size());
            bytes += page.size();
        }
        qInfo("site: %d pages, %.1f MB", Pages, bytes / 1e6);
    }

    void againstGrep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("regularExpression");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<double>("allowed");   // times grep's time
        QTest::newRow("plain word") << "Copyright" << false << true << 1.5;
        QTest::newRow("plain word, any case (grep -i)") << "Copyright" << false << false << 1.5;
        QTest::newRow("regular expression") << "href=\"page1[0-9]+\\.htm\"" << true << true << 2.0;
    }
    void againstGrep()
    {
        QFETCH(QString, text);
        QFETCH(bool, regularExpression);
        QFETCH(bool, matchCase);
        QFETCH(double, allowed);
        // Without -E grep reads a basic regular expression, which for a word of plain letters is
        // the same as literal text.
        QStringList grepArguments{regularExpression ? QStringLiteral("-rnE") : QStringLiteral("-rn"), text,
                                  QStringLiteral("--include=*.htm")};
        if (!matchCase)
            grepArguments.prepend(QStringLiteral("-i"));
        qint64 grepBest = std::numeric_limits<qint64>::max();
        int grepLines = 0;
        // Starting from the maximum lets the first round replace both times.
        Timing best{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), 0};
        for (int round = 0; round < Rounds; ++round) {
            // Grep and the search take turns, so a slow spell of the machine is likely to touch
            // both.
            grepBest = qMin(grepBest, grepOnce(site.path(), grepArguments, &grepLines));
            const Timing timing = searchOnce(site.path(), text, regularExpression, matchCase);
            QVERIFY(timing.total > 0);
            best.total = qMin(best.total, timing.total);
            // The two minimums are taken separately and may come from different rounds.
            best.first = qMin(best.first, timing.first);
            best.matches = timing.matches;
        }
        qInfo("%s: search %lld ms (first results at %lld ms, %d matches), grep %lld ms (%d lines), ratio %.2f",
              QTest::currentDataTag(), best.total, best.first, best.matches, grepBest, grepLines,
              double(best.total) / double(qMax<qint64>(1, grepBest)));
        // Matches equal lines only while no line holds two matches, so a new pattern or page text
        // must keep to that.
        QCOMPARE(best.matches, grepLines);
        QVERIFY(best.first <= 100);
        // If grep's best is 40 ms, a row allowing 1.5 passes up to 60 ms.
        QVERIFY(double(best.total) <= allowed * double(qMax<qint64>(1, grepBest)));
    }
};

// Runs with a QCoreApplication, so no display is needed, yet there is an event loop for the spy to
// wait in.
QTEST_GUILESS_MAIN(BenchFolderSearch)
#include "bench_foldersearch.moc"
