// A 5 MB page in the preview against a bare QWebEngineView loading the same
// file by file URL.
//
//   bench_bigpage write DIR    writes DIR/big.htm (about 5 MB) and DIR/pic.png
//   bench_bigpage bare FILE    a bare view loads FILE until loadFinished
//   bench_bigpage viewer FILE  the preview's viewer shows FILE's text as an
//                              edited document (served through its scheme)
//   bench_bigpage both FILE [RUNS]
//                              both in one process, in turn, after a warm-up
//                              load each: each load's time and the medians
//   bench_bigpage              "both" on a page written to a temporary folder
//
// "bare" and "viewer" print the load's time and end at once, so that a whole
// process can be timed from outside as well (e.g. /usr/bin/time -f %e).
#include "HtmlViewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace kivo;

namespace {

constexpr qsizetype pageSize = 5 * 1024 * 1024;
const QSize viewSize(1000, 700);

QByteArray tableMarkup(int number)
{
    QByteArray table = "<table border=\"1\"><tr><th>Item</th><th>Count</th><th>Note</th></tr>\n";
    for (int row = 0; row < 40; ++row)
        table += "<tr><td>Item " + QByteArray::number(number) + "." + QByteArray::number(row)
                 + "</td><td>" + QByteArray::number(row * 7) + "</td><td>A note in a cell</td></tr>\n";
    return table + "</table>\n";
}

QByteArray makePage()
{
    QByteArray page = "<html><head><title>Big page</title></head><body>\n"
                      "<h1 id=\"top\">Big page</h1><p><img src=\"pic.png\"> <a href=\"#end\">To the end</a></p>\n";
    for (int section = 0; page.size() < pageSize; ++section) {
        page += "<h2 id=\"s" + QByteArray::number(section) + "\">Section " + QByteArray::number(section)
                + "</h2>\n";
        for (int para = 0; para < 30; ++para)
            page += "<p>Paragraph " + QByteArray::number(para)
                    + " of the section, with <b>bold</b> and <i>italic</i> words, a <a href=\"other.htm\">link"
                      " to another page</a>, a <a href=\"#top\">link to the top</a> and enough plain text"
                      " to wrap over a line or two in a window of ordinary width.</p>\n";
        if (section % 10 == 0)
            page += tableMarkup(section);
    }
    return page + "<p id=\"end\">The end.</p></body></html>\n";
}

int writePage(const QString &folder)
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("big.htm")));
    const QByteArray page = makePage();
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return 1;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture.save(QDir(folder).filePath(QStringLiteral("pic.png"))) ? 0 : 1;
}

qint64 timeBareLoad(QWebEngineView &view, const QString &path)
{
    QEventLoop loop;
    bool ok = false;
    auto connection = QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool finished) {
        ok = finished;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    view.load(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    loop.exec();
    const qint64 ms = clock.elapsed();
    QObject::disconnect(connection);
    return ok ? ms : -1;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

qint64 timeViewerLoad(HtmlViewer &viewer, const QStringList &lines, const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    viewer.LoadLines(lines, folder);
    return clock.elapsed();
}

[[noreturn]] void reportAndEnd(const char *what, qint64 ms)
{
    std::printf("%s: %lld ms\n", what, ms);
    std::fflush(stdout);
    std::_Exit(ms < 0 ? 1 : 0);
}

int runBare(const QString &path)
{
    QWebEngineView view;
    view.resize(viewSize);
    view.show();
    reportAndEnd("bare view, file URL", timeBareLoad(view, path));
}

int runViewer(const QString &path)
{
    const QStringList lines = readLines(path);
    HtmlViewer viewer;
    viewer.resize(viewSize);
    viewer.show();
    const qint64 ms = timeViewerLoad(viewer, lines, QFileInfo(path).absolutePath());
    if (!viewer.plainText().endsWith(QLatin1String("The end.")))
        reportAndEnd("viewer: page not shown", -1);
    reportAndEnd("viewer, edited document", ms);
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

int runBoth(const QString &path, int runs)
{
    const QStringList lines = readLines(path);
    const QString folder = QFileInfo(path).absolutePath();
    QWebEngineView view;
    view.resize(viewSize);
    view.show();
    HtmlViewer viewer;
    viewer.resize(viewSize);
    viewer.show();
    timeBareLoad(view, path);
    timeViewerLoad(viewer, lines, folder);
    QList<qint64> bare, served;
    for (int run = 0; run < runs; ++run) {
        bare << timeBareLoad(view, path);
        served << timeViewerLoad(viewer, lines, folder);
        std::printf("run %d: bare %lld ms, viewer %lld ms\n", run + 1, bare.last(), served.last());
    }
    const qint64 b = median(bare), s = median(served);
    std::printf("median: bare %lld ms, viewer %lld ms, ratio %.2f\n", b, s, double(s) / double(b));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the viewer makes it at first use; set here so that the bare view has it too.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() >= 2) {
        const QString &mode = arguments.at(0);
        const QString &path = arguments.at(1);
        if (mode == QLatin1String("write"))
            return writePage(path);
        if (mode == QLatin1String("bare"))
            return runBare(path);
        if (mode == QLatin1String("viewer"))
            return runViewer(path);
        if (mode == QLatin1String("both"))
            return runBoth(path, arguments.size() > 2 ? arguments.at(2).toInt() : 5);
    }
    if (arguments.isEmpty()) {
        QTemporaryDir folder;
        if (!folder.isValid() || writePage(folder.path()) != 0)
            return 1;
        return runBoth(folder.filePath(QStringLiteral("big.htm")), 5);
    }
    std::fprintf(stderr, "usage: bench_bigpage write DIR | bare FILE | viewer FILE | both FILE [RUNS]\n");
    return 2;
}
