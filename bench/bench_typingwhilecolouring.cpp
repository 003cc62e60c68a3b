// Keystrokes typed while the idle colouring still runs, on a freshly opened
// large page:
//   bench_typingwhilecolouring [main] [MEGABYTES...]      (default: 5 16)
// ("main": in the program's main window, the page opened from a file; else
// in the text control alone).
// For each size the page is put into the text control, then 200 keys are due
// one every 5 ms, in the first second after opening. A key that falls due
// while an idle slice runs waits for it, as a key from the window system
// would. Each key's wait is the time from when it fell due to when it was
// handled and the repaint it caused was done; the slowest and the median of
// the 200 are printed (each one too with KIVO_BENCH_EACH=1). Runs on any
// platform (offscreen or xcb).
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "Mainfrm.h"
#include "FileCommands.h"
#include "QuietPrompts.h"
#include "TextControl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>

using namespace kivo;

namespace {

constexpr int Keys = 200;
constexpr qint64 KeyIntervalNs = 5'000'000;

QString page(qsizetype megabytes)
{
    QString html = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><HEAD>"
                                  "<TITLE>Big</TITLE>\n<STYLE>p { color: red }</STYLE></HEAD><BODY>\n");
    // The text control holds 16,777,215 characters, a line break counting
    // two: a "16 MB" page stays just below that.
    const qsizetype size = qMin(megabytes * 1024 * 1024, qsizetype(TextControl::MemoCapacity - 300));
    qsizetype breaks = 3;
    for (int i = 0; html.size() + breaks < size; ++i) {
        html += QStringLiteral("<P CLASS=\"c%1\">Paragraph %1: <B>bold</B> &amp; <I>italic</I> and a "
                               "<A HREF=\"page%1.htm\" TARGET=_top>link</A> in plain text.</P>\n")
                    .arg(i);
        ++breaks;
        if (i % 50 == 0) {
            html += QStringLiteral("<!-- a comment over\ntwo lines -->\n<SCRIPT>if (a < b) x = \"<b>\";\n</SCRIPT>\n");
            breaks += 4;
        }
    }
    return html + QStringLiteral("</BODY></HTML>\n");
}

// Opens the page (`open` puts it into `control`) and types into `control`'s
// widget as the head says.
void typeWhileColouring(TextControl &control, qsizetype megabytes,
                        const std::function<bool(const QString &)> &open)
{
    const QString text = page(megabytes);
    HtmlEdit &edit = *control.widget();
    edit.setFocus();
    static const char letters[] = "the quick brown fox jumps over a lazy dog ";

    QElapsedTimer clock;
    clock.start();
    if (!open(text))
        qFatal("the page was refused");
    const qint64 opened = clock.nsecsElapsed();
    QList<qint64> waits;
    qint64 due = clock.nsecsElapsed();
    while (waits.size() < Keys) {
        QCoreApplication::processEvents();
        // Every key due by now, as the window system hands over all the
        // input that came in while the program was busy (one key a pass
        // with KIVO_BENCH_ONE_KEY_A_PASS=1, a harsher model).
        for (int keys = 0; waits.size() < Keys && clock.nsecsElapsed() >= due; ++keys) {
            if (keys == 1 && qEnvironmentVariableIsSet("KIVO_BENCH_ONE_KEY_A_PASS"))
                break;
            QTest::keyClick(&edit, letters[waits.size() % (sizeof letters - 1)]);
            QCoreApplication::sendPostedEvents();
            waits << clock.nsecsElapsed() - due;
            if (qEnvironmentVariableIsSet("KIVO_BENCH_EACH"))
                std::printf("key %lld at %.1f ms: %.2f ms\n", qlonglong(waits.size()), due / 1e6,
                            waits.last() / 1e6);
            due += KeyIntervalNs;
        }
    }
    const bool complete = edit.highlighter()->isComplete();
    std::sort(waits.begin(), waits.end());
    std::printf("%lld MB: open %.1f ms; %d keys while colouring (%s at the end): slowest %.2f ms, "
                "median %.2f ms, 90th %.2f ms\n",
                qlonglong(megabytes), opened / 1e6, Keys, complete ? "complete" : "still running",
                waits.last() / 1e6, waits.at(Keys / 2) / 1e6, waits.at(Keys * 9 / 10) / 1e6);
    std::fflush(stdout);
}

void runBareControl(qsizetype megabytes)
{
    HtmlEdit edit;
    TextControl control(&edit);
    edit.resize(900, 700);
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        qFatal("the window was not shown");
    typeWhileColouring(control, megabytes, [&](const QString &text) { return control.setText(text); });
}

void runMainWindow(qsizetype megabytes)
{
    QuietPrompts prompts;
    TFM_MainForm::Options options;
    options.showAbout = [](QWidget *) {};
    TFM_MainForm window(prompts, options);
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
    QDeadlineTimer deadline(20000);
    while (!window.StartupDone() && !deadline.hasExpired())
        QTest::qWait(20);
    // Opened from a file, as the user opens a page (the clock includes
    // reading it).
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    typeWhileColouring(window.textControl(), megabytes, [&](const QString &text) {
        QFile file(path);
        const QByteArray bytes = text.toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        window.fileCommands().OpenDocument(path);
        return window.textControl().textLength() > 0;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("KIVO_HOME", home.path().toUtf8());
    QStringList sizes = app.arguments().mid(1);
    const bool inMainWindow = sizes.removeAll(QStringLiteral("main")) > 0;
    if (sizes.isEmpty())
        sizes = {QStringLiteral("5"), QStringLiteral("16")};
    for (const QString &size : sizes) {
        if (inMainWindow)
            runMainWindow(size.toInt());
        else
            runBareControl(size.toInt());
    }
    std::fflush(stdout);
    // Ends without tearing the web engine down; the settings folder goes first.
    home.remove();
    std::_Exit(0);
}
