/*
 * Runs the three checks over the same page text and merges their findings into one list ordered by
 * position.
 */
#include "PageCheck.h"

#include "LinkFindings.h"
#include "PictureFindings.h"
#include "TidyFindings.h"

#include <algorithm>

namespace kivo {

PageFindings checkPage(const QString &page, const QString &folder)
{
    PageFindings findings = tidyFindings(page);
    findings.append(missingFileFindings(page, folder));
    findings.append(pictureSizeFindings(page, folder));
    // Stable, so findings at the same position keep the order Tidy, links, pictures.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const PageFinding &a, const PageFinding &b) {
                         return std::pair(a.line, a.column) < std::pair(b.line, b.column);
                     });
    return findings;
}

} // namespace kivo
