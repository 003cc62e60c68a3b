/*
 * Strips markup line by line, handing one in-tag flag to every StripTags call in document order.
 */
#include "TagFreeExport.h"

#include "PlainTextHelpers.h"

namespace kivo {

QStringList stripTagsFromLines(const QStringList &lines)
{
    QStringList stripped;
    stripped.reserve(lines.size());
    bool inTag = false;
    for (const QString &line : lines)
        stripped << StripTags(line, inTag);
    return stripped;
}

} // namespace kivo
