#include "PictureSize.h"

#include "AsciiCase.h"

#include <QFile>
#include <QFileInfo>

namespace kivo {

namespace {

using Outcome = PictureMeasure::Outcome;

// The cast to quint8 comes before the widening: where char is signed, a byte such as 0xFF would
// otherwise become 0xFFFFFFFF and spoil the values put together from it.
quint32 byteAt(QByteArrayView bytes, qsizetype at)
{
    return quint8(bytes[at]);
}

quint32 littleEndian16(QByteArrayView bytes, qsizetype at)
{
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

quint32 littleEndian32(QByteArrayView bytes, qsizetype at)
{
    return littleEndian16(bytes, at) | littleEndian16(bytes, at + 2) << 16;
}

quint32 bigEndian16(QByteArrayView bytes, qsizetype at)
{
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

// The casts cut off higher bits, so callers must pass values up to 0xFFFF. The 16-bit readers do
// so by themselves; GetBmpSize() checks the range first.
PictureMeasure measured(quint32 width, quint32 height)
{
    return {Outcome::Measured, {quint16(width), quint16(height)}, {}};
}

PictureMeasure failed(const QString &reason)
{
    return {Outcome::Failed, {}, reason};
}

// Where the search for the frame header starts: behind the application
// (APP0-APP15) and comment segments that follow the start-of-image marker,
// as far as they lie within `bytes`. A file that does not begin like a JPEG
// file is searched from its start.
qsizetype jpegSearchStart(QByteArrayView bytes)
{
    if (bytes.size() < 2 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return 0;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && byteAt(bytes, at) == 0xFF) {
        const quint32 marker = byteAt(bytes, at + 1);
        const bool skipped = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (!skipped)
            break;
        // A segment's length counts its own two bytes but not the two marker bytes. With length 16
        // at offset 2, the next segment starts at 2 + 2 + 16 = 20. The result may lie behind the
        // end of the bytes; the caller's loop then finds nothing.
        at += 2 + bigEndian16(bytes, at + 2);
    }
    return at;
}

const QString notBitmap = QStringLiteral("the file is not a valid bitmap");

constexpr qint64 BitmapFileHeaderSize = 14;

// The compression field's values that a bitmap reader knows.
enum BitmapCompression : quint32 { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// The rows of an uncompressed bitmap are padded to whole 32-bit words.
qint64 uncompressedDataSize(qint64 width, qint64 height, qint64 bitsPerPixel)
{
    // For example, 3 pixels of 24 bits are 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes a row.
    return (width * bitsPerPixel + 31) / 32 * 4 * height;
}

struct BitmapHeader {
    quint32 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0;
    quint32 planes = 0;
    quint32 bitsPerPixel = 0;
    quint32 compression = Uncompressed;
    quint32 coloursUsed = 0;   // 0: as many as the depth allows
};

// The sizes of the info headers in use: the OS/2 core header, the Windows
// header and its versions 2 to 5, and the OS/2 2.x header.
bool knownHeaderSize(quint32 size)
{
    for (quint32 known : {12, 40, 52, 56, 64, 108, 124}) {
        if (size == known)
            return true;
    }
    return false;
}

bool readBitmapHeader(QByteArrayView bytes, BitmapHeader *header)
{
    const quint32 headerSize = littleEndian32(bytes, 14);
    if (!knownHeaderSize(headerSize))
        return false;
    if (headerSize == 12) {   // the OS/2 core header: 16-bit sizes
        if (bytes.size() < 26)
            return false;
        *header = {headerSize, littleEndian16(bytes, 18), littleEndian16(bytes, 20),
                   littleEndian16(bytes, 22), littleEndian16(bytes, 24)};
        return true;
    }
    if (bytes.size() < 54)
        return false;
    const qint64 height = qint32(littleEndian32(bytes, 22));
    *header = {headerSize, qint32(littleEndian32(bytes, 18)), height < 0 ? -height : height,
               littleEndian16(bytes, 26), littleEndian16(bytes, 28), littleEndian32(bytes, 30),
               littleEndian32(bytes, 46)};
    return true;
}

bool knownDepth(quint32 bitsPerPixel)
{
    for (quint32 depth : {1, 4, 8, 16, 24, 32}) {
        if (bitsPerPixel == depth)
            return true;
    }
    return false;
}

// Run-length coding exists for 8 and 4 bits a pixel only, bit-field masks
// for 16 and 32.
bool compressionFitsDepth(quint32 compression, quint32 bitsPerPixel)
{
    switch (compression) {
    case Uncompressed:
        return true;
    case Rle8:
        return bitsPerPixel == 8;
    case Rle4:
        return bitsPerPixel == 4;
    case BitFields:
        return bitsPerPixel == 16 || bitsPerPixel == 32;
    default:
        return false;
    }
}

// How many colours the palette holds: pictures of up to 8 bits a pixel
// have one of at most 256 entries, the others none. -1 when the header
// asks for more than 256.
qint64 paletteColours(const BitmapHeader &header)
{
    if (header.bitsPerPixel > 8)
        return 0;
    const qint64 colours = header.coloursUsed ? header.coloursUsed : 1 << header.bitsPerPixel;
    return colours <= 256 ? colours : -1;
}

// The first byte the picture data may start at: behind the headers, the
// three colour masks that follow a 40-byte header in bit-field pictures,
// and the palette (entries of 3 bytes with the core header, else 4).
qint64 pictureDataFloor(const BitmapHeader &header, qint64 colours)
{
    const qint64 masks = header.compression == BitFields && header.headerSize == 40 ? 12 : 0;
    const qint64 entrySize = header.headerSize == 12 ? 3 : 4;
    return BitmapFileHeaderSize + header.headerSize + masks + colours * entrySize;
}

bool sizeAndFormatValid(const BitmapHeader &header)
{
    return header.width > 0 && header.width <= 0xFFFF && header.height > 0
        && header.height <= 0xFFFF && header.planes == 1 && knownDepth(header.bitsPerPixel)
        && compressionFitsDepth(header.compression, header.bitsPerPixel);
}

} // namespace

PictureMeasure GetGifSize(QByteArrayView bytes)
{
    if (bytes.size() < GifHeaderSize)
        return failed(QStringLiteral("the file is too short to be a GIF picture"));
    const QByteArrayView signature = bytes.first(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return {};
    return measured(littleEndian16(bytes, 6), littleEndian16(bytes, 8));
}

PictureMeasure GetJpegSize(QByteArrayView bytes)
{
    static const char frame[] = {'\xC0', '\x00', '\x11', '\x08'};
    const QByteArrayView pattern(frame, sizeof frame);
    PictureMeasure result;
    // A later match replaces an earlier one, so the loop runs to the end. The eight bytes are the
    // four of the pattern, then the height, then the width, both with the high byte first.
    for (qsizetype at = jpegSearchStart(bytes); at + 8 <= bytes.size(); ++at) {
        if (bytes.sliced(at, 4) == pattern)
            result = measured(bigEndian16(bytes, at + 6), bigEndian16(bytes, at + 4));
    }
    return result;
}

PictureMeasure GetBmpSize(QByteArrayView bytes, qint64 fileSize)
{
    BitmapHeader header;
    if (bytes.size() < 18 || !bytes.startsWith("BM") || !readBitmapHeader(bytes, &header)
        || !sizeAndFormatValid(header))
        return failed(notBitmap);
    const qint64 colours = paletteColours(header);
    const qint64 dataStart = littleEndian32(bytes, 10);
    if (colours < 0 || dataStart < pictureDataFloor(header, colours) || dataStart > fileSize)
        return failed(notBitmap);
    const bool uncompressed = header.compression == Uncompressed || header.compression == BitFields;
    if (uncompressed
        && fileSize - dataStart
            < uncompressedDataSize(header.width, header.height, header.bitsPerPixel))
        return failed(notBitmap);
    return measured(header.width, header.height);
}

namespace {

QString upperExtension(const QString &fileName)
{
    return asciiUpper(QFileInfo(fileName).fileName().section(QLatin1Char('.'), -1, -1,
                                                             QString::SectionIncludeLeadingSep));
}

} // namespace

bool hasOwnPictureReader(const QString &fileName)
{
    const QString extension = upperExtension(fileName);
    return extension == QLatin1String(".GIF") || extension == QLatin1String(".JPG")
        || extension == QLatin1String(".BMP");
}

PictureMeasure measurePictureFile(const QString &fileName)
{
    if (!hasOwnPictureReader(fileName))
        return {};
    const QString extension = upperExtension(fileName);
    const bool gif = extension == QLatin1String(".GIF");
    const bool jpeg = extension == QLatin1String(".JPG");

    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (gif)
            return {};
        return failed(QStringLiteral("Cannot open file %1").arg(fileName));
    }
    const QByteArray bytes = file.read(gif ? GifHeaderSize : jpeg ? JpegScanLimit : BmpHeaderLimit);
    PictureMeasure result = gif ? GetGifSize(bytes) : jpeg ? GetJpegSize(bytes)
                                                           : GetBmpSize(bytes, file.size());
    if (result.failed())
        result.error = QStringLiteral("Cannot read the size of %1: %2.").arg(fileName, result.error);
    return result;
}

} // namespace kivo
