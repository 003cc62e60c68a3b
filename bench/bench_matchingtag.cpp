// A keystroke in the middle of a 5 MB page with "Show Matching Tag" and
// "Line Numbers" on, against the same keystroke with both off:
//   bench_matchingtag [keys]                    (default 200 keys a round)
// The text control alone, 900x700, the page's colouring complete. Each key
// is timed from the key press to the end of the repaint it caused; the
// median and the 90th percentile of each round are printed, for three
// places of the caret: in the text of a paragraph (no tag at the caret), in
// a paragraph's start tag (its end tag on the same line) and in a section's
// start tag (its end tag 1,000 lines down). Rounds with the options off and
// on alternate, three of each; the ratio compares the medians of the rounds.
// While keys come, the tag search waits for them to pause; "search" is the
// time it then takes (marks taken away and put back; the median of 21, of
// the slowest round), which a key typed just then would wait for.
// Runs on any platform (offscreen or xcb).
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "SectionedPage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>

using namespace kivo;

namespace {

struct Place {
    const char *name;
    // Where the caret goes in the first line at or after the page's middle
    // that holds `lineHolds`: just after `after`.
    QString lineHolds;
    QString after;
};

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2) / 1e6;
}

double percentile90(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() * 9 / 10) / 1e6;
}

struct Round {
    QList<qint64> keys;  // ns a key
    double searchMs = 0;
};

// One round: a fresh control with the page, the options as `on` says, the
// caret at `place`, `keys` letters typed.
Round typeRound(const QString &page, const Place &place, bool on, int keys)
{
    HtmlEdit edit;
    edit.resize(900, 700);
    // KIVO_BENCH_ONLY=match or =numbers switches on only that one of the two.
    const QByteArray only = qgetenv("KIVO_BENCH_ONLY");
    edit.setMatchTag(on && only != "numbers");
    edit.setLineNumbers(on && only != "match");
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        qFatal("the window was not shown");
    edit.setPlainText(page);
    edit.settleScrollBars();
    QSignalSpy completed(edit.highlighter(), &HtmlHighlighter::completed);
    if (!edit.highlighter()->isComplete() && !completed.wait(60000))
        qFatal("the colouring did not complete");

    QTextBlock block = edit.document()->findBlockByNumber(edit.blockCount() / 2);
    while (block.isValid() && !block.text().contains(place.lineHolds))
        block = block.next();
    if (!block.isValid())
        qFatal("no line for %s", place.name);
    QTextCursor caret(block);
    caret.setPosition(block.position() + int(block.text().indexOf(place.after)) + int(place.after.size()));
    edit.setTextCursor(caret);
    edit.centerCursor();
    edit.setFocus();
    QTest::qWait(50);

    static const char letters[] = "thequickbrownfoxjumpsoveralazydog";
    QList<qint64> times;
    QElapsedTimer clock;
    for (int i = 0; i < keys; ++i) {
        clock.start();
        QTest::keyClick(&edit, letters[i % (sizeof letters - 1)]);
        QCoreApplication::processEvents();
        times << clock.nsecsElapsed();
    }
    Round round{times};
    if (edit.matchTag()) {
        QList<qint64> searches;
        for (int i = 0; i < 21; ++i) {
            clock.start();
            edit.setMatchTag(false);
            edit.setMatchTag(true);
            searches << clock.nsecsElapsed();
        }
        round.searchMs = median(searches);
    }
    return round;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int keys = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const QString page = sectionedPage5MB();
    const QList<Place> places{
        {"caret in a paragraph's text", QStringLiteral("in plain text."), QStringLiteral("in plain")},
        {"caret in a paragraph's start tag", QStringLiteral("<P CLASS=\"c"), QStringLiteral("<P CLASS=\"c")},
        {"caret in a section's start tag", QStringLiteral("<DIV CLASS=section>"), QStringLiteral("CLASS=sec")},
    };
    std::printf("5 MB page, %d keys a round, ms per key (median of the rounds' medians; 90th percentile)\n",
                keys);
    for (const Place &place : places) {
        QList<double> medians[2];
        QList<double> p90[2];
        QList<double> searches;
        for (int round = 0; round < 3; ++round) {
            for (const bool on : {false, true}) {
                const Round typed = typeRound(page, place, on, keys);
                medians[on] << median(typed.keys);
                p90[on] << percentile90(typed.keys);
                searches << typed.searchMs;
            }
        }
        std::sort(searches.begin(), searches.end());
        for (QList<double> &list : medians)
            std::sort(list.begin(), list.end());
        for (QList<double> &list : p90)
            std::sort(list.begin(), list.end());
        std::printf("%-34s off %.3f (%.3f)   on %.3f (%.3f)   on/off %.2f   search %.3f\n", place.name,
                    medians[0].at(1), p90[0].at(1), medians[1].at(1), p90[1].at(1),
                    medians[1].at(1) / medians[0].at(1), searches.last());
        std::fflush(stdout);
    }
    return 0;
}
