#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace kivo {

// Writes all of `bytes` to `device`; false when any write comes back short
// or failed, so the caller can abandon the file instead of keeping a cut one.
bool writeFully(QIODevice &device, const QByteArray &bytes);

// Replaces the file at `path` with `bytes` in one step (QSaveFile): the new
// data is synced to the disk before it takes the old file's place, and on
// any failure the old file, if there was one, stays as it was. A symbolic
// link stays and its target is written; the permission bits are kept.
// `error` receives the system's reason.
//
// In a folder the user cannot write, where no temporary file can be made, a
// file the user may write is written in place instead (`wroteInPlace` says
// so): every write is still checked, but a failure then leaves the file cut.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                        bool *wroteInPlace = nullptr);

} // namespace kivo
