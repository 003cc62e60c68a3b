/*
 * Turns the stored bytes of a text file into a QString and back, keeping the encoding and line
 * break found in them as a small value. detect() looks for a wide mark first, then tests for
 * UTF-8, and otherwise settles on Windows-1252. That value then steers decode() on reading and
 * encode() or encodeParagraphs() on saving. Both savers rewrite the line breaks first and pass the
 * result to withEncoding(), which puts the mark in front. Line breaks are detected on raw code
 * units before decoding, and the WideForms table is what detection, decoding and encoding of
 * UTF-16 and UTF-32 share.
 */
#include "TextFileFormat.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <optional>

namespace kivo {

namespace {

// The characters of the bytes 0x80-0x9F in Windows-1252.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for one UTF-16 code unit, or -1 when Windows-1252 has none. U+20AC comes out as 0x80
// through the reverse table, while U+0080 is not in that table and gives -1.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Built at the first call that gets past the direct ranges and kept for later ones.
    static const QHash<char16_t, int> reverse = [] {
        QHash<char16_t, int> map;
        for (int i = 0; i < 32; ++i)
            map.insert(HighControls[i], 0x80 + i);
        return map;
    }();
    return reverse.value(c, -1);
}

bool isValidUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back for a further call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object, and converting it to QString does the work. hasError() means
    // nothing before that, so the otherwise unused variable has to stay a QString.
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// `text` with every CR LF, LF and lone CR written as `lineBreak`, in one
// pass: QString::replace moves the tail once per match when the lengths
// differ, which grows with the square of the number of lines.
QString toLineBreak(QStringView text, QLatin1String lineBreak)
{
    QString result;
    // Exact for text with LF breaks: 10 characters with 2 LF need 12 when written with CR LF. With
    // lone CRs the estimate is too small and the string grows while appending.
    result.reserve(text.size() + text.count(QLatin1Char('\n')) * (lineBreak.size() - 1));
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result.append(text.mid(lineStart, i - lineStart));
        result.append(lineBreak);
        // CR LF is one break, so its LF is skipped here; otherwise it would count as a second,
        // empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        lineStart = i + 1;
    }
    // What follows the last break, or the whole text when there was none.
    result.append(text.mid(lineStart));
    return result;
}

// `text` with every U+2029 written as `lineBreak`, in one pass.
QString paragraphsToLineBreak(QStringView text, QLatin1String lineBreak)
{
    const QChar separator = QChar::ParagraphSeparator;
    QString result;
    result.reserve(text.size() + text.count(separator) * (lineBreak.size() - 1));
    qsizetype lineStart = 0;
    // The search resumes right behind the separator just found, so two in a row give two line
    // breaks and keep the empty line between them.
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, lineStart)) {
        result.append(text.mid(lineStart, at - lineStart));
        result.append(lineBreak);
        lineStart = at + 1;
    }
    result.append(text.mid(lineStart));
    return result;
}

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

// One row per wide encoding, holding its mark, its Qt converter and the layout of its code units
// (2 or 4 bytes), so that reading and writing use the same facts.
struct WideForm {
    Encoding encoding;
    QByteArrayView mark;
    QStringConverter::Encoding converter;
    int unitSize;
    bool bigEndian;
};

// UTF-32 LE first: its mark begins with the UTF-16 LE mark.
const WideForm WideForms[] = {
    {Encoding::Utf32LE, QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE, 4, false},
    {Encoding::Utf32BE, QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE, 4, true},
    {Encoding::Utf16LE, QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE, 2, false},
    {Encoding::Utf16BE, QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE, 2, true},
};

// The first row whose mark begins the bytes, or null. The pointer leads into the constant table
// and stays valid.
const WideForm *wideFormByMark(const QByteArray &bytes)
{
    for (const WideForm &form : WideForms) {
        if (bytes.startsWith(form.mark))
            return &form;
    }
    return nullptr;
}

// Null for UTF-8 and Windows-1252; callers use that as the test for an encoding without wide code
// units.
const WideForm *wideFormOf(Encoding encoding)
{
    for (const WideForm &form : WideForms) {
        if (form.encoding == encoding)
            return &form;
    }
    return nullptr;
}

// The code unit of `size` bytes at `at`.
quint32 unitAt(const QByteArray &bytes, qsizetype at, int size, bool bigEndian)
{
    quint32 unit = 0;
    for (int k = 0; k < size; ++k) {
        const auto b = quint32(static_cast<unsigned char>(bytes.at(at + k)));
        // The bytes 0A 00 give 0x000A in little endian, where byte k is shifted by 8 * k; big
        // endian reverses the shifts, so 00 0A gives the same. The caller makes sure that all
        // `size` bytes exist.
        unit |= b << (8 * (bigEndian ? size - 1 - k : k));
    }
    return unit;
}

// The first line break of text stored in code units of `unitSize` bytes from
// `start` on: LF, CR LF, or a lone CR; CR LF when there is none.
LineBreak firstLineBreak(const QByteArray &bytes, qsizetype start, int unitSize, bool bigEndian)
{
    // Stepping in whole units keeps half a character from passing for a break: U+010A is stored as
    // 0A 01 in UTF-16 LE but compared as 0x010A. An incomplete unit at the end is not read.
    for (qsizetype at = start; at + unitSize <= bytes.size(); at += unitSize) {
        const quint32 unit = unitAt(bytes, at, unitSize, bigEndian);
        if (unit == '\n')
            return LineBreak::Lf;
        if (unit != '\r')
            continue;
        const qsizetype next = at + unitSize;
        // A CR in the last whole unit has nothing behind it and counts as a lone CR.
        const bool lfFollows = next + unitSize <= bytes.size()
                               && unitAt(bytes, next, unitSize, bigEndian) == '\n';
        return lfFollows ? LineBreak::CrLf : LineBreak::Cr;
    }
    return LineBreak::CrLf;
}

// Whether the code units from `start` on form whole, valid characters: no
// byte left over, surrogates only in pairs (UTF-16), nothing beyond U+10FFFF
// and no surrogate code (UTF-32). The decoder alone lets these through.
bool wholeValidUnits(const QByteArray &bytes, qsizetype start, const WideForm &form)
{
    if ((bytes.size() - start) % form.unitSize != 0)
        return false;
    const auto isHigh = [](quint32 u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](quint32 u) { return u >= 0xDC00 && u <= 0xDFFF; };
    for (qsizetype at = start; at < bytes.size(); at += form.unitSize) {
        const quint32 unit = unitAt(bytes, at, form.unitSize, form.bigEndian);
        if (form.unitSize == 4) {
            if (unit > 0x10FFFF || isHigh(unit) || isLow(unit))
                return false;
            continue;
        }
        // A low surrogate met here has no high one before it, since the low half of a proper pair
        // is consumed below.
        if (isLow(unit))
            return false;
        if (isHigh(unit)) {
            // Moves on to the second half of the pair; the loop's own step then passes it. A high
            // surrogate as the last unit fails on the size test.
            at += form.unitSize;
            if (at >= bytes.size() || !isLow(unitAt(bytes, at, form.unitSize, form.bigEndian)))
                return false;
        }
    }
    return true;
}

} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    // Left uninitialized because each byte yields exactly one character, so the loop fills every
    // position.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    // Enough when each character has a byte; character references make the array grow.
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int b = windows1252Byte(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        char32_t code = c;
        // A surrogate pair becomes one reference: U+1F600, stored as D83D DE00, is written as
        // &#128512;. A surrogate without its partner is written with its own number.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text.at(++i).unicode());
        bytes.append("&#" + QByteArray::number(uint(code)) + ';');
    }
    return bytes;
}

QStringList splitLines(const QString &text)
{
    // With the breaks made uniform, one split character is enough. An empty text gives one empty
    // line, not an empty list.
    return toLineBreak(text, QLatin1String("\n")).split(QLatin1Char('\n'));
}

QStringList textLines(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringList lines = splitLines(TextFileFormat::detect(bytes).decode(bytes));
    // "a", LF, "b", LF splits into "a", "b" and an empty string, which is dropped. Just one goes,
    // so blank lines before it survive, and a file holding a single LF is one empty line.
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

TextFileFormat TextFileFormat::detect(const QByteArray &bytes)
{
    TextFileFormat format;
    if (const WideForm *wide = wideFormByMark(bytes)) {
        format.encoding = wide->encoding;
        // Starts behind the mark and reads units of the wide encoding's size and byte order.
        format.lineBreak = firstLineBreak(bytes, wide->mark.size(), wide->unitSize, wide->bigEndian);
        return format;
    }
    format.utf8Bom = bytes.startsWith("\xEF\xBB\xBF");
    format.encoding = isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    // Bytes that begin with the UTF-8 mark but are not valid UTF-8 are Windows-1252, where the
    // three mark bytes are ordinary characters.
    if (format.encoding != Encoding::Utf8)
        format.utf8Bom = false;
    // Single bytes will do for both encodings: in UTF-8 the values 0x0A and 0x0D never occur
    // inside a longer sequence.
    format.lineBreak = firstLineBreak(bytes, 0, 1, false);
    return format;
}

bool TextFileFormat::isWide() const
{
    return wideFormOf(encoding) != nullptr;
}

QString TextFileFormat::decode(const QByteArray &bytes, bool *ok) const
{
    if (ok)
        *ok = true;
    // Each byte has a character in Windows-1252, so the preset true stands.
    if (encoding == Encoding::Windows1252)
        return decodeWindows1252(bytes);
    if (const WideForm *wide = wideFormOf(encoding)) {
        const QByteArrayView body = bytes.startsWith(wide->mark)
            ? QByteArrayView(bytes).sliced(wide->mark.size())
            : QByteArrayView(bytes);
        // The mark is already cut off; this flag keeps a further U+FEFF at the start as text.
        QStringDecoder decoder(wide->converter, QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(body);
        // The size difference is the length of the mark, or 0 when the bytes had none, so the
        // check begins where the decoded body begins.
        if (ok)
            *ok = !decoder.hasError()
                  && wholeValidUnits(bytes, bytes.size() - body.size(), *wide);
        return text;
    }
    // Only the file's first BOM is its encoding mark: a second one is text.
    // QString::fromUtf8 would drop it as well.
    const QByteArrayView body = utf8Bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(body);
}

QLatin1String TextFileFormat::lineBreakText() const
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return QLatin1String("\n");
    case LineBreak::Cr:
        return QLatin1String("\r");
    case LineBreak::CrLf:
        break;
    }
    return QLatin1String("\r\n");
}

QByteArray TextFileFormat::withEncoding(const QString &text) const
{
    if (encoding == Encoding::Windows1252)
        return encodeWindows1252(text);
    if (const WideForm *wide = wideFormOf(encoding)) {
        // The default flag writes no mark, so the one taken from the table is the only one in
        // front.
        QStringEncoder encoder(wide->converter, QStringEncoder::Flag::Default);
        return wide->mark.toByteArray() + QByteArray(encoder.encode(text));
    }
    return (utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

QByteArray TextFileFormat::lineBreakBytes() const
{
    // One or two plain ASCII bytes whatever the encoding, also for UTF-16 and UTF-32.
    return QByteArray(lineBreakText().data(), lineBreakText().size());
}

QByteArray TextFileFormat::encodeParagraphs(const QString &text) const
{
    // Replaces U+2029 alone; a CR or LF inside `text` goes out unchanged.
    return withEncoding(paragraphsToLineBreak(text, lineBreakText()));
}

QByteArray TextFileFormat::encode(const QString &text) const
{
    // Replaces CR LF, LF and CR; a U+2029 in `text` is kept as a character.
    return withEncoding(toLineBreak(text, lineBreakText()));
}

} // namespace kivo
