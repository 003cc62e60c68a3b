#pragma once

#include "HtmlLineSource.h"
#include "HtmlLineTokens.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace kivo {

// The end tag to put behind the caret when the user has just typed the ">"
// before it (column `caret` of line `line`) and that ">" ends a start tag:
// "</p>" for "<p>", "</TD>" for "<TD CLASS=n>", the name in the letter case
// typed. None for a void element, a tag ended by "/>", an end tag, a ">"
// that ends no tag (in text, a comment, a declaration, "<?...", a quoted
// value, SCRIPT or STYLE content), and when the line already holds that
// element's end tag behind the caret with no start tag of it in between.
std::optional<QString> endTagAfterGreaterThan(const HtmlLineSource &source, int line, int caret);
// The same for one line that starts in `lineStartState` (the scanner state
// the line above hands on); none for a tag that began on a line above.
std::optional<QString> endTagAfterGreaterThan(const QString &line, int caret, int lineStartState = HtmlLineStart);

// The element that is still open at (line, column): the start tag nearest
// above it whose element has not been ended between them, as written (its
// letter case kept). Void elements and tags ended by "/>" are never open; an
// end tag closes its element and every element opened inside it. Reads up
// to `limit` lines up; none at the top level, in a comment, declaration or
// tag, or when a stray end tag leaves it unclear.
std::optional<QString> innermostOpenElement(const HtmlLineSource &source, int line, int column,
                                            int limit = TypingHelpLineLimit);

// The rest of the end tag to insert when the user has just typed the "</"
// before the caret: the innermost open element's name and ">" ("ul>"), or
// the name alone when a ">" follows the caret. None when a name follows the
// caret already (the user is typing one) or no element is open.
std::optional<QString> completionAfterSlash(const HtmlLineSource &source, int line, int caret);

} // namespace kivo
