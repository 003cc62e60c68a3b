#pragma once

#include <QString>

namespace kivo {

// A program's path as the first word of a command line that the runner
// splits as QProcess::splitCommand does: in double quotes, so that its blanks
// do not split it, with each double quote in it written as three, the form
// splitCommand reads as one literal quote.
QString quotedProgram(const QString &path);

} // namespace kivo
