/*
 * Splits a command, locates its program and starts it detached. startProgram() shows nothing
 * itself: its outcome goes to reportStartFailure(), which picks the error box, and RunProgram()
 * chains the two.
 */
#include "RunProgram.h"

#include "Prompts.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kivo {

namespace {

// The file to start for `program`, empty when there is none.
QString locateProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    // Only existence is tested here; whether the file can be executed is left to the start itself.
    if (program.contains(QLatin1Char('/')))
        return QFileInfo::exists(program) ? program : QString();
    return QStandardPaths::findExecutable(program);
}

} // namespace

StartOutcome startProgram(const QString &command, const QString &argument)
{
    QStringList arguments = QProcess::splitCommand(command);
    const QString program = locateProgram(arguments.isEmpty() ? QString() : arguments.takeFirst());
    if (program.isEmpty())
        return StartOutcome::NotFound;
    // Added after the split, so its blanks survive: "edit -r" with "my file.txt" passes two
    // arguments, "-r" and "my file.txt".
    if (!argument.isEmpty())
        arguments.append(argument);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    return process.startDetached() ? StartOutcome::Started : StartOutcome::Failed;
}

QString programNotFoundMessage(const QString &program)
{
    return program + QLatin1String(" not found");
}

void reportStartFailure(Prompts &prompts, StartOutcome outcome, const QString &program)
{
    switch (outcome) {
    case StartOutcome::Started:
        break;
    case StartOutcome::NotFound:
        showError(prompts, programNotFoundMessage(program));
        break;
    case StartOutcome::Failed:
        showError(prompts, QStringLiteral("Cannot execute, system error"));
        break;
    }
}

void RunProgram(Prompts &prompts, const QString &command, const QString &argument)
{
    // The message names the whole command, parameters included: "edit -r not found".
    reportStartFailure(prompts, startProgram(command, argument), command);
}

} // namespace kivo
