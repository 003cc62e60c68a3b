/*
 * Maps each finding kind to its display word.
 */
#include "PageFinding.h"

namespace kivo {

QString pageFindingKindName(PageFinding::Kind kind)
{
    switch (kind) {
    case PageFinding::Kind::Error:
        return QStringLiteral("Error");
    case PageFinding::Kind::Warning:
        return QStringLiteral("Warning");
    case PageFinding::Kind::MissingFile:
        return QStringLiteral("Missing file");
    case PageFinding::Kind::PictureSize:
        return QStringLiteral("Picture size");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // of an unhandled new kind.
    return {};
}

} // namespace kivo
