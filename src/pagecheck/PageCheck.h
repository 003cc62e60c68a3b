#pragma once

#include "PageFinding.h"

namespace kivo {

// Everything the page check finds in `page` (lines separated by "\n"), whose
// document lies in `folder` (empty for an unsaved page): Tidy's warnings and
// errors, links to missing files and pictures of the wrong size, in the
// order of their lines and columns (findings about the whole page first).
// Reads the page and the files it names; changes nothing.
PageFindings checkPage(const QString &page, const QString &folder);

} // namespace kivo
