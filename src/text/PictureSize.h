#pragma once

#include <QByteArrayView>
#include <QString>

namespace kivo {

// A picture's width and height as read from its file.
struct PictureSize {
    quint16 width = 0;
    quint16 height = 0;
    friend bool operator==(const PictureSize &, const PictureSize &) = default;
};

// What measuring a picture file came to: its size; not measured (the file
// is of a kind or form we do not read, which is no fault); or failed, with
// the message the user is shown.
struct PictureMeasure {
    enum class Outcome { Measured, NotMeasured, Failed };
    Outcome outcome = Outcome::NotMeasured;
    PictureSize size;
    QString error;

    bool measured() const { return outcome == Outcome::Measured; }
    bool failed() const { return outcome == Outcome::Failed; }
};

// How many bytes from the start of a file each reader below looks at.
inline constexpr qsizetype GifHeaderSize = 12;
inline constexpr qsizetype JpegScanLimit = 20000;
inline constexpr qsizetype BmpHeaderLimit = 54;

// The readers over the first bytes of a file. None reads outside `bytes`.
//
// GIF: the logical screen size of a "GIF87a" or "GIF89a" header; fewer than
// 12 bytes fail, another signature is not measured.
PictureMeasure GetGifSize(QByteArrayView bytes);
// JPEG: the size in the last baseline frame header with 8-bit samples and
// three components (the bytes C0 00 11 08) found in `bytes`; grayscale and
// progressive pictures are not measured. Frame headers inside the leading
// application and comment segments (an Exif thumbnail) do not count.
PictureMeasure GetJpegSize(QByteArrayView bytes);
// Windows bitmap: the size in its header, when the header is that of a
// valid bitmap whose picture data fit in a file of `fileSize` bytes; any
// other file fails. Valid, as bitmap readers take them: an info header of
// 12, 40, 52, 56, 64, 108 or 124 bytes; 1, 4, 8, 16, 24 or 32 bits a pixel
// in one plane; no compression, RLE8 with 8 bits, RLE4 with 4, bit fields
// with 16 or 32; a palette of at most 256 colours; picture data that start
// behind the headers, the colour masks and the palette.
PictureMeasure GetBmpSize(QByteArrayView bytes, qint64 fileSize);

// Whether measurePictureFile reads files named like `fileName`: the
// extensions ".JPG", ".GIF" and ".BMP" in any letter case.
bool hasOwnPictureReader(const QString &fileName);

// Measures the picture file `fileName` by its extension: ".JPG", ".GIF" and
// ".BMP" in any letter case; other files are not measured. Reads at most the
// bytes the reader needs, and only from a regular file (never a pipe or a
// device), so it neither hangs nor reads a large file whole. The failures
// name the file: "Cannot open file %s" for a JPEG or bitmap that cannot be
// read (a GIF that cannot be read is not measured).
PictureMeasure measurePictureFile(const QString &fileName);

} // namespace kivo
