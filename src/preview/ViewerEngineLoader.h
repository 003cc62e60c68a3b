#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

class ViewerEngineFactory;

// The places the engine plug-in is looked for, in order: the file named by
// $KIVO_VIEWER_ENGINE alone when that is set; else next to the executable
// (the build folder's layout), then in the installed library folder relative
// to the executable (<prefix>/lib/kivopro/ beside <prefix>/bin/), then, for
// a program inside the build folder only, where the build put it.
QStringList viewerEngineCandidates();

// The same places for an executable in `executableFolder` and `chosen` as
// the value of $KIVO_VIEWER_ENGINE.
QStringList viewerEngineCandidatesFor(const QString &executableFolder, const QString &chosen);

// The engine plug-in, loaded at the first call; later calls give the same
// answer. nullptr when no candidate loads, with the reason in `error`.
ViewerEngineFactory *viewerEngineFactory(QString *error = nullptr);

} // namespace kivo
