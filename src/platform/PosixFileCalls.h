#pragma once

// Small helpers of the files written through POSIX calls (AtomicFile's
// write in place, PrivateFiles' records). Unix only.

#include <QByteArray>
#include <QString>

namespace kivo::posix {

// The path as the system's calls take it.
QByteArray nativePath(const QString &path);

// The system's text for an error number.
QString reasonOf(int code);

// Writes all of `bytes` to `fd` from its offset 0, again after an
// interrupted call; false on an error or a write that makes no progress.
bool writeAllFromStart(int fd, const QByteArray &bytes);

} // namespace kivo::posix
