#include "Startup.h"

#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "ProductInfo.h"
#include "QtPrompts.h"
#include "Splash.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

namespace kivo {

namespace {

// KIVO_BENCH_EXIT=about ends the program as soon as its first window (the
// About window) is on screen; KIVO_BENCH_EXIT=main closes the About window
// by itself and ends once the main window is shown and idle;
// KIVO_BENCH_EXIT=preview closes it too and ends once the first preview has
// loaded, writing the text the viewer shows to standard output, with exit
// code 0 when the viewer has its engine and 2 when not. Start-up benchmarks
// and tests use it; it changes nothing otherwise.
QString benchExit()
{
    return qEnvironmentVariable("KIVO_BENCH_EXIT");
}

void exitAfterFirstPreview(HtmlViewer &viewer)
{
    QObject::connect(&viewer, &HtmlViewer::OnProcessing, &viewer, [&viewer](bool processingOn) {
        if (processingOn)
            return;
        // The first preview may load before the message loop runs, where
        // QCoreApplication::exit would do nothing.
        QTimer::singleShot(0, &viewer, [&viewer] {
            QTextStream(stdout) << viewer.plainText() << Qt::endl;
            std::_Exit(viewer.hasEngine() ? 0 : 2);
        });
    });
}

void showAboutForBench(QWidget *parent, const QString &mode)
{
    QTimer::singleShot(0, qApp, [mode] {
        if (mode == QLatin1String("about"))
            std::_Exit(0);   // measured: the first window is on screen
        else if (QWidget *about = QApplication::activeModalWidget())
            about->close();
    });
    ShowAbout(parent);
}

} // namespace

int runKivo(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    // Window captions are exactly the program's own; Qt would append a display name.
    QApplication::setApplicationDisplayName(QString());

    QtPrompts prompts;
    TFM_MainForm::Options options;
    options.arguments = app.arguments().mid(1);
    const QString bench = benchExit();
    if (!bench.isEmpty())
        options.showAbout = [bench](QWidget *parent) { showAboutForBench(parent, bench); };
    TFM_MainForm window(prompts, options);
    prompts.setParent(&window);
    if (bench == QLatin1String("preview"))
        exitAfterFirstPreview(*window.ViewPage);
    window.show();
    if (bench == QLatin1String("main"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}

} // namespace kivo
