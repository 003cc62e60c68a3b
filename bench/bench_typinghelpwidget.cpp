// The typing help in the text control on a 60 KB page, against the same
// work with it switched off:
//   - the completion list: wall time from the "<" key to the list shown
//     (20 tries; median and worst);
//   - typing 1,000 characters (prose with a tag pair every 52 characters,
//     and plain prose) in the middle
//     of the page, one key at a time with every repaint done: the CPU
//     seconds of this process, best of five rounds, help on and off (and
//     each of its two parts alone).
// Runs on the platform given (offscreen, or xcb under an X server).
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "TagCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QTest>

#include <sys/resource.h>

#include <QPaintEvent>

#include <algorithm>
#include <cstdlib>
#include <cstdio>

using namespace kivo;

namespace {

QString page60k()
{
    QString html = QStringLiteral("<HTML><HEAD><TITLE>Typing</TITLE></HEAD><BODY>\n");
    for (int i = 0; html.size() < 60 * 1024; ++i)
        html += QStringLiteral("<P>Paragraph %1: <B>bold words</B>, <I>italic words</I> and a "
                               "<A HREF=\"page%1.htm\">link</A> in a line of ordinary text.</P>\n")
                    .arg(i);
    return html + QStringLiteral("<P>the end marker</P></BODY></HTML>\n");
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
}

void settle(HtmlEdit &edit)
{
    while (!edit.highlighter()->isComplete())
        QTest::qWait(10);
    QTest::qWait(100);
}

void loadPage(HtmlEdit &edit, bool closeTags, bool completion)
{
    edit.setCloseTags(closeTags);
    edit.setCompletion(completion);
    edit.setPlainText(page60k());
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(edit.document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(cursor);
    settle(edit);
}

// Keys go where a user's go: to the open list, which hands them on.
QWidget *keyTarget(HtmlEdit &edit)
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup : &edit;
}

// Counts the text's repaints and the pixels they cover.
struct PaintCounter : QObject {
    int paints = 0;
    qint64 pixels = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(e)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// Prose with a tag pair every 52 characters (a "<" every 26), and plain prose.
const QString taggedWords = QStringLiteral("the quick brown fox <b>jumps</b> over the lazy dog, ");
const QString plainWords = QStringLiteral("the quick brown fox jumps over a lazy dog ");

double typeThousand(HtmlEdit &edit, bool closeTags, bool completion, const QString &words = taggedWords)
{
    PaintCounter counter;
    edit.viewport()->installEventFilter(&counter);
    loadPage(edit, closeTags, completion);
    const double before = cpuSeconds();
    for (int i = 0; i < 1000; ++i) {
        QTest::keyClick(keyTarget(edit), words.at(i % words.size()).toLatin1());
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const double cpu = cpuSeconds() - before;
    if (std::getenv("KIVO_BENCH_PAINTS"))
        std::printf("  closing %d completion %d: %d paints, %lld kpixels\n", closeTags, completion,
                    counter.paints, counter.pixels / 1000);
    return cpu;
}

void listShownAfterLessThan(HtmlEdit &edit, bool help)
{
    loadPage(edit, help, help);
    QAbstractItemView *list = edit.tagCompleter()->completer()->popup();
    QList<double> times;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer wall;
        wall.start();
        QTest::keyClick(keyTarget(edit), '<');
        while (help && !list->isVisible())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        times << wall.nsecsElapsed() / 1e6;
        if (help)
            QTest::keyClick(keyTarget(edit), Qt::Key_Escape);
        QTest::keyClick(keyTarget(edit), Qt::Key_Backspace);
        QTest::qWait(20);
    }
    std::sort(times.begin(), times.end());
    std::printf("\"<\" until %s: median %.2f ms, worst %.2f ms\n",
                help ? "the list is shown (help on)" : "handled (help off)", times.at(times.size() / 2),
                times.last());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    HtmlEdit edit;
    edit.resize(800, 600);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return 1;
    edit.activateWindow();
    edit.setFocus();

    listShownAfterLessThan(edit, false);
    listShownAfterLessThan(edit, true);

    double off = 1e9;
    double on = 1e9;
    double closing = 1e9;
    double completion = 1e9;
    for (int round = 0; round < 5; ++round) {
        off = std::min(off, typeThousand(edit, false, false));
        on = std::min(on, typeThousand(edit, true, true));
        closing = std::min(closing, typeThousand(edit, true, false));
        completion = std::min(completion, typeThousand(edit, false, true));
    }
    std::printf("typing 1,000 characters: cpu %.3f s help off, %.3f s help on, ratio %.3f\n", off, on,
                on / off);
    std::printf("  closing alone %.3f s (ratio %.3f), completion alone %.3f s (ratio %.3f)\n", closing,
                closing / off, completion, completion / off);

    double plainOff = 1e9;
    double plainOn = 1e9;
    for (int round = 0; round < 5; ++round) {
        plainOff = std::min(plainOff, typeThousand(edit, false, false, plainWords));
        plainOn = std::min(plainOn, typeThousand(edit, true, true, plainWords));
    }
    std::printf("typing 1,000 characters of plain prose: cpu %.3f s help off, %.3f s help on, ratio %.3f\n",
                plainOff, plainOn, plainOn / plainOff);
    return 0;
}
