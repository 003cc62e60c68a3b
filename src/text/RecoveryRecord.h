#pragma once

#include "TextCapacity.h"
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
    // The SHA-256 of the file's contents that the text was made from (as
    // opened or last saved); empty when unknown or untitled.
    QByteArray fileSha256;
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
// version this program knows, or when the file it names is no absolute,
// clean name (see isCleanRecoveryName). With `headerOnly`, `bytes` may be the
// file's beginning only and the text stays empty.
std::optional<RecoveryRecord> decodeRecovery(const QByteArray &bytes, bool headerOnly = false);

// Whether `name` may be the file a recovered text is saved to: empty
// (untitled), or absolute and clean ("." and ".." resolved, no doubled
// "/"), with no control character, line or paragraph separator, nor a
// character that changes the direction text is shown in (which could make a
// name look like another in the question).
bool isCleanRecoveryName(const QString &name);

// The most bytes a recovery file's header takes.
inline constexpr qint64 RecoveryHeaderLimit = 64 * 1024;
// The largest recovery file the text control can have written: the header
// and at most four bytes of UTF-8 for each character it holds.
inline constexpr qint64 RecoveryFileLimit = RecoveryHeaderLimit + 4 * qint64(TextCapacity);

// "Recover unsaved changes to <file> from <time>?", the time in local time;
// an untitled document is named "Untitled".
QString recoveryQuestion(const RecoveryRecord &record);

} // namespace kivo
