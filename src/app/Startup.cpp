#include "Startup.h"

#include "CommandLine.h"
#include "HtmlViewer.h"
#include "FileCommands.h"
#include "Mainfrm.h"
#include "ProductInfo.h"
#include "RecoveryWriter.h"
#include "QtPrompts.h"
#include "ShellCommands.h"
#include "Splash.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kivo {

namespace {

// Start-up benchmarks set KIVO_BENCH_EXIT; it changes nothing otherwise.
//   about    ends as soon as the first window (the About window) is shown;
//   main     closes the About window by itself and ends once the main window
//            shows the file named on the command line in its title (or, with
//            no file or one that cannot be opened, once start-up is done),
//            without waiting for the start-up preview;
//   preview  closes the About window and ends once start-up is done, that is
//            once the start-up preview has loaded the file; it first writes
//            the text the viewer shows, and exits with 2 when the viewer has
//            no engine (0 otherwise).
// Each ends with a line on standard output that says where it stopped.
QString benchExit()
{
    return qEnvironmentVariable("KIVO_BENCH_EXIT");
}

// Lets the display take what is queued (the title, the first paint), says
// where the run stopped and ends the process at once: a benchmark measures
// the way to this point, not the tear-down. What a normal close removes (the
// document's recovery file) is removed here too.
[[noreturn]] void endBenchRun(const char *where, const QString &title, int exitCode = 0,
                              TFM_MainForm *window = nullptr)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (RecoveryWriter *recovery = window ? window->fileCommands().recoveryWriter() : nullptr)
        recovery->discardNow();
    std::printf("%s: %s\n", where, qPrintable(title));
    std::fflush(stdout);
    std::_Exit(exitCode);
}

void showAboutForBench(QWidget *parent, const QString &mode)
{
    QTimer::singleShot(0, qApp, [mode] {
        if (mode == QLatin1String("about"))
            endBenchRun("about window shown", QString());
        else if (QWidget *about = QApplication::activeModalWidget())
            about->close();
    });
    ShowAbout(parent);
}

// Ends the run at the first title that names the file, or when start-up is
// done without one. The check runs inside the title change, before the
// start-up preview begins to load.
void endWhenTitleShowsFile(TFM_MainForm &window, const QStringList &arguments)
{
    const QString file = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    if (!file.isEmpty()) {
        QObject::connect(&window, &QWidget::windowTitleChanged, &window, [file, &window](const QString &title) {
            if (title.contains(file))
                endBenchRun("main window shown", window.shownTitle(), 0, &window);
        });
    }
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window] {
        if (window.StartupDone())
            endBenchRun("main window shown", window.shownTitle(), 0, &window);
    });
    poll->start(1);
}

// Ends the run once start-up is done and, with a file named, once the
// start-up preview has loaded it (the preview loads in the background, so
// start-up itself ends before that).
void endWhenStartupDone(TFM_MainForm &window, bool fileNamed)
{
    auto previewShown = std::make_shared<bool>(!fileNamed);
    QObject::connect(window.ViewPage, &HtmlViewer::OnProcessing, &window, [previewShown](bool on) {
        if (!on)
            *previewShown = true;
    });
    auto *poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, previewShown] {
        if (!window.StartupDone() || !*previewShown || window.ViewPage->isLoading())
            return;
        poll->stop();   // reading the viewer's text waits, and timers run meanwhile
        std::printf("%s\n", qPrintable(window.ViewPage->plainText()));
        endBenchRun("preview loaded", window.shownTitle(), window.ViewPage->hasEngine() ? 0 : 2, &window);
    });
    poll->start(1);
}

// The arguments as the process got them, before Qt takes its own options out.
QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Prints what a command line that ends the program says, and gives its exit status.
int endWith(const CommandLine &commandLine)
{
    std::FILE *stream = commandLine.action == CommandLine::Action::Fail ? stderr : stdout;
    std::fprintf(stream, "%s\n", qPrintable(commandLine.message));
    std::fflush(stream);
    return commandLine.exitCode();
}

// Whether the command line holds one of the options Qt takes for itself
// (-platform, -style, -display ...), which only the application object knows
// and removes.
bool holdsQtOption(const QStringList &arguments)
{
    static const QStringList qtOptions{
        QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),     QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),      QStringLiteral("reverse"),
        QStringLiteral("session"),    QStringLiteral("display"),            QStringLiteral("geometry"),
        QStringLiteral("style"),      QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
        QStringLiteral("nograb"),     QStringLiteral("dograb"),             QStringLiteral("sync"),
        QStringLiteral("name"),       QStringLiteral("title"),              QStringLiteral("visual"),
        QStringLiteral("ncols"),      QStringLiteral("cmap"),               QStringLiteral("fn"),
        QStringLiteral("font"),       QStringLiteral("bg"),                 QStringLiteral("background"),
        QStringLiteral("fg"),         QStringLiteral("foreground"),         QStringLiteral("btn"),
        QStringLiteral("button"),     QStringLiteral("im"),                 QStringLiteral("inputstyle"),
    };
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        name = name.section(QLatin1Char('='), 0, 0);
        if (qtOptions.contains(name))
            return true;
    }
    return false;
}

bool endsAtOnce(const CommandLine &commandLine)
{
    return commandLine.action != CommandLine::Action::Run;
}

} // namespace

int runKivo(int argc, char *argv[])
{
    // Help, version and a command line that cannot be followed need no
    // display: they are answered before the window system is reached, unless
    // Qt's own options (-platform, -style...) are among the arguments, which
    // wait until Qt has taken them out.
    const QStringList raw = rawArguments(argc, argv);
    const CommandLine early = parseCommandLine(raw);
    if (early.action == CommandLine::Action::ShowHelp || early.action == CommandLine::Action::ShowVersion
        || (early.action == CommandLine::Action::Fail && !holdsQtOption(raw)))
        return endWith(early);

    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    // Window captions are exactly the program's own; Qt would append a display name.
    QApplication::setApplicationDisplayName(QString());
    const CommandLine commandLine = parseCommandLine(app.arguments());
    if (endsAtOnce(commandLine))
        return endWith(commandLine);

    QtPrompts prompts;
    TFM_MainForm::Options options;
    options.arguments = commandLine.files;
    options.line = commandLine.line;
    options.aboutAtStart = takeAboutAtStart();
    const QString bench = benchExit();
    if (!bench.isEmpty())
        options.showAbout = [bench](QWidget *parent) { showAboutForBench(parent, bench); };
    TFM_MainForm window(prompts, options);
    prompts.setParent(&window);
    window.shellCommands().openInNewWindows(commandLine.files.mid(1));
    if (bench == QLatin1String("main"))
        endWhenTitleShowsFile(window, options.arguments);
    else if (bench == QLatin1String("preview"))
        endWhenStartupDone(window, !options.arguments.isEmpty());
    window.show();
    return app.exec();
}

} // namespace kivo
