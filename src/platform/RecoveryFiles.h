#pragma once

#include "RecoveryRecord.h"

#include <QList>
#include <QString>
#include <optional>

namespace kivo {

// The folder of the recovery files: $XDG_STATE_HOME/kivopro/recovery, with
// ~/.local/state for a missing or relative $XDG_STATE_HOME.
QString recoveryFolder();

// A new file name in `folder` for this process's document: the process id
// and a random part, so that no two documents, nor a file left by an earlier
// process with the same id, share it.
QString newRecoveryPath(const QString &folder);

// Writes the record into a folder only the user may enter (made when
// missing; refused when it is a symbolic link or another user's) as a new
// file only the user may read, renamed into place: never in place, never
// through a symbolic link.
bool writeRecoveryFile(const QString &path, const RecoveryRecord &record, QString *error = nullptr);
// Moves a recovery file to `path` (its folder made as above), replacing
// any file there; false when it could not be moved or is a symbolic link.
bool moveRecoveryFile(const QString &from, const QString &path);
// The record at `path`; std::nullopt when its folder is not private, the
// file is a symbolic link, larger than the text control's text can make
// (RecoveryFileLimit: nothing beyond that is read) or no valid record.
std::optional<RecoveryRecord> readRecoveryFile(const QString &path, bool headerOnly = false);

// Whether the process `pid` still runs `program`: a process id taken over
// by another program, or a process that has ended and not been reaped, does
// not count. This process counts as running.
bool isRecoveryWriterRunning(qint64 pid, const QString &program);

struct AbandonedRecovery {
    QString path;
    RecoveryRecord record;   // the header; the text is read when it is taken
};

// The recovery files in `folder` whose writers no longer run, newest first;
// none when the folder is not private (see readRecoveryFile for the files
// refused). Only the folder's listing is read when it holds no recovery file.
QList<AbandonedRecovery> abandonedRecoveries(const QString &folder);

// Removes the temporary files of recovery writes cut short (a process ended
// during a write) whose writers no longer run; gives how many went.
int removeAbandonedPartialWrites(const QString &folder);

} // namespace kivo
