/*
 * Triples the quotes inside the path before adding the outer pair.
 */
#include "ProgramCommand.h"

namespace kivo {

QString quotedProgram(const QString &path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace kivo
