#pragma once

#include "PageFinding.h"

namespace kivo {

// The warnings and errors HTML Tidy reports for `page` (lines separated by
// "\n"), in Tidy's own words and with its line and column. The page is only
// read: Tidy's cleaned output is never made. Tidy's information notes and
// its closing summary are left out. A tab counts one column, as in the text
// control.
PageFindings tidyFindings(const QString &page);

} // namespace kivo
