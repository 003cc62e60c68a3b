/*
 * Runs the xdotool program as a child process and waits for it, giving back either its success or
 * its printed text.
 */
#include "XdoTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace kivo::test {

bool xdotool(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (program.isEmpty())
        qWarning("xdotool is not installed (scripts/install-deps.sh)");
    // execute() returns a negative number when the program cannot start or crashes, so both count
    // as failure.
    return !program.isEmpty() && QProcess::execute(program, arguments) == 0;
}

QString xdotoolOutput(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList visibleWindowsOf(qint64 pid)
{
    // No output, as after a failure, gives an empty list.
    return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(pid)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace kivo::test
