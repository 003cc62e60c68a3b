// Typing into the editor after the preview has been shown once, against a
// bare QPlainTextEdit typing the same, on the platform the program runs on
// (xcb: run under an X server). Usage:
//   bench_typing main [characters]          the program's main window
//   bench_typing bare WIDTHxHEIGHT [chars]  a bare edit of that size
// Both load the same 60 KB page and type `characters` (1,000) in its middle,
// one key at a time with every repaint done. Prints the CPU seconds of the
// typing alone: this process and every process it started (the web
// engine's among them), from the system's accounting.
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "QtPrompts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace kivo;

namespace {

QString page60k()
{
    QString html = QStringLiteral("<HTML><HEAD><TITLE>Typing</TITLE></HEAD><BODY>\r\n");
    for (int i = 0; html.size() < 60 * 1024; ++i)
        html += QStringLiteral("<P>Paragraph %1: <B>bold words</B>, <I>italic words</I> and a "
                               "<A HREF=\"page%1.htm\">link</A> in a line of ordinary text.</P>\r\n")
                    .arg(i);
    return html + QStringLiteral("<P>the end marker</P></BODY></HTML>\r\n");
}

// CPU seconds of `pid` from /proc (all its threads), or 0 once it is gone.
double procCpuSeconds(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// This process (getrusage) and its descendants (from /proc).
double treeCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec
        + usage.ru_stime.tv_usec / 1e6;
    QMultiMap<QString, QString> children;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = file.readAll();
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        children.insert(QString::fromLatin1(fields.value(1)), pid);
    }
    QStringList pending = children.values(QString::number(getpid()));
    while (!pending.isEmpty()) {
        const QString pid = pending.takeLast();
        seconds += procCpuSeconds(pid);
        pending += children.values(pid);
    }
    return seconds;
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

void typeInto(QPlainTextEdit *edit, int characters)
{
    static const char letters[] = "the quick brown fox jumps over a lazy dog ";
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(cursor);
    QTest::qWait(300);

    QElapsedTimer wall;
    wall.start();
    const double before = treeCpuSeconds();
    for (int i = 0; i < characters; ++i) {
        QTest::keyClick(edit, letters[i % (sizeof letters - 1)]);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const double cpu = treeCpuSeconds() - before;
    std::printf("typed %d characters: cpu %.3f s, wall %.3f s, edit %dx%d\n", characters, cpu,
                wall.elapsed() / 1000.0, edit->width(), edit->height());
    std::fflush(stdout);
}

int runMain(int characters)
{
    QtPrompts prompts;
    TFM_MainForm::Options options;
    options.showAbout = [](QWidget *) {};
    TFM_MainForm window(prompts, options);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !waitFor([&] { return window.StartupDone(); }, 20000))
        return 1;
    window.HTML_WINDOW->setPlainText(page60k());
    window.TabSet1->setCurrentIndex(1);
    if (!waitFor([&] { return window.ViewPage->plainText().contains(QStringLiteral("end marker")); }, 60000))
        return 1;
    QTest::qWait(1000);   // the page painted
    window.TabSet1->setCurrentIndex(0);
    typeInto(window.HTML_WINDOW, characters);
    return 0;
}

int runBare(const QSize &size, int characters)
{
    QPlainTextEdit edit;
    edit.resize(size);
    edit.setPlainText(page60k());
    edit.show();
    if (!QTest::qWaitForWindowExposed(&edit))
        return 1;
    typeInto(&edit, characters);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("KIVO_HOME", home.path().toUtf8());
    const QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.value(0);
    int status = 2;
    if (mode == QLatin1String("main")) {
        status = runMain(arguments.value(1, QStringLiteral("1000")).toInt());
    } else if (mode == QLatin1String("bare")) {
        const QStringList size = arguments.value(1).split(QLatin1Char('x'));
        status = runBare(QSize(size.value(0).toInt(), size.value(1).toInt()),
                         arguments.value(2, QStringLiteral("1000")).toInt());
    } else {
        std::fprintf(stderr, "usage: bench_typing main [characters] | bare WIDTHxHEIGHT [characters]\n");
    }
    std::fflush(stdout);
    std::_Exit(status);
}
