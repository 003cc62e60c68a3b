#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kivo {

QString programFolder()
{
    const QString home = qEnvironmentVariable("KIVO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());

    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty()) {
        if (QFileInfo::exists(exeDir + QLatin1String("/KIVO.INI")) || QFileInfo(exeDir).isWritable())
            return exeDir;
    }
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
