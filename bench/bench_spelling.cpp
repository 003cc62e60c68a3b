// The spelling marks on a 5 MB English page, against the same work with
// spelling off, in the text control alone (900x700, colouring on), with the
// system's en_US dictionary (hunspell-en-us):
//   bench_spelling [open] [keystroke] [typing]       (default: all three)
// open: the page put in until the first screen is painted (its lines
// checked and underlined, with spelling on); the median of five rounds each
// way, alternating; floor: on within 1.2 times off.
// keystroke: one typed character in the middle of the fully checked page and
// the events it causes (the repaint of what it changed); the median of 200
// keys each way; floor 1.2 times.
// typing while checking: a 15 MB page (its check takes longer than the
// keys) freshly opened, 200 keys due one every 2 ms while the idle slices
// still check the rest; a key that falls due while a slice runs waits for it. Each key's wait runs from when it fell due
// to when its repaint was done; floor: the slowest under 16 ms. With the
// colouring off the keys start as the page is opened; with it on (its slices
// go first) once the colouring is complete, the check then under way.
// Runs on any platform (offscreen or xcb).
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "SpellMarks.h"
#include "TextControl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kivo;

namespace {

constexpr int Rounds = 5;
constexpr int Keys = 200;
// Keys come faster than anyone types, on a page as large as the text control
// takes, so that the check runs through all of them.
constexpr qint64 KeyIntervalNs = 2'000'000;
constexpr qsizetype TypingPageMegabytes = 15;
const char Letters[] = "the quick brown fox jumps over a lazy dog ";

QString englishPage(qsizetype megabytes)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><title>Big</title>\n"
                                  "<style>p { color: red }</style></head><body>\n");
    for (int i = 0; html.size() < megabytes * 1024 * 1024; ++i) {
        html += QStringLiteral("<p class=\"c%1\">Paragraph %1: the <b>quick</b> brown fox &amp; the "
                               "<i>lazy</i> dog wrote a <a href=\"page%1.htm\">letter</a> with two "
                               "mistakes in it, a speling and a wordd, and <img src=\"pic%1.png\" "
                               "alt=\"a picture of the sunset\"> went home.</p>\n")
                    .arg(i);
        if (i % 50 == 0)
            html += QStringLiteral("<!-- a comment over\ntwo lines -->\n<script>if (a < b) x = \"<b>\";\n"
                                   "</script>\n");
    }
    return html + QStringLiteral("</body></html>\n");
}

double median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2) / 1e6;
}

struct Shown {
    explicit Shown(bool spelling)
    {
        edit.resize(900, 700);
        edit.setSpellLanguage(QStringLiteral("en_US"));
        edit.setSpelling(spelling);
        edit.show();
        if (!QTest::qWaitForWindowExposed(&edit))
            qFatal("the window was not shown");
        edit.setFocus();
    }
    HtmlEdit edit;
    TextControl control{&edit, &edit};
};

void waitUntilDone(HtmlEdit &edit)
{
    QDeadlineTimer deadline(120000);
    while (!(edit.highlighter()->isComplete() && edit.spellMarks()->isComplete()) && !deadline.hasExpired())
        QCoreApplication::processEvents();
}

qint64 openRound(const QString &page, bool spelling)
{
    Shown shown(spelling);
    QElapsedTimer clock;
    clock.start();
    if (!shown.control.setText(page))
        qFatal("the page was refused");
    shown.edit.settleScrollBars();
    shown.edit.viewport()->repaint();
    return clock.nsecsElapsed();
}

double keystrokes(const QString &page, bool spelling)
{
    Shown shown(spelling);
    if (!shown.control.setText(page))
        qFatal("the page was refused");
    waitUntilDone(shown.edit);
    shown.control.setCaret(int(page.indexOf(QStringLiteral("went home"), page.size() / 2)));
    shown.edit.ensureCursorVisible();
    shown.edit.viewport()->repaint();
    QCoreApplication::processEvents();
    QList<qint64> keys;
    for (int i = 0; i < Keys; ++i) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&shown.edit, Letters[i % (sizeof Letters - 1)]);
        QCoreApplication::processEvents();
        keys << clock.nsecsElapsed();
    }
    return median(keys);
}

// The keys' waits, slowest first, and how many of the keys came while the
// check still ran.
std::pair<QList<qint64>, int> typingWhileChecking(const QString &page, bool colouring)
{
    Shown shown(true);
    shown.edit.setColouring(colouring);
    if (!shown.control.setText(page))
        qFatal("the page was refused");
    QDeadlineTimer deadline(120000);
    while (!shown.edit.highlighter()->isComplete() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    QList<qint64> waits;
    int whileChecking = 0;
    qint64 due = clock.nsecsElapsed();
    while (waits.size() < Keys) {
        QCoreApplication::processEvents();
        while (waits.size() < Keys && clock.nsecsElapsed() >= due) {
            whileChecking += shown.edit.spellMarks()->isComplete() ? 0 : 1;
            QTest::keyClick(&shown.edit, Letters[waits.size() % (sizeof Letters - 1)]);
            QCoreApplication::sendPostedEvents();
            waits << clock.nsecsElapsed() - due;
            due += KeyIntervalNs;
        }
    }
    std::sort(waits.begin(), waits.end(), std::greater<>());
    return {waits, whileChecking};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir config;
    // The system's en_US only, and the user's own folders left alone.
    qputenv("KIVO_SPELL_LANGUAGES", "en_US");
    qputenv("ENCHANT_CONFIG_DIR", config.path().toUtf8());
    const QString page = englishPage(5);
    QStringList parts = app.arguments().mid(1);
    if (parts.isEmpty())
        parts = {QStringLiteral("open"), QStringLiteral("keystroke"), QStringLiteral("typing")};

    // Kept loaded, as in the program, where the dictionary is loaded with the
    // first document.
    Shown warm(true);
    waitUntilDone(warm.edit);
    if (warm.edit.spellMarks()->language() != QLatin1String("en_US"))
        qFatal("the en_US dictionary is not installed (hunspell-en-us)");

    if (parts.contains(QLatin1String("open"))) {
        QList<qint64> off;
        QList<qint64> on;
        openRound(page, false);  // the first round pays for fonts and the like
        for (int round = 0; round < Rounds; ++round) {
            off << openRound(page, false);
            on << openRound(page, true);
        }
        const double openOff = median(off);
        const double openOn = median(on);
        std::printf("open until painted: off %.1f ms, on %.1f ms, ratio %.2f (floor 1.20)\n", openOff, openOn,
                    openOn / openOff);
        std::fflush(stdout);
    }
    if (parts.contains(QLatin1String("keystroke"))) {
        const double keyOff = keystrokes(page, false);
        const double keyOn = keystrokes(page, true);
        std::printf("keystroke (median of %d): off %.3f ms, on %.3f ms, ratio %.2f (floor 1.20)\n", Keys,
                    keyOff, keyOn, keyOn / keyOff);
        std::fflush(stdout);
    }
    if (parts.contains(QLatin1String("typing"))) {
        // Large enough for the check to run through all the keys.
        const QString large = englishPage(TypingPageMegabytes);
        for (const bool colouring : {false, true}) {
            const auto [waits, whileChecking] = typingWhileChecking(large, colouring);
            std::printf("%d keys, colouring %s, %d of them while the check ran: slowest %.2f ms "
                        "(floor 16), median %.2f ms\n",
                        Keys, colouring ? "on" : "off", whileChecking, waits.first() / 1e6, median(waits));
            std::fflush(stdout);
        }
    }
    return 0;
}
