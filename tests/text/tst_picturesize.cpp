/*
 * Tests reading a picture's width and height from its first bytes, for GIF, JPEG and BMP. Fixtures
 * are built in memory, partly by bitmapFile here, and go either straight to the three readers
 * through measureExactCopy or into a temporary file for measurePictureFile. An outcome is
 * Measured, NotMeasured (no size, no message) or Failed (with a message), and much of the tables
 * is about telling the last two apart. A separate test has Qt decode many of the fixtures, so that
 * the readers are not checked against malformed pictures alone.
 */
#include "PictureSize.h"

#include "PictureFixtures.h"
#include "TestFiles.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace kivo;
using Outcome = PictureMeasure::Outcome;

// Needed for the Outcome columns of the tables, and placed outside the namespaces because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(kivo::PictureMeasure::Outcome)

namespace {

// Overwrites in place on a copy: as many bytes go as come in, so later offsets stay put.
// withBytes(gifFile(7, 5), 3, "88a") changes the three version characters and leaves the size
// fields alone.
QByteArray withBytes(QByteArray bytes, qsizetype at, const QByteArray &replacement)
{
    return bytes.replace(at, replacement.size(), replacement);
}

// Patches one little-endian field of a copy. There is no range check, so `at` + 4 must lie within
// the bytes.
QByteArray with32(QByteArray bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// A bitmap by hand: the file header, an info header of `infoSize` bytes (12
// is the OS/2 core header) with `compression`, the colour masks of a
// bit-field picture, a palette of every colour the depth allows (up to 8
// bits a pixel), then `dataSize` bytes of picture data.
QByteArray bitmapFile(qint32 width, qint32 height, quint16 bits, int dataSize,
                      quint32 infoSize = 40, quint32 compression = 0)
{
    const bool core = infoSize == 12;
    const bool bitFields = compression == 3;
    // Three masks of 4 bytes follow a 40-byte header; longer headers hold them inside, so nothing
    // is added for those.
    const int masks = bitFields && infoSize == 40 ? 12 : 0;
    const int colours = bits <= 8 ? 1 << bits : 0;
    const int entrySize = core ? 3 : 4;
    // An 8-bit picture with a 40-byte header gets 14 + 40 + 256 * 4 = 1078 bytes; with the core
    // header it is 14 + 12 + 256 * 3 = 794. The zero fill also sets the fields not written below,
    // such as the number of colours used.
    QByteArray header(int(14 + infoSize) + masks + colours * entrySize, '\0');
    const auto put16 = [&header](int at, quint16 value) { qToLittleEndian(value, header.data() + at); };
    const auto put32 = [&header](int at, quint32 value) { qToLittleEndian(value, header.data() + at); };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, quint32(header.size() + dataSize));
    // The picture data starts right behind the palette. Rows that test a bad offset patch this
    // field at 10 afterwards.
    put32(10, quint32(header.size()));
    put32(14, infoSize);
    // The core header stores width and height in 16 bits each, which moves the later fields
    // forward and leaves no room for a compression field.
    if (core) {
        put16(18, quint16(width)), put16(20, quint16(height)), put16(22, 1), put16(24, bits);
    } else {
        // The cast keeps the bits of a negative height, so -2 is stored as 0xFFFFFFFE, the mark of
        // a top-down picture.
        put32(18, quint32(width)), put32(22, quint32(height)), put16(26, 1), put16(28, bits);
        put32(30, compression);
    }
    // Offset 54 serves both layouts, since 14 + 40 is the first byte behind a 40-byte header and
    // also the place of the mask fields inside a longer one.
    if (bitFields) {   // red, green and blue masks, in the header or behind it
        const bool wide = bits == 32;
        put32(54, wide ? 0xFF0000 : 0x7C00), put32(58, wide ? 0xFF00 : 0x3E0);
        put32(62, wide ? 0xFF : 0x1F);
    }
    const int palette = int(14 + infoSize) + masks;
    // Fills a grey ramp from 0 to 255: 1 bit gives 0 and 255, 8 bits give each index its own
    // value. The division needs at least two colours, so a depth of 0 must not be passed. The
    // fourth byte of a 4-byte entry stays 0.
    for (int colour = 0; colour < colours; ++colour) {
        for (int channel = 0; channel < 3; ++channel)
            header[palette + colour * entrySize + channel] = char(colour * 255 / (colours - 1));
    }
    return header + QByteArray(dataSize, '\x11');
}

// The reader for a file's first bytes, as measurePictureFile calls it.
PictureMeasure measureBytes(const QString &kind, QByteArrayView bytes, qint64 fileSize)
{
    // first() requires a count no larger than the view, hence the qMin for inputs shorter than the
    // limit. Any kind other than gif and jpg ends up at the bitmap reader.
    if (kind == QLatin1String("gif"))
        return GetGifSize(bytes.first(qMin(bytes.size(), GifHeaderSize)));
    if (kind == QLatin1String("jpg"))
        return GetJpegSize(bytes.first(qMin(bytes.size(), JpegScanLimit)));
    // The bitmap reader also gets the size of the whole file, because the bytes handed over may
    // stop long before the picture data does.
    return GetBmpSize(bytes.first(qMin(bytes.size(), BmpHeaderLimit)), fileSize);
}

// Runs the reader over a buffer of exactly the file's size, so that a read
// past its end touches memory outside the allocation (an address sanitizer
// build reports it).
PictureMeasure measureExactCopy(const QString &kind, const QByteArray &bytes)
{
    // A QByteArray keeps a zero byte behind its data, so reading one byte too far would go
    // unnoticed there. The vector has no such spare byte, and it outlives the view, which only
    // borrows its memory.
    std::vector<char> exact(bytes.begin(), bytes.end());
    return measureBytes(kind, QByteArrayView(exact.data(), qsizetype(exact.size())), bytes.size());
}

} // namespace

class TestPictureSize : public QObject {
    Q_OBJECT
private slots:
    void readers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        using test::gifFile;
        using test::pictureFile;
        using test::JpegKind;
        // Rows without a size leave width and height at 0; readers() looks at them just for
        // measured pictures.
        const auto row = [](const char *name, const char *kind, const QByteArray &bytes,
                            Outcome outcome, int width = 0, int height = 0) {
            QTest::newRow(name) << QString::fromLatin1(kind) << bytes << outcome << width << height;
        };
        row("GIF89a 320 by 200", "gif", gifFile(320, 200), Outcome::Measured, 320, 200);
        row("GIF87a 16 by 9", "gif", gifFile(16, 9, "87a"), Outcome::Measured, 16, 9);
        row("GIF largest size", "gif", gifFile(65535, 65535), Outcome::Measured, 65535, 65535);
        // Twelve bytes are the least a GIF needs; the row with 11 fails.
        row("GIF header of exactly 12 bytes", "gif", gifFile(7, 5).left(12), Outcome::Measured, 7, 5);
        // Long enough but with the wrong signature means "not measured" without a message, whereas
        // a GIF that is too short is a failure.
        row("GIF signature in lower case", "gif", withBytes(gifFile(7, 5), 0, "gif"), Outcome::NotMeasured);
        row("GIF88a signature", "gif", withBytes(gifFile(7, 5), 3, "88a"), Outcome::NotMeasured);
        row("PNG named .gif", "gif", pictureFile(7, 5, "png"), Outcome::NotMeasured);
        row("GIF of 11 bytes", "gif", gifFile(7, 5).left(11), Outcome::Failed);
        row("empty GIF", "gif", QByteArray(), Outcome::Failed);

        row("colour baseline JPEG 640 by 480", "jpg", pictureFile(640, 480, "jpg"), Outcome::Measured, 640, 480);
        row("colour baseline JPEG 3 by 1000", "jpg", pictureFile(3, 1000, "jpg"), Outcome::Measured, 3, 1000);
        row("grayscale JPEG", "jpg", pictureFile(64, 48, "jpg", JpegKind::Grayscale), Outcome::NotMeasured);
        row("progressive JPEG", "jpg", pictureFile(64, 48, "jpg", JpegKind::Progressive), Outcome::NotMeasured);
        row("PNG named .jpg", "jpg", pictureFile(64, 48, "png"), Outcome::NotMeasured);
        // Unlike the GIF and bitmap readers, the JPEG reader does not treat empty input as a
        // failure.
        row("empty JPEG", "jpg", QByteArray(), Outcome::NotMeasured);
        // The reader looks for the pattern C0 00 11 08 wherever it stands, with no JPEG start
        // needed. Height comes first, high byte first: 01 02 is 258 high and 03 04 is 772 wide.
        // The length is passed because the text contains a zero byte.
        row("frame pattern ending the bytes", "jpg",
            QByteArray("xx\xC0\x00\x11\x08\x01\x02\x03\x04", 10), Outcome::Measured, 0x0304, 0x0102);
        row("frame pattern one byte short", "jpg",
            QByteArray("xx\xC0\x00\x11\x08\x01\x02\x03", 9), Outcome::NotMeasured);
        // Two patterns, first 2 wide by 1 high, then 4 wide by 3 high: the later one must win.
        // That is what lets a picture's own frame override a thumbnail stored ahead of it.
        row("last frame pattern counts", "jpg",
            QByteArray("\xC0\x00\x11\x08\x00\x01\x00\x02" "\xC0\x00\x11\x08\x00\x03\x00\x04", 16),
            Outcome::Measured, 4, 3);
        row("Exif thumbnail before the frame", "jpg",
            test::jpegWithThumbnail(640, 480, 160, 120, 4000), Outcome::Measured, 640, 480);
        // With the real frame out of reach the thumbnail is still there to be found, and its 160
        // by 120 must not be reported as the picture's size.
        row("Exif thumbnail, frame beyond the bytes read", "jpg",
            test::jpegWithThumbnail(640, 480, 160, 120, 30000), Outcome::NotMeasured);
        row("Exif thumbnail of a progressive picture", "jpg",
            test::jpegWithThumbnail(640, 480, 160, 120, 4000, JpegKind::Progressive),
            Outcome::NotMeasured);

        row("bitmap written by Qt", "bmp", pictureFile(33, 17, "bmp"), Outcome::Measured, 33, 17);
        row("1-bit bitmap", "bmp", bitmapFile(9, 3, 1, 12), Outcome::Measured, 9, 3);
        // A negative height is reported as its absolute value.
        row("top-down bitmap", "bmp", bitmapFile(4, -2, 24, 24), Outcome::Measured, 4, 2);
        row("core header bitmap", "bmp", bitmapFile(5, 6, 8, 48, 12), Outcome::Measured, 5, 6);
        row("8-bit bitmap with its palette", "bmp", bitmapFile(5, 3, 8, 24), Outcome::Measured, 5, 3);
        // Two colours end the palette at 54 + 8 = 62 while the data still starts at 1078; such a
        // gap is allowed.
        row("8-bit bitmap using 2 colours", "bmp", with32(bitmapFile(5, 3, 8, 24), 46, 2),
            Outcome::Measured, 5, 3);
        // Uncompressed, 5 by 3 at 8 bits takes 8 * 3 = 24 bytes, as rows are padded to 4. Ten
        // bytes pass here, so compressed data must not be held to that size.
        row("RLE8 bitmap of 8 bits", "bmp", bitmapFile(5, 3, 8, 10, 40, 1), Outcome::Measured, 5, 3);
        row("RLE4 bitmap of 4 bits", "bmp", bitmapFile(5, 3, 4, 10, 40, 2), Outcome::Measured, 5, 3);
        row("bit fields of 16 bits", "bmp", bitmapFile(4, 2, 16, 16, 40, 3), Outcome::Measured, 4, 2);
        row("bit fields of 32 bits, version 5 header", "bmp", bitmapFile(4, 2, 32, 32, 124, 3),
            Outcome::Measured, 4, 2);
        for (quint32 infoSize : {52, 56, 64, 108}) {
            // The row gets a pointer into this array, so it needs a variable that lives until the
            // call is over.
            const QByteArray name = "info header of " + QByteArray::number(infoSize) + " bytes";
            row(name.constData(), "bmp", bitmapFile(4, 2, 24, 24, infoSize), Outcome::Measured, 4, 2);
        }
        // In 32 bits 0xFFFFFFFF + 14 comes to 13, which would slip through a check that the
        // headers end before the data offset.
        row("header size 2^32 - 1, which wraps the sum with 14", "bmp",
            with32(bitmapFile(4, 2, 24, 24), 14, 0xFFFFFFFF), Outcome::Failed);
        row("header size 2^31", "bmp", with32(bitmapFile(4, 2, 24, 24), 14, 0x80000000), Outcome::Failed);
        // Everything else is made to fit: the data offset is 14 + 44 = 58 and the 82-byte file
        // leaves exactly the 24 bytes needed. Only the header size itself can be the reason for
        // the failure.
        row("unknown header size of 44", "bmp",
            with32(with32(bitmapFile(4, 2, 24, 28), 14, 44), 10, 58), Outcome::Failed);
        // Each compression is tied to its depth: RLE8 to 8 bits, RLE4 to 4, bit fields to 16 or
        // 32. The next rows break these pairs one at a time.
        row("RLE8 with 24 bits", "bmp", bitmapFile(4, 2, 24, 24, 40, 1), Outcome::Failed);
        row("RLE8 with 4 bits", "bmp", bitmapFile(5, 3, 4, 24, 40, 1), Outcome::Failed);
        row("RLE4 with 8 bits", "bmp", bitmapFile(5, 3, 8, 24, 40, 2), Outcome::Failed);
        row("bit fields with 24 bits", "bmp", bitmapFile(4, 2, 24, 24, 40, 3), Outcome::Failed);
        row("bit fields with 8 bits", "bmp", bitmapFile(5, 3, 8, 24, 40, 3), Outcome::Failed);
        row("compression 4", "bmp", bitmapFile(4, 2, 24, 24, 40, 4), Outcome::Failed);
        // The palette runs from 54 to 1078, so 154 lies 100 bytes into it. Plenty of bytes follow
        // that offset, so a check of the data's length alone would let it pass.
        row("data offset inside the palette", "bmp", with32(bitmapFile(5, 3, 8, 24), 10, 154),
            Outcome::Failed);
        // With 3-byte entries the palette runs from 26 to 794, and 326 is inside it.
        row("data offset inside the core palette", "bmp",
            with32(bitmapFile(5, 6, 8, 48, 12), 10, 326), Outcome::Failed);
        // The masks fill bytes 54 to 65, so the earliest valid offset would be 66.
        row("data offset on the bit-field masks", "bmp",
            with32(bitmapFile(4, 2, 32, 32, 40, 3), 10, 54), Outcome::Failed);
        row("palette of 257 colours", "bmp", with32(bitmapFile(5, 3, 8, 24), 46, 257), Outcome::Failed);
        // Four pixels of 3 bytes make a 12-byte row, two rows make 24, and one byte is missing.
        row("bitmap with its picture data cut", "bmp", bitmapFile(4, 2, 24, 23), Outcome::Failed);
        row("bitmap of zero width", "bmp", bitmapFile(0, 2, 24, 24), Outcome::Failed);
        // A row of 65536 bits is 8192 bytes, so the data is complete and the width alone is at
        // fault. Cut to the 16 bits of a PictureSize it would turn into 0.
        row("bitmap wider than 65535", "bmp", bitmapFile(65536, 1, 1, 8192), Outcome::Failed);
        row("bitmap of 7 bits a pixel", "bmp", bitmapFile(4, 2, 7, 24), Outcome::Failed);
        row("bitmap header cut", "bmp", bitmapFile(4, 2, 24, 24).left(40), Outcome::Failed);
        // A foreign file is a failure for the bitmap reader, while the same PNG is merely "not
        // measured" under the other two kinds.
        row("PNG named .bmp", "bmp", pictureFile(7, 5, "png"), Outcome::Failed);
        row("empty bitmap", "bmp", QByteArray(), Outcome::Failed);
    }
    void readers()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(Outcome, outcome);
        QFETCH(int, width);
        QFETCH(int, height);
        const PictureMeasure result = measureExactCopy(kind, bytes);
        QCOMPARE(result.outcome, outcome);
        // An error text is present exactly when the outcome is Failed, which callers can rely on
        // in both directions.
        QCOMPARE(result.failed(), !result.error.isEmpty());
        // The parentheses around the PictureSize keep the comma within its braces from splitting
        // the macro's arguments.
        if (outcome == Outcome::Measured)
            QCOMPARE(result.size, (PictureSize{quint16(width), quint16(height)}));
    }

    void fixturesAreRealPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("GIF87a") << test::gifFile(16, 9, "87a") << QSize(16, 9);
        QTest::newRow("GIF89a") << test::gifFile(320, 200) << QSize(320, 200);
        QTest::newRow("grayscale JPEG")
            << test::pictureFile(64, 48, "jpg", test::JpegKind::Grayscale) << QSize(64, 48);
        QTest::newRow("progressive JPEG")
            << test::pictureFile(64, 48, "jpg", test::JpegKind::Progressive) << QSize(64, 48);
        // This frame lies too far in for the readers table to measure it, yet the file is a
        // complete picture, so the result there comes from the scan limit and not from a broken
        // fixture.
        QTest::newRow("JPEG with a thumbnail")
            << test::jpegWithThumbnail(640, 480, 160, 120, 30000) << QSize(640, 480);
        QTest::newRow("progressive JPEG with a thumbnail")
            << test::jpegWithThumbnail(640, 480, 160, 120, 4000, test::JpegKind::Progressive)
            << QSize(640, 480);
        QTest::newRow("bitmap by hand") << bitmapFile(4, -2, 24, 24) << QSize(4, 2);
        QTest::newRow("1-bit bitmap") << bitmapFile(9, 3, 1, 12) << QSize(9, 3);
        QTest::newRow("core header bitmap") << bitmapFile(5, 6, 8, 48, 12) << QSize(5, 6);
        QTest::newRow("RLE8 bitmap") << bitmapFile(5, 3, 8, 10, 40, 1) << QSize(5, 3);
        QTest::newRow("bit fields of 16 bits") << bitmapFile(4, 2, 16, 16, 40, 3) << QSize(4, 2);
        QTest::newRow("version 5 header") << bitmapFile(4, 2, 32, 32, 124, 3) << QSize(4, 2);
        QTest::newRow("OS/2 2.x header") << bitmapFile(4, 2, 24, 24, 64) << QSize(4, 2);
        QTest::newRow("version 4 header") << bitmapFile(4, 2, 24, 24, 108) << QSize(4, 2);
        // Qt reads the 52- and 56-byte headers (versions 2 and 3) as core
        // headers, so those are left out here.
    }
    void fixturesAreRealPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        // No format is named, so Qt works it out from the content, independently of the readers
        // under test.
        const QImage image = QImage::fromData(bytes);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
    }

    void fileByItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("width");
        const QByteArray gif = test::gifFile(320, 200);
        const QByteArray jpeg = test::pictureFile(40, 30, "jpg");
        QTest::newRow("upper-case .GIF") << "A.GIF" << gif << Outcome::Measured << 320;
        QTest::newRow("mixed-case .Gif") << "a.Gif" << gif << Outcome::Measured << 320;
        QTest::newRow("lower-case .jpg") << "b.jpg" << jpeg << Outcome::Measured << 40;
        // The same bytes are measured under .jpg, so the name alone decides here.
        QTest::newRow(".jpeg is not measured") << "b.jpeg" << jpeg << Outcome::NotMeasured << 0;
        QTest::newRow(".png is not measured") << "c.png" << test::pictureFile(7, 5, "png")
                                              << Outcome::NotMeasured << 0;
        QTest::newRow("no extension") << "gif" << gif << Outcome::NotMeasured << 0;
        // The extension has to come from the last part of the path; a search for the last dot in
        // the whole path would find the folder's .gif.
        QTest::newRow("dot in the folder only") << "x.gif/readme" << gif << Outcome::NotMeasured << 0;
        QTest::newRow(".bmp") << "d.bmp" << test::pictureFile(9, 4, "bmp") << Outcome::Measured << 9;
    }
    void fileByItsExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Outcome, outcome);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Creates the folder x.gif for the row that needs one; for a plain name the temporary
        // folder already exists and mkpath changes nothing.
        QDir().mkpath(QFileInfo(path).path());
        test::writeBytes(path, bytes);
        const PictureMeasure result = measurePictureFile(path);
        QCOMPARE(result.outcome, outcome);
        // Rows that are not measured expect 0, so the size must stay at zero rather than hold a
        // partial result.
        QCOMPARE(result.size.width, quint16(width));
    }

    void fileFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");   // "<none>": the file does not exist
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");    // %1: the file's full name
        const QByteArray none("<none>");
        // A missing GIF is passed over silently, whereas a missing JPEG or bitmap gives a message.
        QTest::newRow("missing GIF: no message") << "a.gif" << none << Outcome::NotMeasured << "";
        QTest::newRow("missing JPEG") << "a.jpg" << none << Outcome::Failed << "Cannot open file %1";
        QTest::newRow("missing bitmap") << "a.bmp" << none << Outcome::Failed << "Cannot open file %1";
        QTest::newRow("GIF shorter than 12 bytes") << "a.gif" << QByteArray("GIF89a\x01")
            << Outcome::Failed
            << "Cannot read the size of %1: the file is too short to be a GIF picture.";
        QTest::newRow("bitmap that is no bitmap") << "a.bmp" << QByteArray("hello")
            << Outcome::Failed << "Cannot read the size of %1: the file is not a valid bitmap.";
        QTest::newRow("0-byte GIF") << "z.gif" << QByteArray() << Outcome::Failed
            << "Cannot read the size of %1: the file is too short to be a GIF picture.";
        QTest::newRow("0-byte JPEG") << "z.jpg" << QByteArray() << Outcome::NotMeasured << "";
        QTest::newRow("0-byte bitmap") << "z.bmp" << QByteArray() << Outcome::Failed
            << "Cannot read the size of %1: the file is not a valid bitmap.";
    }
    void fileFailures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The marker keeps a missing file apart from an empty one, which other rows create with no
        // bytes at all.
        if (bytes != "<none>")
            test::writeBytes(path, bytes);
        const PictureMeasure result = measurePictureFile(path);
        QCOMPARE(result.outcome, outcome);
        // An empty message has no %1, and calling arg() on it would make Qt print a warning, so it
        // is handled apart.
        QCOMPARE(result.error, message.isEmpty() ? QString() : message.arg(path));
    }

    // A pipe would block a reader until someone writes to it.
    void pipesAndFoldersAreNeverRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<Outcome>("outcome");
        // The outcomes match those of missing files: nothing for a GIF, "Cannot open file" for the
        // other two.
        QTest::newRow("pipe named .gif") << "p.gif" << true << Outcome::NotMeasured;
        QTest::newRow("pipe named .jpg") << "p.jpg" << true << Outcome::Failed;
        QTest::newRow("pipe named .bmp") << "p.bmp" << true << Outcome::Failed;
        QTest::newRow("folder named .jpg") << "f.jpg" << false << Outcome::Failed;
    }
    void pipesAndFoldersAreNeverRead()
    {
        QFETCH(QString, name);
        QFETCH(bool, pipe);
        QFETCH(Outcome, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // Nobody writes to the pipe, so a reader that opened it in the usual blocking way would
        // hang the test instead of failing it.
        if (pipe)
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(path));
        const PictureMeasure result = measurePictureFile(path);
        QCOMPARE(result.outcome, outcome);
        if (result.failed())
            QCOMPARE(result.error, QStringLiteral("Cannot open file %1").arg(path));
    }

    // Every prefix of every fixture, and random bytes and mutated headers:
    // the readers always return, and only ever measure what they can read.
    void fuzzTruncatedAndRandomBytes()
    {
        const QList<QPair<QString, QByteArray>> fixtures = {
            {"gif", test::gifFile(320, 200)},
            {"jpg", test::pictureFile(40, 30, "jpg")},
            {"jpg", test::jpegWithThumbnail(64, 48, 16, 12, 600)},
            {"bmp", test::pictureFile(9, 4, "bmp")},
            {"bmp", bitmapFile(5, 6, 8, 48, 12)},
        };
        int measured = 0;
        for (const auto &[kind, bytes] : fixtures) {
            // The bound is inclusive, so lengths run from the empty input up to the complete
            // fixture.
            for (qsizetype length = 0; length <= bytes.size(); ++length)
                measured += measureExactCopy(kind, bytes.left(length)).measured();
        }
        // Guards against an empty success: if no prefix were measured, the loop would have shown
        // nothing but rejections.
        QVERIFY(measured > 0);

        // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
        QRandomGenerator random(20240613);
        for (int round = 0; round < 20000; ++round) {
            // Five fixtures against an alternation of two: each fixture gets 4000 rounds, half
            // with a prefix of itself and half with random bytes.
            const auto &[kind, fixture] = fixtures.at(round % fixtures.size());
            QByteArray bytes = fixture.left(random.bounded(int(fixture.size()) + 1));
            if (round % 2) {
                bytes.resize(random.bounded(300));
                for (char &byte : bytes)
                    byte = char(random.bounded(256));
            }
            // Overwrites up to 7 bytes at random places. The test for empty bytes is needed
            // because there is no position to pick in them.
            for (int flip = random.bounded(8); flip > 0 && !bytes.isEmpty(); --flip)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            const PictureMeasure result = measureExactCopy(kind, bytes);
            QVERIFY(result.failed() == !result.error.isEmpty());
            // Eight bytes are the shortest input any reader can measure: the four of the JPEG
            // frame pattern plus two each for height and width.
            QVERIFY(!result.measured() || bytes.size() >= 8);
        }
    }

    // Measuring reads only a file's first bytes: a 2 GB file (sparse, so
    // it costs no disk) is measured at once, as the header says.
    void twoGigabyteFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("width");
        // An empty head leaves a file of zeros once it is enlarged. It is long enough for a GIF
        // header, so this is a wrong signature and not the failure of a 0-byte GIF.
        QTest::newRow("zeros named .gif") << "z.gif" << QByteArray() << Outcome::NotMeasured << 0;
        QTest::newRow("zeros named .jpg") << "z.jpg" << QByteArray() << Outcome::NotMeasured << 0;
        QTest::newRow("zeros named .bmp") << "z.bmp" << QByteArray() << Outcome::Failed << 0;
        QTest::newRow("GIF header") << "g.gif" << test::gifFile(320, 200) << Outcome::Measured << 320;
        QTest::newRow("JPEG header") << "j.jpg" << test::pictureFile(40, 30, "jpg")
                                     << Outcome::Measured << 40;
        // The header is written without data, so its file size field says 54. The 5000 * 3000 * 4
        // = 60000000 bytes the picture needs are covered by the real size of the file, and that is
        // what must count.
        QTest::newRow("bitmap header") << "b.bmp" << bitmapFile(5000, 3000, 32, 0)
                                       << Outcome::Measured << 5000;
    }
    void twoGigabyteFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(Outcome, outcome);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        test::writeBytes(path, head);
        QFile file(path);
        // Two to the power of 31 is one more than a signed 32-bit number holds, so a file size
        // kept in an int would go wrong here. The cast comes before the shift for the same reason.
        QVERIFY(file.resize(qint64(2) << 30));
        const PictureMeasure result = measurePictureFile(path);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.size.width, quint16(width));
    }
};

// Runs on a QCoreApplication, so no display is needed; decoding into a QImage works without one.
QTEST_GUILESS_MAIN(TestPictureSize)
#include "tst_picturesize.moc"
