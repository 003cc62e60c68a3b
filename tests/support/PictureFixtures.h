#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace kivo::test {

// Small real picture files, made as a drawing program would write them.

// A GIF file whose logical screen is `width` by `height`, holding one 1 by 1
// image with a two-colour table; `version` is "87a" or "89a".
inline QByteArray gifFile(quint16 width, quint16 height, const char *version = "89a")
{
    QByteArray bytes = QByteArray("GIF") + version;
    const auto append16 = [&bytes](quint16 value) {
        bytes.append(char(value & 0xFF)).append(char(value >> 8));
    };
    append16(width);
    append16(height);
    bytes.append('\x80').append('\0').append('\0');               // a global table of 2 colours
    bytes.append("\xFF\x00\x00\x00\x00\xFF", 6);                   // red, blue
    bytes.append(',');                                             // image descriptor
    append16(0), append16(0), append16(1), append16(1);
    bytes.append('\0');
    bytes.append("\x02\x02\x44\x01\x00", 5);                       // LZW data: pixel 0
    bytes.append(';');
    return bytes;
}

// A picture `width` by `height` written by Qt in `format` ("jpg", "png",
// "bmp"); JPEG pictures in colour, or grayscale, or progressive.
enum class JpegKind { Colour, Grayscale, Progressive };

inline QByteArray pictureFile(int width, int height, const char *format,
                              JpegKind kind = JpegKind::Colour)
{
    QImage image(width, height, kind == JpegKind::Grayscale ? QImage::Format_Grayscale8
                                                           : QImage::Format_RGB32);
    image.fill(QColor(200, 60, 20));
    for (int x = 0; x < width; x += 3)
        image.setPixelColor(x, x % height, QColor(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (kind == JpegKind::Progressive)
        writer.setProgressiveScanWrite(true);
    writer.setQuality(80);
    writer.write(image);
    return bytes;
}

// A JPEG file of `width` by `height` (of `kind`) whose Exif segment holds a
// colour thumbnail of `thumbWidth` by `thumbHeight` and is padded to
// `exifSize` bytes, as cameras write them.
inline QByteArray jpegWithThumbnail(int width, int height, int thumbWidth, int thumbHeight,
                                    int exifSize, JpegKind kind = JpegKind::Colour)
{
    const QByteArray main = pictureFile(width, height, "jpg", kind);
    QByteArray exif = QByteArray("Exif\0\0", 6) + pictureFile(thumbWidth, thumbHeight, "jpg");
    exif.append(QByteArray(qMax(0, exifSize - int(exif.size())), '\0'));
    QByteArray segment("\xFF\xE1", 2);
    const quint16 length = quint16(exif.size() + 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(exif);
    return main.left(2) + segment + main.mid(2);
}

} // namespace kivo::test
