#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace kivo {

// The lines without markup, one result line per line. The in-tag state runs
// on from line to line, so a tag spanning lines is removed as a whole.
QStringList stripTagsFromLines(const QStringList &lines);

// Writes every line followed by CR LF, encoded as UTF-8. False when the
// device took fewer bytes than it was given.
bool writeCrLfLines(QIODevice &device, const QStringList &lines);

// Replaces the file at `path` with the lines, atomically: on any failure the
// old file, if there was one, stays as it was. False on failure, with the
// system's reason in `error`.
bool saveCrLfLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace kivo
