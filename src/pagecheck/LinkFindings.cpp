/*
 * Turns each start tag of a page into up to three lookups, one per link attribute, and reports
 * those whose resolved file is not on disk.
 */
#include "LinkFindings.h"

#include "LocalReference.h"
#include "PageTags.h"
#include "TagAttributes.h"

#include <QFileInfo>

namespace kivo {

PageFindings missingFileFindings(const QString &page, const QString &folder)
{
    static const QString linkAttributes[] = {QStringLiteral("HREF"), QStringLiteral("SRC"),
                                             QStringLiteral("BACKGROUND")};
    PageFindings findings;
    for (const PageTag &tag : pageStartTags(page)) {
        for (const QString &attribute : linkAttributes) {
            const QString value = tagAttributeValue(attribute, tag.text, Qt::CaseInsensitive);
            const std::optional<QString> file = localReferenceFile(value, folder);
            if (!file || QFileInfo::exists(*file))
                continue;
            // The three-argument arg() substitutes in one pass, so a "%20" or "%3" inside the
            // link's own text stays as written.
            findings.append({tag.line, tag.column, PageFinding::Kind::MissingFile,
                             QStringLiteral("%1 \"%2\" of <%3>: no such file")
                                 .arg(attribute, value.trimmed(), tag.name)});
        }
    }
    return findings;
}

} // namespace kivo
