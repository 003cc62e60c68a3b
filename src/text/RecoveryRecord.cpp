/*
 * Turns a recovery record into bytes and back, and words the question put to the user. Encoding
 * writes the signature line, the header lines and an empty line, then the text, which runs to the
 * end. Decoding goes the same way in reverse: it checks the signature, finds the empty line,
 * gathers the header into a map and builds the record from that. A bad process number, time or
 * file name gives no record. The small helpers come in pairs, one for each direction, and must
 * agree on every spelling.
 */
#include "RecoveryRecord.h"

#include <QDir>
#include <QList>
#include <QMap>

#include <algorithm>
#include <utility>

namespace kivo {

namespace {

const QByteArray Signature = "KivoPro recovery 1";

using Encoding = TextFileFormat::Encoding;

// Both directions use this table, so a spelling changed here no longer matches files already
// written.
const std::pair<Encoding, const char *> EncodingNames[] = {
    {Encoding::Utf8, "utf-8"},         {Encoding::Windows1252, "windows-1252"},
    {Encoding::Utf16LE, "utf-16le"},   {Encoding::Utf16BE, "utf-16be"},
    {Encoding::Utf32LE, "utf-32le"},   {Encoding::Utf32BE, "utf-32be"},
};

QByteArray encodingName(const TextFileFormat &format)
{
    for (const auto &[encoding, name] : EncodingNames) {
        if (encoding == format.encoding)
            return name;
    }
    return "utf-8";
}

QByteArray lineBreakName(TextFileFormat::LineBreak lineBreak)
{
    switch (lineBreak) {
    case TextFileFormat::LineBreak::Lf:
        return "lf";
    case TextFileFormat::LineBreak::Cr:
        return "cr";
    case TextFileFormat::LineBreak::CrLf:
        break;
    }
    return "crlf";
}

// An encoding this program does not know is read as UTF-8: the text is kept
// whatever the form it will be saved in.
TextFileFormat formatOf(const QMap<QByteArray, QByteArray> &header)
{
    TextFileFormat format;
    for (const auto &[encoding, name] : EncodingNames) {
        if (header.value("encoding") == name)
            format.encoding = encoding;
    }
    const QByteArray lineBreak = header.value("line-break");
    if (lineBreak == "lf")
        format.lineBreak = TextFileFormat::LineBreak::Lf;
    else if (lineBreak == "cr")
        format.lineBreak = TextFileFormat::LineBreak::Cr;
    // A missing or unknown value counts as no byte order mark.
    format.utf8Bom = header.value("bom") == "yes";
    return format;
}

QByteArray headerLine(const char *key, const QByteArray &value)
{
    return QByteArray(key) + ": " + value + '\n';
}

// Slashes stay readable while "%" itself is encoded, so decoding is exact: "/tmp/a b%" becomes
// "/tmp/a%20b%25".
QByteArray encodedName(const QString &name)
{
    return name.toUtf8().toPercentEncoding("/");
}

// The characters that embed, override or isolate a direction, and the
// direction marks.
bool isDirectionFormat(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
        || (u >= 0x2066 && u <= 0x2069);
}

QString decodedName(const QByteArray &value)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

} // namespace

QByteArray encodeRecovery(const RecoveryRecord &record)
{
    QByteArray bytes = Signature + '\n';
    bytes += headerLine("file", encodedName(record.fileName));
    // Without this line decoding finds an empty value, which gives back an empty hash.
    if (!record.fileSha256.isEmpty())
        bytes += headerLine("file-sha256", record.fileSha256.toHex());
    bytes += headerLine("encoding", encodingName(record.format));
    bytes += headerLine("bom", record.format.utf8Bom ? "yes" : "no");
    bytes += headerLine("line-break", lineBreakName(record.format.lineBreak));
    // Converted to UTC first, so 14:05:09.250 at two hours ahead is written as 12:05:09.250Z.
    bytes += headerLine("time", record.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    bytes += headerLine("pid", QByteArray::number(record.pid));
    bytes += headerLine("program", encodedName(record.program));
    bytes += '\n';
    return bytes + record.text.toUtf8();
}

std::optional<RecoveryRecord> decodeRecovery(const QByteArray &bytes, bool headerOnly)
{
    // The line break is part of the match, so a first line ending in "recovery 10" is not taken
    // for version 1.
    if (!bytes.startsWith(Signature + '\n'))
        return std::nullopt;
    // The first empty line ends the header; later ones belong to the text.
    const qsizetype end = bytes.indexOf("\n\n", Signature.size());
    if (end < 0)
        return std::nullopt;
    QMap<QByteArray, QByteArray> header;
    const qsizetype start = Signature.size() + 1;
    const QList<QByteArray> lines = bytes.mid(start, end - start).split('\n');
    for (const QByteArray &line : lines) {
        // Split at the first ": ", so a value may contain another. Lines without a key are
        // skipped, and a repeated key keeps its last value.
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0)
            header.insert(line.left(colon), line.mid(colon + 2));
    }
    RecoveryRecord record;
    bool pidRead = false;
    record.pid = header.value("pid").toLongLong(&pidRead);
    record.time = QDateTime::fromString(QString::fromLatin1(header.value("time")), Qt::ISODateWithMs);
    if (!pidRead || !record.time.isValid())
        return std::nullopt;
    record.fileName = decodedName(header.value("file"));
    // Checked after decoding, since a line break still reads as harmless "%0A" before it.
    if (!isCleanRecoveryName(record.fileName))
        return std::nullopt;
    record.fileSha256 = QByteArray::fromHex(header.value("file-sha256"));
    record.program = decodedName(header.value("program"));
    record.format = formatOf(header);
    if (!headerOnly)
        record.text = QString::fromUtf8(bytes.mid(end + 2));
    return record;
}

bool isCleanRecoveryName(const QString &name)
{
    if (name.isEmpty())
        return true;
    // Cleaning must change nothing: "/a/../b" would become "/b" and is refused.
    if (!QDir::isAbsolutePath(name) || QDir::cleanPath(name) != name)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph || isDirectionFormat(c);
    });
}

QString recoveryQuestion(const RecoveryRecord &record)
{
    const QString name = record.fileName.isEmpty() ? QStringLiteral("Untitled") : record.fileName;
    const QString time = record.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Both values go in with one call, so a "%2" within the file name is not replaced by the time.
    return QStringLiteral("Recover unsaved changes to %1 from %2?").arg(name, time);
}

} // namespace kivo
