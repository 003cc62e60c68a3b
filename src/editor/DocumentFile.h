#pragma once

#include "TextFileFormat.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kivo {

class TextControl;

// A text file as read from disk.
struct TextFile {
    QString text;
    TextFileFormat format;
    QByteArray bytes;
};

// Reads a file for editing. Errors: "Cannot open file %s" (also, with the
// reason, for a file holding NUL bytes or a character the text document
// keeps for itself, U+2029, U+FDD0 or U+FDD1, which the text control cannot
// keep) and "Text exceeds memo capacity".
std::optional<TextFile> readTextFile(const QString &path, QString *error = nullptr);

// The lines of a file (CR LF, LF or CR); a file without text has none.
std::optional<QStringList> readFileLines(const QString &path, QString *error = nullptr);

// "Cannot open file %s" and "Cannot create file %s", with the system's
// reason ("Permission denied") on a second line when there is one.
QString cannotOpenMessage(const QString &path, const QString &reason = {});
QString cannotCreateMessage(const QString &path, const QString &reason = {});

// The document's tie to its file: the form it was read in, so that it is
// written back the same way, and the bytes it was read from, so that a
// document saved without an edit is written back byte for byte.
class DocumentFile {
public:
    // A new document: UTF-8 with CR LF.
    void reset();
    // A document whose text came from elsewhere (a recovery file): it is
    // written in `format` and has no bytes of its own to write back.
    void adopt(const TextFileFormat &format);

    bool LoadTextFile(TextControl &control, const QString &path, QString *error = nullptr);
    // Writes the control's text atomically; on failure the old file stays,
    // except in a folder the user cannot write, where the file is written in
    // place and a failure says that it may be incomplete.
    bool SaveTextFile(const TextControl &control, const QString &path, QString *error = nullptr);

    const TextFileFormat &format() const { return m_format; }
    // The bytes last read from or written to the file.
    const QByteArray &fileBytes() const { return m_loadedBytes; }

private:
    TextFileFormat m_format;
    QString m_loadedText;
    QByteArray m_loadedBytes;
};

} // namespace kivo
