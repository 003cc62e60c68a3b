/*
 * Walks the start tags of a page and compares the WIDTH and HEIGHT written in its IMG tags with
 * the size of the picture each one names. A tag passes through several filters, from pixel values
 * to a local file to a measured size, and one that fails any of them is passed over without a
 * finding.
 */
#include "PictureFindings.h"

#include "LocalReference.h"
#include "PageTags.h"
#include "PictureSize.h"
#include "TagAttributes.h"

#include <QFileInfo>
#include <QImageReader>

namespace kivo {

namespace {

// The pixel count an attribute gives, or none (absent, a percentage, not a number).
std::optional<int> pixelAttribute(const QString &name, const QString &tagText)
{
    bool isNumber = false;
    const int value = tagAttributeValue(name, tagText, Qt::CaseInsensitive).trimmed().toInt(&isNumber);
    if (!isNumber || value < 0)
        return std::nullopt;
    return value;
}

// Lists each attribute that was given, even when only one of them is wrong: WIDTH=100 and
// HEIGHT=50 on a picture of 120 x 50 give WIDTH=100 HEIGHT=50, then the size 120 x 50.
QString describeMismatch(const PageTag &tag, std::optional<int> width, std::optional<int> height,
                         QSize measured)
{
    QStringList given;
    if (width)
        given.append(QStringLiteral("WIDTH=%1").arg(*width));
    if (height)
        given.append(QStringLiteral("HEIGHT=%1").arg(*height));
    return QStringLiteral("%1, but \"%2\" is %3 x %4")
        .arg(given.join(QLatin1Char(' ')),
             tagAttributeValue(QStringLiteral("SRC"), tag.text, Qt::CaseInsensitive).trimmed())
        .arg(measured.width())
        .arg(measured.height());
}

} // namespace

std::optional<QSize> measuredPictureSize(const QString &fileName)
{
    const PictureMeasure own = measurePictureFile(fileName);
    if (own.measured())
        return QSize(own.size.width, own.size.height);
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    // Only the size is asked for, so the picture itself is not read here; an invalid size means
    // the reader could not tell.
    QImageReader reader(fileName);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return size;
}

PageFindings pictureSizeFindings(const QString &page, const QString &folder)
{
    PageFindings findings;
    for (const PageTag &tag : pageStartTags(page)) {
        if (tag.name != QLatin1String("IMG"))
            continue;
        const std::optional<int> width = pixelAttribute(QStringLiteral("WIDTH"), tag.text);
        const std::optional<int> height = pixelAttribute(QStringLiteral("HEIGHT"), tag.text);
        // Tested before SRC is resolved, so a tag with nothing to compare costs no file access.
        if (!width && !height)
            continue;
        const std::optional<QString> file = localReferenceFile(
            tagAttributeValue(QStringLiteral("SRC"), tag.text, Qt::CaseInsensitive), folder);
        const std::optional<QSize> measured = file ? measuredPictureSize(*file) : std::nullopt;
        if (!measured)
            continue;
        // A missing value is not compared: WIDTH=100 alone matches a picture of 100 x 80, while
        // WIDTH=100 HEIGHT=90 gives one finding.
        if ((width && *width != measured->width()) || (height && *height != measured->height()))
            findings.append({tag.line, tag.column, PageFinding::Kind::PictureSize,
                             describeMismatch(tag, width, height, *measured)});
    }
    return findings;
}

} // namespace kivo
