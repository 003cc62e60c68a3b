#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace kivo {

// Writes all of `bytes` to `device`; false when any write comes back short
// or failed, so the caller can abandon the file instead of keeping a cut one.
bool writeFully(QIODevice &device, const QByteArray &bytes);

// What a save does in a folder that takes no temporary file.
enum class InPlaceWrite {
    Allowed,  // write the file itself when the user may (a document that could not be saved otherwise)
    Refused,  // fail: the caller has another place to write, or the file must never be left cut
};

// Replaces the file at `path` with `bytes` in one step (QSaveFile): the new
// data is synced to the disk before it takes the old file's place, and on
// any failure the old file, if there was one, stays as it was. A symbolic
// link stays and its target is written; the permission bits are kept.
// `error` receives the system's reason.
//
// In a folder the user cannot write, where no temporary file can be made, a
// file the user may write is written in place instead. The room for the new
// contents is reserved first: when the disk is full the file is not touched
// and the reason says so. Otherwise `wroteInPlace` says the file was changed:
// every write is still checked, but a failure then may leave the file cut.
// With InPlaceWrite::Refused such a save fails and the file stays as it was.
bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                        bool *wroteInPlace = nullptr, InPlaceWrite inPlace = InPlaceWrite::Allowed);

// Every line followed by CR LF, encoded as UTF-8: the form of the files the
// program itself defines (the settings file, the tag-free export, ...).
QByteArray crLfLineBytes(const QStringList &lines);

// Writes the lines as crLfLineBytes() gives them; false when the device did
// not take all of it.
bool writeCrLfLines(QIODevice &device, const QStringList &lines);

// Replaces the file at `path` with the lines as crLfLineBytes() gives them,
// as saveFileAtomically() does, never in place: on any failure the old file,
// if there was one, stays as it was.
bool saveCrLfLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace kivo
