// The memory a 5 MB page takes in the preview, against a bare QWebEngineView
// loading the same file. Run under an X server (xcb), one mode a process:
//   bench_previewmemory write DIR     writes DIR/big.htm (about 5 MB)
//   bench_previewmemory bare FILE     a bare view loads FILE by its file URL
//   bench_previewmemory viewer FILE   the preview's viewer shows FILE's text
//                                     (served through its scheme)
//   bench_previewmemory main FILE     the program's main window opens FILE
//                                     and shows the preview, colouring on
//   bench_previewmemory main-plain FILE  the same with colouring off
//   bench_previewmemory editor FILE   the text control alone with FILE's text
//   bench_previewmemory editor-plain FILE  the same with colouring off
// Once the page is shown, the run waits until the colouring is done and the
// engine has settled (3 s; KIVO_BENCH_SETTLE_MS), then prints the resident
// memory (VmRSS) of this process and of each web engine process it started,
// and their sum, in MB. KIVO_BENCH_COLOUR_FIRST=1 (main) shows the preview
// only once the colouring is done; KIVO_BENCH_RESIZE=1 (viewer) narrows the
// viewer once the page is shown; KIVO_BENCH_TRIM=1 hands the heap's free
// memory back to the system (glibc) before measuring, and says how much the
// process held before.
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "QuietPrompts.h"
#include "TextControl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace kivo;

namespace {

constexpr qsizetype pageSize = 5 * 1024 * 1024;

QByteArray makePage()
{
    QByteArray page = "<html><head><title>Big page</title></head><body>\n<h1 id=\"top\">Big page</h1>\n";
    for (int section = 0; page.size() < pageSize; ++section) {
        page += "<h2 id=\"s" + QByteArray::number(section) + "\">Section " + QByteArray::number(section)
                + "</h2>\n";
        for (int para = 0; para < 30; ++para)
            page += "<p>Paragraph " + QByteArray::number(para)
                    + " of the section, with <b>bold</b> and <i>italic</i> words, a <a href=\"other.htm\">link"
                      " to another page</a> and enough plain text to wrap over a line or two.</p>\n";
    }
    return page + "<p id=\"end\">The end.</p></body></html>\n";
}

QString procField(const QString &pid, const char *file, const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/%1/%2").arg(pid, QLatin1String(file)));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(key.size()).simplified());
    return {};
}

double residentMB(const QString &pid)
{
    return procField(pid, "status", "VmRSS:").section(QLatin1Char(' '), 0, 0).toDouble() / 1024.0;
}

// What a web engine process is for, from its command line.
QString processKind(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const qsizetype at = line.indexOf("--type=");
    return at < 0 ? QStringLiteral("?") : QString::fromLatin1(line.mid(at + 7).split('\0').first());
}

void reportMemory(const char *mode)
{
#ifdef __GLIBC__
    if (qEnvironmentVariableIsSet("KIVO_BENCH_TRIM")) {
        std::printf("before trim: %.0f MB\n", residentMB(QString::number(getpid())));
        malloc_trim(0);
    }
#endif
    QMultiMap<QString, QString> children;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs))
        children.insert(procField(pid, "status", "PPid:"), pid);
    const QString self = QString::number(getpid());
    double total = residentMB(self);
    std::printf("%s: main process %.0f MB\n", mode, total);
    // A process forked by a zygote is a renderer.
    QList<std::pair<QString, QString>> pending;
    for (const QString &pid : children.values(self))
        pending.append({pid, processKind(pid)});
    while (!pending.isEmpty()) {
        const auto [pid, kind] = pending.takeFirst();
        const double mb = residentMB(pid);
        std::printf("  %s (%s) %.0f MB\n", qPrintable(kind), qPrintable(pid), mb);
        total += mb;
        for (const QString &child : children.values(pid))
            pending.append({child, kind == QLatin1String("zygote") ? QStringLiteral("renderer") : processKind(child)});
    }
    std::printf("%s: total %.0f MB\n", mode, total);
    std::fflush(stdout);
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

void settle()
{
    const int ms = qEnvironmentVariableIntValue("KIVO_BENCH_SETTLE_MS");
    QTest::qWait(ms > 0 ? ms : 3000);
}

void waitForLoadEnd(HtmlViewer &viewer)
{
    waitFor([&] { return !viewer.isLoading(); }, 60000);
}

int runBare(const QString &path)
{
    QWebEngineView view;
    view.resize(1000, 700);
    view.show();
    bool finished = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) { finished = true; });
    view.load(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (!waitFor([&] { return finished; }, 60000))
        return 1;
    settle();
    reportMemory("bare");
    return 0;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

int runViewer(const QString &path)
{
    HtmlViewer viewer;
    viewer.resize(1000, 700);
    viewer.show();
    viewer.LoadLines(readLines(path), QFileInfo(path).absolutePath());
    waitForLoadEnd(viewer);
    if (qEnvironmentVariableIsSet("KIVO_BENCH_RESIZE")) {
        // A second layout of the page, at another width.
        QTest::qWait(1000);
        viewer.resize(900, 700);
    }
    settle();
    reportMemory("viewer");
    return 0;
}

// The text control alone with the page, for the editor's share.
int runEditor(const QString &path, bool colouring)
{
    reportMemory("editor, empty");
    HtmlEdit edit;
    TextControl control(&edit);
    edit.setColouring(colouring);
    edit.resize(1000, 700);
    edit.show();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !control.setText(QString::fromUtf8(file.readAll())))
        return 1;
    waitFor([&] { return edit.highlighter()->isComplete(); }, 60000);
    settle();
    reportMemory(colouring ? "editor" : "editor, colouring off");
    return 0;
}

int runMain(const QString &path, bool colouring)
{
    QuietPrompts prompts;
    TFM_MainForm::Options options;
    options.arguments = {QFileInfo(path).absoluteFilePath()};
    options.showAbout = [](QWidget *) {};
    TFM_MainForm window(prompts, options);
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !waitFor([&] { return window.StartupDone(); }, 20000))
        return 1;
    window.HTML_WINDOW->setColouring(colouring);
    if (qEnvironmentVariableIsSet("KIVO_BENCH_COLOUR_FIRST"))
        waitFor([&] { return window.HTML_WINDOW->highlighter()->isComplete(); }, 60000);
    window.TabSet1->setCurrentIndex(1);
    if (!waitFor([&] { return !window.ViewPage->isLoading() && window.ViewPage->isVisible(); }, 60000))
        return 1;
    waitFor([&] { return window.HTML_WINDOW->highlighter()->isComplete(); }, 60000);
    settle();
    reportMemory(colouring ? "main" : "main, colouring off");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the viewer makes it at first use; set here so that the bare view has it too.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("KIVO_HOME", home.path().toUtf8());
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    const QString path = arguments.value(1);
    int status = 2;
    if (mode == QLatin1String("write")) {
        QDir().mkpath(path);
        QFile file(QDir(path).filePath(QStringLiteral("big.htm")));
        const QByteArray page = makePage();
        status = file.open(QIODevice::WriteOnly) && file.write(page) == page.size() ? 0 : 1;
    } else if (mode == QLatin1String("bare")) {
        status = runBare(path);
    } else if (mode == QLatin1String("viewer")) {
        status = runViewer(path);
    } else if (mode == QLatin1String("editor") || mode == QLatin1String("editor-plain")) {
        status = runEditor(path, mode == QLatin1String("editor"));
    } else if (mode == QLatin1String("main") || mode == QLatin1String("main-plain")) {
        status = runMain(path, mode == QLatin1String("main"));
    } else {
        std::fprintf(stderr, "usage: bench_previewmemory write DIR | bare|viewer|main|main-plain FILE\n");
    }
    std::fflush(stdout);
    // Ends without tearing the web engine down; the settings folder goes first.
    home.remove();
    std::_Exit(status);
}
