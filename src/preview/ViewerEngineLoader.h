#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

class ViewerEngineFactory;

// The places the engine plug-in is looked for, in order: the file named by
// $KIVO_VIEWER_ENGINE alone when that is set; else next to the executable,
// then where the build put it.
QStringList viewerEngineCandidates();

// The engine plug-in, loaded at the first call; later calls give the same
// answer. nullptr when no candidate loads, with the reason in `error`.
ViewerEngineFactory *viewerEngineFactory(QString *error = nullptr);

} // namespace kivo
