#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kivo {

// Writes all of `bytes` to `device`; false when any write comes back short
// or failed, so the caller can abandon the file instead of keeping a cut one.
bool writeFully(QIODevice &device, const QByteArray &bytes);

// Replaces the file at `path` with `bytes` in one step (QSaveFile): on any
// failure the old file, if there was one, stays as it was. `error` receives
// the system's reason.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace kivo
