// The preview beside the text on a 60 KB page, each figure against its
// floor. Run under an X server (xcb), e.g. through
// tests/support/run-under-x11.sh; one mode a process:
//   bench_previewbeside typing classic|beside  1,000 characters typed into
//       the page (a pause of 350 ms after each 50, so that each pause has
//       its refresh, which ends within the figure): CPU seconds of the
//       program with its web engine processes, and of its own process alone
//       (which holds the engine's GPU thread). Floor:
//       classic; target: beside within 1.3 times.
//   bench_previewbeside refresh bare|beside  from the end of a pause to the
//       refreshed page loaded and a script of ours answered in it, median
//       of 15 (the clock starts at the keystroke; the 300 ms wait is taken off).
//       Floor: a bare QWebEngineView given the same text by setHtml;
//       target: beside within 1.2 times.
//   bench_previewbeside memory classic|beside  resident memory of the
//       program and its engine processes with the page shown (classic: the
//       preview shown once, then the text again). Floor: classic; target:
//       beside within 1.1 times.
//   bench_previewbeside [all]  runs every mode above as a process of its own
//       and prints each figure, its floor and their ratio.
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "PreviewController.h"
#include "QuietPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace kivo;

namespace {

constexpr qsizetype pageSize = 60 * 1024;

QString makePage()
{
    QString page = QStringLiteral("<html><head><title>Page</title></head><body>\n<h1>A page</h1>\n");
    for (int n = 0; page.size() < pageSize; ++n)
        page += QStringLiteral("<p>Paragraph %1 with <b>bold</b> and <a href=\"other.htm\">a link</a>, "
                               "and enough plain text to wrap over a line.</p>\n")
                    .arg(n);
    return page + QStringLiteral("</body></html>\n");
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

QString procText(const QString &pid, const char *file)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(file)));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// This process and every process below it.
QStringList processTree()
{
    QMultiMap<QString, QString> children;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("PPid:\\s*(\\d+)")).match(procText(pid, "status"));
        if (m.hasMatch())
            children.insert(m.captured(1), pid);
    }
    QStringList tree{QString::number(getpid())};
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree += children.values(tree.at(i));
    return tree;
}

// CPU seconds (user and system) of the process tree.
double treeCpuSeconds()
{
    const double tick = double(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (const QString &pid : processTree()) {
        const QString stat = procText(pid, "stat");
        const QStringList fields = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        total += (fields.value(11).toDouble() + fields.value(12).toDouble()) / tick;
    }
    return total;
}

// CPU seconds of this process alone (with the engine's threads in it).
double ownCpuSeconds()
{
    const QString stat = procText(QString::number(getpid()), "stat");
    const QStringList fields = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double treeResidentMB()
{
    double total = 0;
    for (const QString &pid : processTree()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("VmRSS:\\s*(\\d+)")).match(procText(pid, "status"));
        total += m.captured(1).toDouble() / 1024.0;
    }
    return total;
}

struct Window {
    QuietPrompts prompts;
    std::unique_ptr<TFM_MainForm> form;
};

// The main window with the page as its text; beside or not.
bool openWindow(Window &w, bool beside)
{
    TFM_MainForm::Options options;
    options.showAbout = [](QWidget *) {};
    w.form = std::make_unique<TFM_MainForm>(w.prompts, options);
    w.form->resize(1200, 900);
    w.form->show();
    if (!QTest::qWaitForWindowExposed(w.form.get()) || !waitFor([&] { return w.form->StartupDone(); }, 20000))
        return false;
    w.form->HTML_WINDOW->setPlainText(makePage());
    w.form->HTML_WINDOW->setFocus();
    if (beside)
        w.form->setPreviewBeside(true);
    QTest::qWait(PreviewController::BesideRefreshDelayMs + 100);
    return waitFor([&] { return !w.form->ViewPage->isLoading(); }, 30000);
}

void putCaretInTheMiddle(TFM_MainForm &form)
{
    QTextCursor cursor(form.HTML_WINDOW->document()->findBlockByNumber(form.HTML_WINDOW->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    form.HTML_WINDOW->setTextCursor(cursor);
}

int runTyping(bool beside)
{
    Window w;
    if (!openWindow(w, beside))
        return 1;
    putCaretInTheMiddle(*w.form);
    QTest::qWait(1000);
    const double before = treeCpuSeconds();
    const double ownBefore = ownCpuSeconds();
    int refreshes = 0;
    QObject::connect(&w.form->previewController(), &PreviewController::pageFollowedText, [&] { ++refreshes; });
    const QString word = QStringLiteral("typed ");
    for (int n = 0; n < 1000; ++n) {
        QTest::keyClick(w.form->HTML_WINDOW, word.at(n % word.size()).toLatin1());
        QCoreApplication::processEvents();
        // A little more than the wait, so that each pause has its refresh.
        if ((n + 1) % 50 == 0)
            QTest::qWait(PreviewController::BesideRefreshDelayMs + 50);
    }
    // The last refresh ends within the figure.
    QTest::qWait(PreviewController::BesideRefreshDelayMs + 50);
    waitFor([&] { return !w.form->ViewPage->isLoading(); }, 30000);
    std::printf("typing %s: %.2f s CPU (own process %.2f s, %d refreshes)\n", beside ? "beside" : "classic",
                treeCpuSeconds() - before, ownCpuSeconds() - ownBefore, refreshes);
    return 0;
}

// Asked once the load has ended: its answer comes after the page's first
// frame has been handed to the compositor. The same for both.
const QString paintedScript = QStringLiteral("1");

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

constexpr int refreshRuns = 15;

int runRefreshBeside()
{
    Window w;
    if (!openWindow(w, true))
        return 1;
    putCaretInTheMiddle(*w.form);
    HtmlViewer &viewer = *w.form->ViewPage;
    QList<double> times;
    for (int run = 0; run <= refreshRuns; ++run) {
        bool started = false;
        QElapsedTimer clock;
        const auto connection = QObject::connect(&w.form->previewController(), &PreviewController::pageFollowedText,
                                                 [&] { started = true; });
        QTest::keyClick(w.form->HTML_WINDOW, Qt::Key_X);
        clock.start();
        if (!waitFor([&] { return started && !viewer.isLoading(); }, 30000))
            return 1;
        viewer.evaluateScript(paintedScript);
        const double ms = clock.nsecsElapsed() / 1e6 - PreviewController::BesideRefreshDelayMs;
        QObject::disconnect(connection);
        if (run > 0)   // the first is a warm-up
            times.append(ms);
        QTest::qWait(200);
    }
    std::printf("refresh beside: %.1f ms\n", median(times));
    return 0;
}

int runRefreshBare()
{
    QWebEngineView view;
    view.resize(600, 800);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return 1;
    const QString page = makePage();
    QList<double> times;
    for (int run = 0; run <= refreshRuns; ++run) {
        bool finished = false;
        const auto connection = QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { finished = true; });
        QElapsedTimer clock;
        clock.start();
        view.setHtml(page + QString(run, QLatin1Char('x')), QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')));
        if (!waitFor([&] { return finished; }, 30000))
            return 1;
        bool answered = false;
        view.page()->runJavaScript(paintedScript, [&](const QVariant &) { answered = true; });
        waitFor([&] { return answered; }, 30000);
        QObject::disconnect(connection);
        if (run > 0)
            times.append(clock.nsecsElapsed() / 1e6);
        QTest::qWait(200);
    }
    std::printf("refresh bare: %.1f ms\n", median(times));
    return 0;
}

int runMemory(bool beside)
{
    Window w;
    if (!openWindow(w, beside))
        return 1;
    if (!beside) {
        w.form->TabSet1->setCurrentIndex(1);
        if (!waitFor([&] { return !w.form->ViewPage->isLoading() && w.form->ViewPage->isVisible(); }, 30000))
            return 1;
        w.form->TabSet1->setCurrentIndex(0);
    }
    QTest::qWait(3000);
    std::printf("memory %s: %.0f MB\n", beside ? "beside" : "classic", treeResidentMB());
    return 0;
}

// The figure a mode prints, run as a process of its own.
double figureOf(const QString &mode, const QString &variant)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(), {mode, variant});
    run.waitForFinished(300000);
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(": ([0-9.]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

int runAll()
{
    struct Figure { const char *mode, *floor, *ours, *unit; double target; };
    const Figure figures[] = {{"typing", "classic", "beside", "s CPU", 1.3},
                              {"refresh", "bare", "beside", "ms", 1.2},
                              {"memory", "classic", "beside", "MB", 1.1}};
    for (const Figure &f : figures) {
        const double floor = figureOf(QLatin1String(f.mode), QLatin1String(f.floor));
        const double ours = figureOf(QLatin1String(f.mode), QLatin1String(f.ours));
        std::printf("%-8s %s %.2f %s, floor (%s) %.2f %s: %.2f times (target %.1f)\n", f.mode, f.ours, ours,
                    f.unit, f.floor, floor, f.unit, floor > 0 ? ours / floor : 0.0, f.target);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("KIVO_HOME", home.path().toUtf8());
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    const QString variant = arguments.value(1);
    int status = 2;
    if (mode == QLatin1String("typing"))
        status = runTyping(variant == QLatin1String("beside"));
    else if (mode == QLatin1String("refresh"))
        status = variant == QLatin1String("bare") ? runRefreshBare() : runRefreshBeside();
    else if (mode == QLatin1String("memory"))
        status = runMemory(variant == QLatin1String("beside"));
    else if (mode.isEmpty() || mode == QLatin1String("all"))
        status = runAll();
    else
        std::fprintf(stderr, "usage: bench_previewbeside typing|refresh|memory VARIANT | all\n");
    std::fflush(stdout);
    home.remove();
    std::_Exit(status);
}
