#pragma once

#include "TextFileFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kivo {

// What a recovery file holds: the unsaved text of one document and what is
// needed to make it that document again (its file, the form it is saved in),
// with the time it was written and the process that wrote it, so that a file
// left by a process that no longer runs can be told from a live one's.
struct RecoveryRecord {
    QString fileName;          // absolute; empty for an untitled document
    TextFileFormat format;
    QDateTime time;
    qint64 pid = 0;
    QString program;           // the writing program's executable
    QString text;

    bool operator==(const RecoveryRecord &) const = default;
};

// The file's form, version 1: a header of "key: value" lines after the line
// "KivoPro recovery 1", an empty line, then the text as UTF-8, unchanged.
// Names are percent-encoded, so that a line break in a name cannot end the
// header; the time is UTC with milliseconds.
QByteArray encodeRecovery(const RecoveryRecord &record);

// The record in `bytes`; std::nullopt when they are not a recovery file of a
// version this program knows. With `headerOnly`, `bytes` may be the file's
// beginning only and the text stays empty.
std::optional<RecoveryRecord> decodeRecovery(const QByteArray &bytes, bool headerOnly = false);

// "Recover unsaved changes to <file> from <time>?", the time in local time;
// an untitled document is named "Untitled".
QString recoveryQuestion(const RecoveryRecord &record);

} // namespace kivo
