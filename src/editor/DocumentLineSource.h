#pragma once

#include "HtmlLineSource.h"

class QTextDocument;

namespace kivo {

class HtmlHighlighter;

// The lines of `document` as the typing help reads them, which must outlive
// the source. The colouring's line states serve as known start states
// while it is on and has reached the end of the text (then every state is
// current); otherwise the search works them out.
HtmlLineSource documentLineSource(const QTextDocument &document, const HtmlHighlighter &colouring);

} // namespace kivo
