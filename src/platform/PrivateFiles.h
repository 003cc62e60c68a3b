#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kivo {

// Files that belong to the user alone (the recovery files hold unsaved text
// and name a file to write): a folder that is the user's own and closed to
// everyone else, files only the user may read, and no symbolic link ever
// followed, whoever planted it.

enum class FolderState {
    Missing,   // nothing at that name
    Private,   // a real folder of the user's, 0700 (made so when it was more open)
    Refused,   // a symbolic link, not a folder, or another user's
};

// How `folder` stands; a folder of the user's that others could enter or
// write is closed to them first.
FolderState privateFolderState(const QString &folder);

// Makes `folder` (and the folders above it) when missing, closed to others;
// false, with a message, when it is missing and cannot be made or is refused.
bool makePrivateFolder(const QString &folder, QString *error = nullptr);

// The bytes of the regular file `path`, at most `limit` of them from its
// start; std::nullopt when it cannot be read, is a symbolic link, no
// regular file or another user's, or holds more than `largest` bytes.
std::optional<QByteArray> readPrivateFile(const QString &path, qint64 limit, qint64 largest);

// Writes `bytes` to a new file beside `path` that only the user may read
// (0600), syncs it and renames it to `path`: a symbolic link at `path` is
// replaced, never followed. On failure nothing is left behind.
bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Whether `path` is a regular file itself, not a symbolic link to one.
bool isPlainFile(const QString &path);

// Moves the plain file `from` to `path`, replacing what is there (a link
// included, which is not followed); false when `from` is no plain file or
// cannot be moved.
bool movePlainFile(const QString &from, const QString &path);

} // namespace kivo
