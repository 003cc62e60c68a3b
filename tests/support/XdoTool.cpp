#include "XdoTool.h"

#include <QProcess>
#include <QStandardPaths>

namespace kivo::test {

bool xdotool(const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (program.isEmpty())
        qWarning("xdotool is not installed (scripts/install-deps.sh)");
    return !program.isEmpty() && QProcess::execute(program, arguments) == 0;
}

} // namespace kivo::test
