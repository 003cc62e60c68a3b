#include "CompletionContext.h"

#include "HtmlTagScan.h"

namespace kivo {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The tag the caret is in, as far as it is written before the caret.
struct TagSoFar {
    bool found = false;
    QString element;
    bool isEnd = false;
    QString lastAttribute;  // the attribute name nearest before the caret
};

// Reads `spans` (of `text`) from the last back, filling in `tag`; true once
// the tag's "<" is read.
bool readBack(QStringView text, const QList<HtmlSpan> &spans, TagSoFar &tag)
{
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        const QStringView spanned = text.mid(it->start, it->length);
        if (it->kind == HtmlSpanKind::AttributeName && tag.lastAttribute.isEmpty())
            tag.lastAttribute = spanned.toString();
        if (it->kind == HtmlSpanKind::TagName && spanned.startsWith(QLatin1Char('<'))) {
            tag.found = true;
            tag.isEnd = spanned.startsWith(QLatin1String("</"));
            tag.element = spanned.mid(tag.isEnd ? 2 : 1).toString();
            return true;
        }
    }
    return false;
}

TagSoFar tagSoFar(const HtmlLineSource &source, HtmlLineStates &states, int line, const QString &text,
                  const QList<HtmlSpan> &spansBefore)
{
    TagSoFar tag;
    if (readBack(text, spansBefore, tag))
        return tag;
    for (int n = line - 1; n >= states.first(); --n) {
        const QString above = source.lineText(n);
        if (readBack(above, tokenizeHtmlLine(above, states.startState(n)).spans, tag))
            break;
    }
    return tag;
}

CompletionContext entityAt(const QString &text, int column)
{
    int start = column;
    while (start > 0 && isNameCharacter(text.at(start - 1)))
        --start;
    if (start == 0 || text.at(start - 1) != QLatin1Char('&'))
        return {};
    CompletionContext context;
    context.kind = CompletionKind::Entity;
    context.prefix = text.mid(start, column - start);
    context.prefixStart = start;
    return context;
}

CompletionContext elementNameAt(const QString &text, int nameStart, int column, bool endTag)
{
    CompletionContext context;
    context.kind = CompletionKind::ElementName;
    context.prefix = text.mid(nameStart, column - nameStart);
    context.prefixStart = nameStart;
    context.endTag = endTag;
    return context;
}

// In plain text: after "<" or "</", or in a reference.
CompletionContext inText(const QString &text, int column)
{
    const QStringView before = QStringView(text).left(column);
    if (before.endsWith(QLatin1String("</")))
        return elementNameAt(text, column, column, true);
    if (before.endsWith(QLatin1Char('<')))
        return elementNameAt(text, column, column, false);
    return entityAt(text, column);
}

// The value whose span on this line is `valueSpan` (opened by `quote` when
// it begins on this line), up to the caret.
CompletionContext valueAt(const QString &text, int column, const HtmlSpan *valueSpan, QChar quote)
{
    CompletionContext context;
    context.kind = CompletionKind::AttributeValue;
    context.quote = quote;
    context.prefixStart = column;
    if (valueSpan)
        context.prefixStart = valueSpan->start + (!quote.isNull() && text.at(valueSpan->start) == quote ? 1 : 0);
    context.prefix = text.mid(context.prefixStart, column - context.prefixStart);
    return context;
}

// The word at the caret inside a tag, from the spans of the line up to the
// caret and the place they leave it in: its kind and prefix, without the
// tag's element and attribute.
CompletionContext wordInTag(const QString &text, int column, HtmlScanPlace place, const QList<HtmlSpan> &before)
{
    const HtmlSpan *last = before.isEmpty() ? nullptr : &before.last();
    const bool lastEndsHere = last && last->start + last->length == column;
    if (place == HtmlScanPlace::DoubleQuotedValue || place == HtmlScanPlace::SingleQuotedValue) {
        const QChar quote(place == HtmlScanPlace::DoubleQuotedValue ? '"' : '\'');
        // A value begun above has a span from the line's start, or none yet.
        return valueAt(text, column, lastEndsHere && last->kind == HtmlSpanKind::AttributeValue ? last : nullptr,
                       quote);
    }
    if (place == HtmlScanPlace::BeforeValue)
        return valueAt(text, column, nullptr, QChar());
    if (lastEndsHere && last->kind == HtmlSpanKind::AttributeValue) {
        if (isQuote(text.at(last->start)))
            return {};  // just behind the closing quote
        return valueAt(text, column, last, QChar());
    }
    if (lastEndsHere && last->kind == HtmlSpanKind::TagName) {
        const QStringView spanned = QStringView(text).mid(last->start, last->length);
        if (!spanned.startsWith(QLatin1Char('<')))
            return {};  // just behind ">"
        const bool endTag = spanned.startsWith(QLatin1String("</"));
        return elementNameAt(text, last->start + (endTag ? 2 : 1), column, endTag);
    }
    CompletionContext context;
    context.kind = CompletionKind::AttributeName;
    context.prefixStart = lastEndsHere && last->kind == HtmlSpanKind::AttributeName ? last->start : column;
    context.prefix = text.mid(context.prefixStart, column - context.prefixStart);
    return context;
}

} // namespace

CompletionContext completionContextAt(const HtmlLineSource &source, int line, int column)
{
    if (line < 0 || line >= source.lineCount)
        return {};
    const QString text = source.lineText(line);
    if (column < 0 || column > text.size())
        return {};
    HtmlLineStates states(source, line - TypingHelpLineLimit);
    const HtmlLineTokens before = tokenizeHtmlLine(QStringView(text).left(column), states.startState(line));
    const HtmlScanPlace place = htmlScanPlace(before.endState);
    if (place == HtmlScanPlace::Text)
        return inText(text, column);
    if (!isInsideTag(place))
        return {};
    CompletionContext context = wordInTag(text, column, place, before.spans);
    if (context.kind == CompletionKind::None || context.kind == CompletionKind::ElementName)
        return context;
    if (context.kind == CompletionKind::AttributeValue) {
        const CompletionContext entity = entityAt(text, column);
        if (entity.kind == CompletionKind::Entity && entity.prefixStart > context.prefixStart)
            return entity;
    }
    const TagSoFar tag = tagSoFar(source, states, line, text, before.spans);
    // A tag whose "<" lies beyond what is read leaves the element unknown.
    if (tag.found && tag.isEnd)
        return {};
    context.element = tag.element;
    if (context.kind == CompletionKind::AttributeValue)
        context.attribute = tag.lastAttribute;
    return context;
}

CompletionContext completionContextAt(const QString &line, int column, int lineStartState)
{
    const QStringList lines{line};
    HtmlLineSource source = htmlLineSource(lines);
    source.knownStartState = [lineStartState](int) { return lineStartState; };
    return completionContextAt(source, 0, column);
}

} // namespace kivo
