/*
 * Runs TextFileFormat, the two Windows-1252 conversion functions and splitLines against tables of
 * expected results in Qt Test. A slot ending in _data fills named rows, and the slot with the same
 * name fetches one row and compares one result. The rows cover three directions: bytes to a
 * detected format, bytes to text under a given format, and text back to bytes. makeFormat builds
 * the expected or given formats, and toString prints them when a comparison fails. No test leaves
 * state behind for another, so a single slot or row can be run alone.
 */
#include "TextFileFormat.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>

namespace kivo {

// Readable failure messages for QCOMPARE on formats.
char *toString(const TextFileFormat &format)
{
    // Indexed by the numeric value of the encoding, so the order here must follow the enum. An
    // encoding added there without a name here would read past the end of the array.
    static const char *const names[] = {"UTF-8", "Windows-1252", "UTF-16 LE", "UTF-16 BE",
                                        "UTF-32 LE", "UTF-32 BE"};
    QByteArray text = names[int(format.encoding)];
    switch (format.lineBreak) {
    case TextFileFormat::LineBreak::CrLf:
        text += ", CR LF";
        break;
    case TextFileFormat::LineBreak::Lf:
        text += ", LF";
        break;
    case TextFileFormat::LineBreak::Cr:
        text += ", CR";
        break;
    }
    if (format.utf8Bom)
        text += ", BOM";
    // Qt Test releases this string with delete[], so it has to be a heap copy from qstrdup. A
    // pointer into text would dangle once the function returns.
    return qstrdup(text.constData());
}

} // namespace kivo

using namespace kivo;

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

namespace {

// The last argument concerns the UTF-8 mark only. Rows for UTF-16 and UTF-32 leave it false even
// though their bytes begin with a mark, because there the encoding itself implies the mark.
TextFileFormat makeFormat(Encoding encoding, LineBreak lineBreak, bool bom = false)
{
    TextFileFormat format;
    format.encoding = encoding;
    format.lineBreak = lineBreak;
    format.utf8Bom = bom;
    return format;
}

// The values 0 to 255 in ascending order, so that an index equals its byte.
// everyByteSurvivesWindows1252 relies on this when it compares characters by position.
QByteArray allBytes()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one could not reach 256, and the loop would never
    // end.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

// The file formats: detection, decoding and encoding, Windows-1252 without a
// codec, line splitting.
class TestTextFileFormat : public QObject {
    Q_OBJECT

private slots:
    void detect_data()
    {
        // Values are streamed into a row in the order of these columns, and QFETCH must name the
        // same type as the column, or the test aborts.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextFileFormat>("expected");
        const auto utf8 = Encoding::Utf8;
        const auto w1252 = Encoding::Windows1252;

        // With no line break to go by, CR LF is the expected default, and bytes that are plain
        // ASCII or absent count as UTF-8.
        QTest::newRow("empty file") << QByteArray() << makeFormat(utf8, LineBreak::CrLf);
        QTest::newRow("ASCII without a break") << QByteArray("abc") << makeFormat(utf8, LineBreak::CrLf);
        QTest::newRow("UTF-8 accents with LF")
            << QByteArray("caf\xC3\xA9\n") << makeFormat(utf8, LineBreak::Lf);
        // E9 would open a three-byte UTF-8 sequence, but CR is no continuation byte. One such
        // fault makes the whole file Windows-1252.
        QTest::newRow("lone byte E9 is Windows-1252")
            << QByteArray("caf\xE9\r\n") << makeFormat(w1252, LineBreak::CrLf);
        QTest::newRow("euro byte 80 is Windows-1252") << QByteArray("\x80") << makeFormat(w1252, LineBreak::CrLf);
        // C3 announces one more byte and the file ends instead. An incomplete sequence counts as
        // invalid, not as UTF-8 with a damaged tail.
        QTest::newRow("UTF-8 sequence cut at the end")
            << QByteArray("caf\xC3") << makeFormat(w1252, LineBreak::CrLf);
        // C0 AF would compute to U+002F, a slash, which fits in one byte. Only the shortest form
        // is valid UTF-8.
        QTest::newRow("overlong UTF-8 form") << QByteArray("\xC0\xAF") << makeFormat(w1252, LineBreak::CrLf);
        // These three bytes compute to U+D800, half of a surrogate pair, which UTF-8 does not
        // allow.
        QTest::newRow("UTF-8 encoded surrogate")
            << QByteArray("\xED\xA0\x80") << makeFormat(w1252, LineBreak::CrLf);
        // The literal is split because a is a hex digit: written together, the escape \xBF would
        // swallow it.
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF" "a\r\n") << makeFormat(utf8, LineBreak::CrLf, true);
        // The mark alone does not settle the encoding. E9 followed by LF is invalid UTF-8, so the
        // first three bytes become ordinary text and utf8Bom stays false.
        QTest::newRow("BOM bytes before invalid UTF-8 are Windows-1252 text")
            << QByteArray("\xEF\xBB\xBF\xE9\n") << makeFormat(w1252, LineBreak::Lf);
        QTest::newRow("BOM bytes inside the file are no BOM")
            << QByteArray("a\xEF\xBB\xBF") << makeFormat(utf8, LineBreak::CrLf);
        // The first break decides, not the most frequent one: a single LF wins here over two CR
        // LF.
        QTest::newRow("LF before a later CR LF")
            << QByteArray("a\nb\r\nc\r\n") << makeFormat(utf8, LineBreak::Lf);
        QTest::newRow("CR LF before a later LF")
            << QByteArray("a\r\nb\nc\n") << makeFormat(utf8, LineBreak::CrLf);
        QTest::newRow("lone CR before a later CR LF")
            << QByteArray("a\rb\r\n") << makeFormat(utf8, LineBreak::Cr);
        QTest::newRow("CR as the last byte") << QByteArray("a\r") << makeFormat(utf8, LineBreak::Cr);
        // The first CR is followed by another CR, not by LF, so it stands alone and settles the
        // result before the CR LF is reached.
        QTest::newRow("CR CR LF starts with a lone CR")
            << QByteArray("a\r\r\n") << makeFormat(utf8, LineBreak::Cr);
        // The size is passed because the data holds zero bytes, at which the constructor would
        // otherwise stop. Two mark bytes and three units of two bytes make 8.
        QTest::newRow("UTF-16 LE mark, CR LF")
            << QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8) << makeFormat(Encoding::Utf16LE, LineBreak::CrLf);
        QTest::newRow("UTF-16 BE mark, LF")
            << QByteArray("\xFE\xFF\0a\0\n", 6) << makeFormat(Encoding::Utf16BE, LineBreak::Lf);
        // The bytes 0D 0A form the single unit 0A0D in little-endian order. A search byte by byte
        // would report CR LF, while the real break is the next unit, 0A 00.
        QTest::newRow("UTF-16 LE: U+0A0D is no line break")
            << QByteArray("\xFF\xFE\r\x0A\n\0", 6) << makeFormat(Encoding::Utf16LE, LineBreak::Lf);
        // FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer mark has to take
        // precedence.
        QTest::newRow("UTF-32 LE mark is not read as UTF-16, lone CR")
            << QByteArray("\xFF\xFE\0\0\r\0\0\0a\0\0\0", 12) << makeFormat(Encoding::Utf32LE, LineBreak::Cr);
        QTest::newRow("UTF-32 BE mark, CR LF")
            << QByteArray("\0\0\xFE\xFF\0\0\0\r\0\0\0\n", 12) << makeFormat(Encoding::Utf32BE, LineBreak::CrLf);
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE") << makeFormat(Encoding::Utf16LE, LineBreak::CrLf);
    }
    void detect()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextFileFormat, expected);
        QCOMPARE(TextFileFormat::detect(bytes), expected);
    }

    void decode_data()
    {
        QTest::addColumn<TextFileFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Decoding leaves breaks as they are, even where they differ from the format's own.
        // Unifying them is left to encode.
        QTest::newRow("UTF-8 keeps every kind of line break")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf) << QByteArray("a\r\nb\nc\rd")
            << QStringLiteral("a\r\nb\nc\rd");
        QTest::newRow("UTF-8 accents")
            << makeFormat(Encoding::Utf8, LineBreak::Lf) << QByteArray("d\xC3\xA9j\xC3\xA0\n")
            << QStringLiteral(u"déjà\n");
        QTest::newRow("BOM left out of the text")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf, true) << QByteArray("\xEF\xBB\xBF" "a\r\n")
            << QStringLiteral("a\r\n");
        // The second EF BB BF is content and decodes to U+FEFF. Dropping it too would lose a
        // character when the file is saved again.
        QTest::newRow("only the first of two BOMs is the mark")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf, true) << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a")
            << QStringLiteral(u"\uFEFFa");
        // Bytes 80, 93 and 94 map to U+20AC, U+201C and U+201D. Read as Latin-1 they would come
        // out as control characters.
        QTest::newRow("Windows-1252 accent, euro and quotes")
            << makeFormat(Encoding::Windows1252, LineBreak::CrLf) << QByteArray("caf\xE9 \x80 \x93x\x94\r\n")
            << QStringLiteral(u"café € “x”\r\n");
    }
    void decode()
    {
        QFETCH(TextFileFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(format.decode(bytes), text);
    }

    void encode_data()
    {
        QTest::addColumn<TextFileFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        const auto utf8 = Encoding::Utf8;
        const auto w1252 = Encoding::Windows1252;

        // A CR LF pair is replaced as one break. Converting its two characters separately would
        // double the lines.
        QTest::newRow("CR LF text into an LF file")
            << makeFormat(utf8, LineBreak::Lf) << QStringLiteral("a\r\nb\r\n") << QByteArray("a\nb\n");
        QTest::newRow("LF and lone CR into a CR LF file")
            << makeFormat(utf8, LineBreak::CrLf) << QStringLiteral("a\nb\rc") << QByteArray("a\r\nb\r\nc");
        QTest::newRow("CR LF into a lone-CR file")
            << makeFormat(utf8, LineBreak::Cr) << QStringLiteral("a\r\nb\r\n") << QByteArray("a\rb\r");
        // The first CR is a break by itself and the following CR LF is the second, so the result
        // has one empty line between a and b.
        QTest::newRow("CR CR LF is two line breaks")
            << makeFormat(utf8, LineBreak::Lf) << QStringLiteral("a\r\r\nb") << QByteArray("a\n\nb");
        QTest::newRow("BOM written first")
            << makeFormat(utf8, LineBreak::CrLf, true) << QStringLiteral(u"é") << QByteArray("\xEF\xBB\xBF\xC3\xA9");
        // A file that held only its mark keeps it, so the next detection still finds the same
        // format.
        QTest::newRow("BOM alone for an empty text")
            << makeFormat(utf8, LineBreak::CrLf, true) << QString() << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-8 writes an arrow and a character outside the BMP as UTF-8")
            << makeFormat(utf8, LineBreak::CrLf) << QStringLiteral(u"a→b😀")
            << QByteArray("a\xE2\x86\x92" "b\xF0\x9F\x98\x80");
        QTest::newRow("Windows-1252 accent, euro, quotes, ellipsis and no-break space")
            << makeFormat(w1252, LineBreak::CrLf) << QStringLiteral(u"é€“”…\u00A0")
            << QByteArray("\xE9\x80\x93\x94\x85\xA0");
        // The reference carries the code point in decimal: U+2192 is 8594.
        QTest::newRow("Windows-1252 writes an arrow as a character reference")
            << makeFormat(w1252, LineBreak::CrLf) << QStringLiteral(u"a→b") << QByteArray("a&#8594;b");
        // QString stores U+1F600 as the surrogates D83D and DE00. They must be joined first,
        // giving 128512; handled one by one they would produce two references, 55357 and 56832.
        QTest::newRow("Windows-1252 writes a character outside the BMP as one reference")
            << makeFormat(w1252, LineBreak::CrLf) << QStringLiteral(u"😀x") << QByteArray("&#128512;x");
        // U+0100 is the first value that does not fit in a byte. Plain truncation would write a
        // zero byte here.
        QTest::newRow("Windows-1252 letter just beyond Latin-1")
            << makeFormat(w1252, LineBreak::CrLf) << QStringLiteral(u"\u0100") << QByteArray("&#256;");
        QTest::newRow("Windows-1252 LF file with a reference")
            << makeFormat(w1252, LineBreak::Lf) << QStringLiteral(u"→\r\né\r\n") << QByteArray("&#8594;\n\xE9\n");
    }
    void encode()
    {
        QFETCH(TextFileFormat, format);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(format.encode(text), bytes);
    }

    void encodeParagraphs_data()
    {
        QTest::addColumn<TextFileFormat>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // U+2029 is what Qt's text documents put between blocks in a selection's text, so
        // encodeParagraphs takes it as the line break.
        const QChar separator = QChar::ParagraphSeparator;
        // The text ends with a separator, so each expected result ends with a break, and the third
        // line is empty.
        const QString threeLines = QStringLiteral("a") + separator + QStringLiteral("bc") + separator;
        QTest::newRow("block separators into CR LF")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf) << threeLines << QByteArray("a\r\nbc\r\n");
        QTest::newRow("block separators into LF")
            << makeFormat(Encoding::Utf8, LineBreak::Lf) << threeLines << QByteArray("a\nbc\n");
        QTest::newRow("block separators into lone CR")
            << makeFormat(Encoding::Utf8, LineBreak::Cr) << threeLines << QByteArray("a\rbc\r");
        QTest::newRow("text without a separator")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf) << QStringLiteral(u"é") << QByteArray("\xC3\xA9");
        // The format supplies the first mark and the U+FEFF in the text gives the second,
        // mirroring the decode row with two BOMs.
        QTest::newRow("BOM first, a second BOM kept as text")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf, true) << QStringLiteral(u"\uFEFFa") + separator
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n");
        QTest::newRow("Windows-1252 with a reference")
            << makeFormat(Encoding::Windows1252, LineBreak::Lf) << QStringLiteral(u"→") + separator + QStringLiteral(u"é")
            << QByteArray("&#8594;\n\xE9");
        // Each line grows from 5 characters to 6 bytes, so 1,000,000 characters become 1,200,000
        // bytes. No time is measured, but work that shifts the rest of the text at each break
        // would make this row noticeably slow.
        QTest::newRow("200,000 short lines")
            << makeFormat(Encoding::Utf8, LineBreak::CrLf)
            << (QStringLiteral("<br>") + separator).repeated(200'000)
            << QByteArray("<br>\r\n").repeated(200'000);
    }
    void encodeParagraphs()
    {
        QFETCH(TextFileFormat, format);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(format.encodeParagraphs(text), bytes);
    }

    void windows1252Characters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        QTest::newRow("80 euro") << 0x80 << 0x20AC;
        QTest::newRow("82 low quote") << 0x82 << 0x201A;
        QTest::newRow("85 ellipsis") << 0x85 << 0x2026;
        QTest::newRow("8A S caron") << 0x8A << 0x0160;
        QTest::newRow("93 left double quote") << 0x93 << 0x201C;
        QTest::newRow("94 right double quote") << 0x94 << 0x201D;
        QTest::newRow("99 trade mark") << 0x99 << 0x2122;
        QTest::newRow("9F Y diaeresis") << 0x9F << 0x0178;
        // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D. They map to the control
        // character of the same number, so that they can be written back unchanged.
        QTest::newRow("81 undefined") << 0x81 << 0x0081;
        QTest::newRow("8D undefined") << 0x8D << 0x008D;
        QTest::newRow("8F undefined") << 0x8F << 0x008F;
        QTest::newRow("90 undefined") << 0x90 << 0x0090;
        QTest::newRow("9D undefined") << 0x9D << 0x009D;
        // 7F and A0 sit just outside the range 80 to 9F, the only one where byte and character may
        // differ.
        QTest::newRow("7F last ASCII") << 0x7F << 0x007F;
        QTest::newRow("A0 no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("E9 e acute") << 0xE9 << 0x00E9;
        QTest::newRow("FF y diaeresis") << 0xFF << 0x00FF;
    }
    void windows1252Characters()
    {
        QFETCH(int, byte);
        QFETCH(int, character);
        const QByteArray bytes(1, char(byte));
        const QString text{QChar(char16_t(character))};
        QCOMPARE(decodeWindows1252(bytes), text);
        QCOMPARE(encodeWindows1252(text), bytes);
    }

    void everyByteSurvivesWindows1252()
    {
        const QByteArray bytes = allBytes();
        const QString text = decodeWindows1252(bytes);
        QCOMPARE(text.size(), 256);
        // 256 distinct characters mean that no two bytes share one. A common replacement character
        // for undefined bytes would shrink this set and make the way back ambiguous.
        QSet<QChar> distinct(text.cbegin(), text.cend());
        QCOMPARE(distinct.size(), 256);
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80 || b >= 0xA0)
                QCOMPARE(text.at(b).unicode(), char16_t(b));
        }
        QCOMPARE(encodeWindows1252(text), bytes);
        // The bytes start with 00 01 02, so there is no mark, and 80 follows 7F without a lead
        // byte, so they are not UTF-8. Detection must then lead to the same conversion as the
        // direct call.
        const TextFileFormat format = TextFileFormat::detect(bytes);
        QCOMPARE(format.encoding, Encoding::Windows1252);
        QCOMPARE(format.decode(bytes), text);
    }

    // An independent table: Qt's own Windows-1252 decoder, where the build has one.
    void matchesTheSystemWindows1252Decoder()
    {
        QStringDecoder system("windows-1252");
        // Which named decoders exist depends on how Qt was built. QSKIP leaves the function and
        // reports the test as skipped, not failed.
        if (!system.isValid())
            QSKIP("this Qt build has no Windows-1252 decoder");
        const QString expected = system.decode(allBytes());
        QCOMPARE(decodeWindows1252(allBytes()), expected);
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // The result has one part more than the text has breaks, so even an empty text yields one
        // part.
        QTest::newRow("empty text is one empty line") << QString() << QStringList{QString()};
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("final break leaves an empty last part")
            << QStringLiteral("a\r\n") << QStringList{"a", QString()};
        QTest::newRow("LF and lone CR") << QStringLiteral("a\nb\rc") << QStringList{"a", "b", "c"};
        QTest::newRow("lone CR before CR LF") << QStringLiteral("a\r\r\nb") << QStringList{"a", QString(), "b"};
        // Only CR followed by LF forms a pair. In the reverse order each character breaks the
        // line, with an empty part between them.
        QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", QString(), "b"};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The namespace is needed: inside the class the plain name finds this slot, which hides
        // the free function.
        QCOMPARE(kivo::splitLines(text), lines);
    }
};

QTEST_GUILESS_MAIN(TestTextFileFormat)
#include "tst_textfileformat.moc"
