// A bare Qt Widgets program showing one QPlainTextEdit, to compare the
// editor's start-up with. KIVO_BENCH_EXIT set: ends once the window is shown.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QPlainTextEdit edit;
    edit.resize(600, 388);
    edit.show();
    if (qEnvironmentVariableIsSet("KIVO_BENCH_EXIT"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
