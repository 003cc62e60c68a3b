#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kivo {

QString programFolder()
{
    return programFolderFor(QCoreApplication::applicationDirPath());
}

QString programFolderFor(const QString &executableFolder)
{
    const QString home = qEnvironmentVariable("KIVO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());

    // A portable install keeps its settings beside the program. A folder that
    // is merely writable is not one: a build folder is, and cleaning it would
    // delete the user's files.
    if (!executableFolder.isEmpty()
        && QFileInfo::exists(executableFolder + QLatin1String("/KIVO.INI")))
        return executableFolder;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/kivopro");
}

QString programFile(const QString &fileName)
{
    return programFolder() + QLatin1Char('/') + fileName;
}

bool makeProgramFolder()
{
    return QDir().mkpath(programFolder());
}

} // namespace kivo
