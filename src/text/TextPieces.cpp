/*
 * Cuts a delimited piece out of a text and wraps content in a tag pair, each from its arguments
 * alone.
 */
#include "TextPieces.h"

namespace kivo {

namespace {

constexpr qsizetype MaxWrapTagName = 10;

} // namespace

QString ExtractBetween(const QString &text, int oneBasedStart, QChar opening, QChar closing)
{
    const qsizetype from = qMax(oneBasedStart, 1) - 1;
    if (from >= text.size())
        return {};
    const qsizetype open = text.indexOf(opening, from);
    if (open < 0)
        return {};
    // Searching on from behind the opening lets equal delimiters pair up: with the double quote,
    // a"b"c gives b.
    const qsizetype close = text.indexOf(closing, open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

QString WrapInTag(const QString &content, const QString &tagName)
{
    const QString name = tagName.left(MaxWrapTagName);
    return QLatin1Char('<') + name + QLatin1Char('>') + content + QLatin1String("</") + name
        + QLatin1Char('>');
}

} // namespace kivo
