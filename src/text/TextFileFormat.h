#pragma once

#include <QByteArray>
#include <QString>

namespace kivo {

// How a text file is stored: its encoding and its line break. A file that
// begins with a UTF-16 or UTF-32 byte-order mark is read in that encoding;
// any other file as UTF-8 when it is valid UTF-8, else as Windows-1252. A file
// is saved in the form it was read in, mark included. New documents are UTF-8
// with CR LF.
struct TextFileFormat {
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE, Utf32LE, Utf32BE };
    enum class LineBreak { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Utf8;
    LineBreak lineBreak = LineBreak::CrLf;
    bool utf8Bom = false;

    bool operator==(const TextFileFormat &) const = default;

    // The form of `bytes`: the encoding by content, the line break by the
    // first one found (CR LF when there is none).
    static TextFileFormat detect(const QByteArray &bytes);

    // Whether the encoding is one of UTF-16 and UTF-32, which carry their
    // byte-order mark.
    bool isWide() const;

    // `bytes` as text, line breaks as they stand, the byte-order mark left
    // out. `ok`, when given, tells whether the bytes were valid in the
    // encoding (a UTF-16 file of an odd length, say, is not).
    QString decode(const QByteArray &bytes, bool *ok = nullptr) const;

    // `text` whose line breaks are CR LF, LF or CR, written with this
    // format's line break and encoding. A character Windows-1252 cannot hold
    // is written as an HTML character reference ("&#8594;").
    QByteArray encode(const QString &text) const;

    // The same for a text whose lines are separated by U+2029 only, as a
    // text document holds them: one pass, for saving large documents.
    QByteArray encodeParagraphs(const QString &text) const;

    QByteArray lineBreakBytes() const;

private:
    QLatin1String lineBreakText() const;
    // `text`, whose line breaks are already this format's, as bytes.
    QByteArray withEncoding(const QString &text) const;
};

// Windows-1252 without relying on a codec: Latin-1 plus a table for
// 0x80-0x9F, whose five undefined bytes map to U+0081, U+008D, U+008F,
// U+0090 and U+009D so that every byte survives a round trip.
QString decodeWindows1252(const QByteArray &bytes);
QByteArray encodeWindows1252(const QString &text);

// Splits a text at CR LF, LF and lone CR.
QStringList splitLines(const QString &text);

// The lines of a file's bytes, read in the form detect() finds: the line
// break behind the last line ends it and starts no other; no bytes, no line.
QStringList textLines(const QByteArray &bytes);

} // namespace kivo
