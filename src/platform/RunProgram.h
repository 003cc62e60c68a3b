#pragma once

#include <QString>

namespace kivo {

class Prompts;

enum class StartOutcome { Started, NotFound, Failed };

// Starts an outside program and returns at once, never through a shell.
// `command` is a program name or path, possibly followed by its own
// parameters (split as QProcess::splitCommand does: blanks separate,
// double quotes group); a non-empty `argument` is passed as one more
// argument exactly as it is, whatever blanks or quotes it holds. A program
// named without a "/" is looked for on PATH; one that is not there, or a
// path naming no file, is NotFound.
StartOutcome startProgram(const QString &command, const QString &argument);

// startProgram(), reporting a failure in an error box: "<command> not found"
// or "Cannot execute, system error".
void RunProgram(Prompts &prompts, const QString &command, const QString &argument);

// "<program> not found", with the program named as the user gave it.
QString programNotFoundMessage(const QString &program);

// The error box for a start that did not succeed: programNotFoundMessage()
// for NotFound, "Cannot execute, system error" for Failed; none for Started.
void reportStartFailure(Prompts &prompts, StartOutcome outcome, const QString &program);

} // namespace kivo
