/*
 * Reads text files into the text control and writes them back, remembering what is needed to make
 * an unedited save exact. readTextFile turns away files the editor cannot hold, and both
 * LoadTextFile and readFileLines go through it. A successful load or save leaves the remembered
 * text and bytes matching each other; SaveTextFile relies on that pair to choose between the old
 * bytes and a fresh encoding.
 */
#include "DocumentFile.h"

#include "AtomicFile.h"
#include "ErrorOut.h"
#include "ProfileFile.h"
#include "TextControl.h"

#include <QFile>

namespace kivo {

QString cannotOpenMessage(const QString &path, const QString &reason)
{
    return withReason(QStringLiteral("Cannot open file %1").arg(path), reason);
}

QString cannotCreateMessage(const QString &path, const QString &reason)
{
    return withReason(QStringLiteral("Cannot create file %1").arg(path), reason);
}

namespace {

// The text document takes U+2029 for its block separator and U+FDD0 and
// U+FDD1 for its frame marks: such a character would come back as a line
// break, so a file holding one cannot be edited without changing it.
std::optional<QChar> characterTheEditorCannotHold(const QString &text)
{
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            return c;
    }
    return std::nullopt;
}

QString encodingName(const TextFileFormat &format)
{
    // Byte order is left out, as the name only serves an error message.
    switch (format.encoding) {
    case TextFileFormat::Encoding::Utf16LE:
    case TextFileFormat::Encoding::Utf16BE:
        return QStringLiteral("UTF-16");
    case TextFileFormat::Encoding::Utf32LE:
    case TextFileFormat::Encoding::Utf32BE:
        return QStringLiteral("UTF-32");
    case TextFileFormat::Encoding::Utf8:
    case TextFileFormat::Encoding::Windows1252:
        break;
    }
    return QStringLiteral("UTF-8");
}

} // namespace

std::optional<TextFile> readTextFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, cannotOpenMessage(path, file.errorString()));
        return std::nullopt;
    }
    TextFile result;
    result.bytes = file.readAll();
    // readAll() returns what it got before a failure, so without this test a half-read file would
    // be opened, and later saved, as if it were whole.
    if (file.error() != QFileDevice::NoError) {
        setError(error, cannotOpenMessage(path, file.errorString()));
        return std::nullopt;
    }
    // Measured in bytes before decoding, at four bytes for each unit of capacity; 4LL makes the
    // multiplication 64-bit.
    if (result.bytes.size() > TextControl::MemoCapacity * 4LL) {
        setError(error, TextControl::CapacityMessage);
        return std::nullopt;
    }
    result.format = TextFileFormat::detect(result.bytes);
    // UTF-16 and UTF-32 text is full of NUL bytes; any other file holding
    // one is not a text file.
    if (!result.format.isWide() && result.bytes.contains('\0')) {
        setError(error, cannotOpenMessage(path)
                            + QStringLiteral(": it contains NUL bytes and is not a text file"));
        return std::nullopt;
    }
    bool valid = true;
    result.text = result.format.decode(result.bytes, &valid);
    if (!valid) {
        setError(error, cannotOpenMessage(path)
                            + QStringLiteral(": it begins with a %1 byte-order mark but is not"
                                             " valid %1 text").arg(encodingName(result.format)));
        return std::nullopt;
    }
    // The byte test above passes over the wide encodings, so a real NUL in UTF-16 or UTF-32 text
    // shows only here, once decoded.
    if (result.text.contains(QChar(0))) {
        setError(error, cannotOpenMessage(path)
                            + QStringLiteral(": it contains NUL characters and is not a text file"));
        return std::nullopt;
    }
    if (const std::optional<QChar> odd = characterTheEditorCannotHold(result.text)) {
        const QString code = QString::number(odd->unicode(), 16).toUpper();
        setError(error, cannotOpenMessage(path)
                            + QStringLiteral(": it contains the character U+%1, which the editor"
                                             " cannot hold").arg(code));
        return std::nullopt;
    }
    return result;
}

std::optional<QStringList> readFileLines(const QString &path, QString *error)
{
    const std::optional<TextFile> file = readTextFile(path, error);
    if (!file)
        return std::nullopt;
    // Just one empty line is dropped below: a text ending in two breaks keeps an empty last line.
    QStringList lines = splitLines(file->text);
    // The break behind the last line ends it; it does not start another.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void DocumentFile::reset()
{
    m_format = TextFileFormat();
    m_loadedText.clear();
    m_loadedBytes.clear();
}

void DocumentFile::adopt(const TextFileFormat &format)
{
    // Dropping the remembered bytes makes the next SaveTextFile encode the text instead of writing
    // back an earlier file.
    reset();
    m_format = format;
}

bool DocumentFile::LoadTextFile(TextControl &control, const QString &path, QString *error)
{
    std::optional<TextFile> file = readTextFile(path, error);
    // The members are set only after both the read and setText() succeed, so a failed load leaves
    // the previous format and bytes in force.
    if (!file || !control.setText(file->text, error))
        return false;
    m_format = file->format;
    // Taken from the control and not from the file, because SaveTextFile compares it with
    // rawText() and both sides must have the same form.
    m_loadedText = control.rawText();
    m_loadedBytes = std::move(file->bytes);
    return true;
}

bool DocumentFile::SaveTextFile(const TextControl &control, const QString &path, QString *error)
{
    const QString text = control.rawText();
    // Unchanged text goes out as the remembered bytes, which keeps whatever a fresh encoding might
    // alter, such as mixed line breaks. Edited text, or text with no remembered bytes, is encoded
    // in m_format.
    const QByteArray bytes = text == m_loadedText && !m_loadedBytes.isEmpty()
        ? m_loadedBytes
        : m_format.encodeParagraphs(text);
    QString reason;
    bool inPlace = false;
    if (!saveFileAtomically(path, bytes, &reason, &inPlace)) {
        const QString inPlaceNote = inPlace
            ? QStringLiteral(": the folder cannot be written, so the file was written in place"
                             " and may now be incomplete")
            : QString();
        setError(error,
                 withReason(QStringLiteral("Cannot create file %1").arg(path) + inPlaceNote, reason));
        return false;
    }
    // Reached only after a complete write, so a failed save never passes for the file's known
    // contents.
    m_loadedText = text;
    m_loadedBytes = bytes;
    return true;
}

} // namespace kivo
