// A bare Qt Widgets program showing one QPlainTextEdit, to compare the
// editor's start-up with. A file named on the command line is read into the
// edit and its name put into the title, as the editor does at start-up.
// KIVO_BENCH_EXIT set: ends once the window is shown, the way the editor's
// benchmark modes end (queued work done, no tear-down).
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.resize(600, 388);
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty()) {
        QFile file(arguments.first());
        if (file.open(QIODevice::ReadOnly))
            edit.setPlainText(QString::fromUtf8(file.readAll()));
        edit.setWindowTitle(QStringLiteral("bare - ") + QFileInfo(file).absoluteFilePath());
    }
    edit.show();
    if (qEnvironmentVariableIsSet("KIVO_BENCH_EXIT")) {
        QTimer::singleShot(0, &app, [&edit] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::printf("window shown: %s\n", qPrintable(edit.windowTitle()));
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    return app.exec();
}
