#pragma once

#include <QChar>
#include <QString>

namespace kivo {

// The text between the first `opening` character at or after `oneBasedStart`
// and the next `closing` character. Positions count from 1, as the callers'
// line positions do; a start below 1 counts as 1. Empty when `opening` does
// not occur from the start on; runs to the end of the text when `closing`
// never comes. With the same character for both (the double quote) this is
// the text between its first two occurrences. Works on texts of any length.
QString ExtractBetween(const QString &text, int oneBasedStart, QChar opening, QChar closing);

// "<tag>content</tag>", with the tag name cut to its first 10 characters in
// both tags.
QString WrapInTag(const QString &content, const QString &tagName);

} // namespace kivo
