// Check Page on a 60 KB page full of links and pictures, against the tidy
// program checking the same file:
//   bench_pagecheck write DIR   writes DIR/page.htm (60 KB) and the files
//                               half of its links name
//   bench_pagecheck FILE [RUNS] checks FILE RUNS times (9) and prints the
//                               medians
//   bench_pagecheck             both, in a temporary folder
// A check is timed from the command until the panel has painted its rows:
// the check on its worker thread and the listing. Apart from that, the
// check alone (checkPage) and the listing alone (showFindings up to the
// paint). "tidy -q -e FILE" is run as a process and timed the same number of
// times (the program must be on PATH: apt-get install tidy).
#include "HtmlEdit.h"
#include "PageCheck.h"
#include "PageCheckCommands.h"
#include "PageCheckPanel.h"
#include "TextControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace kivo;

namespace {

QByteArray makePage()
{
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>Links</title></head><body>\n"
                      "<h1>Links and pictures</h1>\n<table>\n";
    for (int row = 0; page.size() < 60 * 1024 - 100; ++row) {
        // Even rows name files that exist, odd rows files that do not; every
        // picture lacks its ALT text, and every fifth has the wrong size.
        const QByteArray n = QByteArray::number(row);
        page += "<tr><td><a href=\"doc" + n + ".htm#part\">Item " + n + "</a></td><td><img src=\"pic.png\""
                + (row % 5 == 0 ? " width=\"20\"" : "") + "></td></tr>\n";
    }
    return page + "</table>\n</body></html>\n";
}

int writePage(const QString &folder)
{
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    const QByteArray page = makePage();
    QFile file(dir.filePath(QStringLiteral("page.htm")));
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return 1;
    for (int row = 0; row < 2000; row += 2) {
        QFile doc(dir.filePath(QStringLiteral("doc%1.htm").arg(row)));
        if (!doc.open(QIODevice::WriteOnly))
            return 1;
    }
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture.save(dir.filePath(QStringLiteral("pic.png"))) ? 0 : 1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Counts the paints of a widget once `done` holds.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::function<bool()> done) : m_done(std::move(done)) {}
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_done())
            ++paints;
        return false;
    }

private:
    std::function<bool()> m_done;
};

// Milliseconds from `start()` until `done` holds and `widget` has painted
// after that.
double msUntilPainted(QWidget *widget, const std::function<void()> &start,
                      const std::function<bool()> &done = [] { return true; })
{
    PaintCounter counter(done);
    widget->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    start();
    while (counter.paints == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = clock.nsecsElapsed() / 1e6;
    widget->removeEventFilter(&counter);
    return ms;
}

double msOfTidy(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QProcess tidy;
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), path});
    if (!tidy.waitForFinished(30000))
        qFatal("tidy did not run");
    return clock.nsecsElapsed() / 1e6;
}

int runChecks(const QString &path, int runs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.readAll());
    HtmlEdit edit;
    TextControl control(&edit);
    if (!control.setText(text))
        return 1;
    PageCheckPanel panel;
    panel.resize(900, 300);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 1;
    PageCheckCommands commands(control, panel, {[&] { return path; }, [] {}});
    QWidget *rows = panel.LV_Findings->viewport();
    QSignalSpy checked(&commands, &PageCheckCommands::checked);

    QList<double> whole, check, listing, tidy;
    PageFindings findings;
    for (int run = 0; run <= runs; ++run) {
        panel.showFindings({}, QString());
        QCoreApplication::processEvents();
        const int before = int(checked.size());
        const double ms = msUntilPainted(rows, [&] { commands.Check_PageClick(); },
                                         [&] { return checked.size() > before; });
        QElapsedTimer clock;
        clock.start();
        findings = checkPage(text, QFileInfo(path).absolutePath());
        const double checkMs = clock.nsecsElapsed() / 1e6;
        panel.showFindings({}, QString());
        QCoreApplication::processEvents();
        const double listMs = msUntilPainted(rows, [&] { panel.showFindings(findings, QString()); });
        const double tidyMs = msOfTidy(path);
        if (run == 0)
            continue;   // the warm-up
        whole << ms;
        check << checkMs;
        listing << listMs;
        tidy << tidyMs;
    }
    std::printf("%lld findings; medians of %d runs: Check Page %.1f ms (check %.1f ms, listing %.1f ms); "
                "tidy program %.1f ms; ratio %.2f\n",
                qlonglong(findings.size()), runs, median(whole), median(check), median(listing),
                median(tidy), median(whole) / median(tidy));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("write"))
        return writePage(arguments.at(1));
    if (!arguments.isEmpty())
        return runChecks(arguments.at(0), arguments.value(1, QStringLiteral("9")).toInt());
    QTemporaryDir folder;
    if (!folder.isValid() || writePage(folder.path()) != 0)
        return 1;
    return runChecks(folder.filePath(QStringLiteral("page.htm")), 9);
}
