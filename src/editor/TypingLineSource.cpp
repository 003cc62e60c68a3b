/*
 * Wraps a document as callbacks for the line scanner: one gives a line's text and, once the
 * highlighter has coloured everything, a second gives the state a line starts in.
 */
#include "TypingLineSource.h"

#include "HtmlHighlighter.h"
#include "HtmlLineTokens.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kivo {

HtmlLineSource typingLineSource(const QTextDocument &document, const HtmlHighlighter &highlighter,
                                int line, const QString *text)
{
    HtmlLineSource source;
    source.lineCount = document.blockCount();
    source.lineText = [&document, line, text](int n) {
        if (n == line && text)
            return *text;
        return document.findBlockByNumber(n).text();
    };
    if (highlighter.isEnabled() && highlighter.isComplete()) {
        source.knownStartState = [&document, line](int n) {
            if (n == 0)
                return HtmlLineStart;
            if (line >= 0 && n > line)
                return -1;
            const int state = document.findBlockByNumber(n - 1).userState();
            return state < 0 ? -1 : state;
        };
    }
    return source;
}

} // namespace kivo
