#pragma once

#include <QList>
#include <QString>

namespace kivo {

// One thing the page check found wrong with a page.
struct PageFinding {
    enum class Kind { Error, Warning, MissingFile, PictureSize };

    int line = 0;     // from 1; 0 when the finding concerns the whole page
    int column = 0;   // from 1; 0 when not known
    Kind kind = Kind::Warning;
    QString message;

    friend bool operator==(const PageFinding &, const PageFinding &) = default;
};

using PageFindings = QList<PageFinding>;

// The word the list shows for a kind: "Error", "Warning", "Missing file",
// "Picture size".
QString pageFindingKindName(PageFinding::Kind kind);

} // namespace kivo
