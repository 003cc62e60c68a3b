/*
 * Serves a live document's text line by line through callbacks that look a block up when asked,
 * and offers the highlighter's block states as starting states once they are complete.
 */
#include "DocumentLineSource.h"

#include "HtmlHighlighter.h"
#include "HtmlLineTokens.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kivo {

HtmlLineSource documentLineSource(const QTextDocument &document, const HtmlHighlighter &colouring)
{
    HtmlLineSource source;
    source.lineCount = document.blockCount();
    source.lineText = [&document](int line) { return document.findBlockByNumber(line).text(); };
    if (colouring.isEnabled() && colouring.isComplete()) {
        source.knownStartState = [&document](int line) {
            return line == 0 ? HtmlLineStart : document.findBlockByNumber(line - 1).userState();
        };
    }
    return source;
}

} // namespace kivo
