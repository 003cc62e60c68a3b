#pragma once

#include "HtmlLineSource.h"

#include <QString>

class QTextDocument;

namespace kivo {

class HtmlHighlighter;

// A document's lines as the typing help reads them. While the colouring is
// on and has reached the end, the line-start states are its own (each
// line's state is the one the line above ends in); otherwise they are left
// to be worked out by scanning.
//
// With `line` at 0 or above, that line reads as `text` instead (the line as
// it will be once a key is in), and the states of the lines below it are
// left unknown. The document, highlighter and text must outlive the source.
HtmlLineSource typingLineSource(const QTextDocument &document, const HtmlHighlighter &highlighter,
                                int line = -1, const QString *text = nullptr);

} // namespace kivo
