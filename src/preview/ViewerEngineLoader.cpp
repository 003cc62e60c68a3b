#include "ViewerEngineLoader.h"

#include "GlShareContext.h"
#include "ViewerEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kivo {

namespace {

// The engine refuses to start as root with its sandbox on, and then ends the
// whole process, unsaved text and all. As root it can run only without the
// sandbox, so turn it off before the engine exists; other users keep it.
void allowEngineToStartAsRoot()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

struct LoadResult {
    ViewerEngineFactory *factory = nullptr;
    QString error;
};

ViewerEngineFactory *loadFrom(const QString &path, QStringList &errors)
{
    if (!QFileInfo::exists(path)) {
        errors.append(QStringLiteral("%1: no such file").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    // The loader is left alive on purpose: the plug-in stays loaded for
    // the rest of the run.
    auto *loader = new QPluginLoader(path, QCoreApplication::instance());
    auto *factory = qobject_cast<ViewerEngineFactory *>(loader->instance());
    if (!factory) {
        errors.append(loader->instance() ? QStringLiteral("%1: not a viewer engine").arg(path)
                                         : loader->errorString());
        delete loader;
    }
    return factory;
}

LoadResult load()
{
    allowEngineToStartAsRoot();
    prepareGlShareContext();
    LoadResult result;
    QStringList errors;
    for (const QString &path : viewerEngineCandidates()) {
        result.factory = loadFrom(path, errors);
        if (result.factory)
            return result;
    }
    result.error = errors.join(QLatin1Char('\n'));
    return result;
}

} // namespace

QStringList viewerEngineCandidates()
{
    return viewerEngineCandidatesFor(QCoreApplication::applicationDirPath(),
                                     qEnvironmentVariable("KIVO_VIEWER_ENGINE"));
}

QStringList viewerEngineCandidatesFor(const QString &executableFolder, const QString &chosen)
{
    if (!chosen.isEmpty())
        return {chosen};
    const QString fileName = QStringLiteral(KIVO_VIEWER_ENGINE_FILE_NAME);
    const QDir folder(executableFolder);
    QStringList candidates{folder.filePath(fileName),
                           QDir::cleanPath(folder.filePath(QStringLiteral(KIVO_VIEWER_ENGINE_INSTALL_FOLDER)
                                                           + QLatin1Char('/') + fileName))};
    // An installed program never takes the build's copy: it may be newer or
    // older than the program, and the build folder may be gone.
    const QString buildTree = QStringLiteral(KIVO_BUILD_TREE) + QLatin1Char('/');
    if ((QDir::cleanPath(executableFolder) + QLatin1Char('/')).startsWith(buildTree))
        candidates.append(QStringLiteral(KIVO_VIEWER_ENGINE_BUILD_PATH));
    candidates.removeDuplicates();
    return candidates;
}

ViewerEngineFactory *viewerEngineFactory(QString *error)
{
    static const LoadResult result = load();
    if (error)
        *error = result.error;
    return result.factory;
}

} // namespace kivo
