#pragma once

#include "PageFinding.h"

namespace kivo {

// The local links of `page` (lines separated by "\n") that name files that
// do not exist: every HREF, SRC and BACKGROUND attribute of every start tag,
// read as localReferenceFile reads it against `folder` (the document's
// folder; empty for an unsaved page, whose relative links are then not
// checked). One finding a link, at its tag.
PageFindings missingFileFindings(const QString &page, const QString &folder);

} // namespace kivo
