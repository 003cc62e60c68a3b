/*
 * Builds tags out of the scanner's TagName spans in two stages. First the spans of one line become
 * pieces, any of which may lack its "<" or its ">" because the tag runs over the line's edge; then
 * a piece left open is joined to the ">" found on a later line. Forward reading hands each line's
 * endState to the next line, so only the first line needs a state from outside. The searches
 * upwards and around a position take that state from HtmlLineStates.
 */
#include "HtmlTagScan.h"

namespace kivo {

// The spans must be in column order, as a ">" is matched only with the piece before it. For the
// line 'src="x"> <b>' the ">" at column 7 finds no piece yet and makes one with start -1 and end
// 8; "<b" then starts a piece at 9, which the next ">" ends at 12.
QList<HtmlLineTag> htmlLineTags(QStringView line, const QList<HtmlSpan> &spans)
{
    QList<HtmlLineTag> tags;
    for (const HtmlSpan &span : spans) {
        if (span.kind != HtmlSpanKind::TagName)
            continue;
        const QStringView text = line.mid(span.start, span.length);
        if (text.startsWith(QLatin1Char('<'))) {
            HtmlLineTag tag;
            tag.start = span.start;
            tag.isEnd = text.startsWith(QLatin1String("</"));
            tag.name = text.mid(tag.isEnd ? 2 : 1).toString();
            tags.append(tag);
            continue;
        }
        // A ">" or "/>": it ends the tag opened last, or one begun above.
        if (tags.isEmpty())
            tags.append(HtmlLineTag());
        HtmlLineTag &tag = tags.last();
        // An end already set is kept, so a further ">" span does not move it.
        if (tag.end < 0) {
            tag.end = span.start + span.length;
            tag.selfClosed = text == QLatin1String("/>");
        }
    }
    return tags;
}

namespace {

// forEachHtmlTag, which reads on after `last` up to `readOnTo` for the end
// of a tag still open at `last`, and for nothing else.
bool forEachTag(const HtmlLineSource &source, int first, int last, int readOnTo, int state, int fromColumn,
                const std::function<bool(const HtmlTag &)> &visit)
{
    std::optional<HtmlTag> open;
    int lastLength = 0;
    // Lines up to `last` are read in any case, those behind it only while a tag is waiting for its
    // end.
    for (int n = first; n <= qMax(last, readOnTo) && (n <= last || open); ++n) {
        const QString text = source.lineText(n);
        const HtmlLineTokens tokens = tokenizeHtmlLine(text, state);
        state = tokens.endState;
        lastLength = int(text.size());
        for (const HtmlLineTag &piece : htmlLineTags(text, tokens.spans)) {
            // Behind `last` only the end of the open tag counts; a tag that starts there belongs
            // to another range.
            if (n > last && piece.start >= 0)
                break;
            if (piece.start < 0) {
                // With nothing open, the ">" ends a tag that began before `first` or before
                // fromColumn, and it is passed over.
                if (open) {
                    open->closed = true;
                    open->selfClosed = piece.selfClosed;
                    open->endLine = n;
                    open->endColumn = piece.end;
                    // The copy lets `open` be cleared before the visitor runs; otherwise the tag
                    // would be handed over again after the loop.
                    const HtmlTag tag = *open;
                    open.reset();
                    if (!visit(tag))
                        return true;
                }
                continue;
            }
            // fromColumn limits the first line only; on later lines tags count from column 0.
            if (n == first && piece.start < fromColumn)
                continue;
            HtmlTag tag;
            tag.name = piece.name;
            tag.isEnd = piece.isEnd;
            tag.line = n;
            tag.column = piece.start;
            if (piece.end < 0) {
                open = tag;
                continue;
            }
            tag.closed = true;
            tag.selfClosed = piece.selfClosed;
            tag.endLine = n;
            tag.endColumn = piece.end;
            if (!visit(tag))
                return true;
        }
    }
    // A tag still open here kept the loop going to its last line, so lastLength is the length of
    // that line and the end lies at its end. `closed` stays false.
    if (open) {
        open->endLine = qMax(last, readOnTo);
        open->endColumn = lastLength;
        return !visit(*open);
    }
    return false;
}

} // namespace

bool forEachHtmlTag(const HtmlLineSource &source, int first, int last, int state, int fromColumn,
                    const std::function<bool(const HtmlTag &)> &visit)
{
    return forEachTag(source, first, last, last, state, fromColumn, visit);
}

bool forEachHtmlTagBefore(const HtmlLineSource &source, HtmlLineStates &states, int line, int column,
                          const std::function<bool(const HtmlTag &)> &visit)
{
    constexpr int LinesAtOnce = 64;
    const int chunk = source.knownStartState ? LinesAtOnce : line - states.first() + 1;
    QList<HtmlTag> tags;
    for (int last = line; last >= states.first(); last -= chunk) {
        const int first = qMax(states.first(), last - chunk + 1);
        tags.clear();
        // Reading on to `line` completes a tag that starts in this chunk and ends in one below.
        // The chunk below has already passed over that ">" as having no start, so the tag is
        // visited once.
        forEachTag(source, first, last, line, states.startState(first), 0, [&](const HtmlTag &tag) {
            if (tag.line < line || tag.column < column)
                tags.append(tag);
            return true;
        });
        for (auto it = tags.crbegin(); it != tags.crend(); ++it)
            if (!visit(*it))
                return true;
    }
    return false;
}

bool isInsideTag(HtmlScanPlace place)
{
    switch (place) {
    case HtmlScanPlace::Tag:
    case HtmlScanPlace::AfterAttribute:
    case HtmlScanPlace::BeforeValue:
    case HtmlScanPlace::DoubleQuotedValue:
    case HtmlScanPlace::SingleQuotedValue:
        return true;
    // Comments, declarations and SCRIPT or STYLE content count as outside, like plain text.
    default:
        return false;
    }
}

std::optional<HtmlTag> htmlTagOpenedAbove(const HtmlLineSource &source, HtmlLineStates &states, int line, int limit)
{
    for (int n = line - 1; n >= 0 && n >= line - limit; --n) {
        const QString text = source.lineText(n);
        const QList<HtmlLineTag> pieces = htmlLineTags(text, tokenizeHtmlLine(text, states.startState(n)).spans);
        if (pieces.isEmpty())
            continue;  // a line of attributes inside the tag
        const HtmlLineTag &piece = pieces.last();
        if (piece.start < 0 || piece.end >= 0)
            return std::nullopt;
        HtmlTag tag;
        tag.name = piece.name;
        tag.isEnd = piece.isEnd;
        tag.line = n;
        tag.column = piece.start;
        return tag;
    }
    return std::nullopt;
}

std::optional<HtmlTag> htmlTagAt(const HtmlLineSource &source, HtmlLineStates &states, int line, int column,
                                 int limit)
{
    if (line < 0 || line >= source.lineCount)
        return std::nullopt;
    const int state = states.startState(line);
    const QString text = source.lineText(line);
    const QList<HtmlLineTag> pieces = htmlLineTags(text, tokenizeHtmlLine(text, state).spans);
    // Points into `pieces`, which must stay unchanged as long as `found` is used.
    const HtmlLineTag *found = nullptr;
    for (const HtmlLineTag &piece : pieces) {
        const int from = piece.start < 0 ? 0 : piece.start;
        const int to = piece.end < 0 ? int(text.size()) : piece.end;
        if (column < from || column > to)
            continue;
        // The first match stays unless a later piece starts right at the column: in "<b><i>"
        // column 3 touches both tags, and "<i>" wins.
        if (!found || piece.start == column)
            found = &piece;
    }
    if (!found)
        return std::nullopt;
    // The "<" is on a line above, so the start comes from there and the end from this piece.
    if (found->start < 0) {
        std::optional<HtmlTag> tag = htmlTagOpenedAbove(source, states, line, limit);
        if (tag) {
            tag->closed = true;
            tag->selfClosed = found->selfClosed;
            tag->endLine = line;
            tag->endColumn = found->end;
        }
        return tag;
    }
    std::optional<HtmlTag> tag;
    const int last = qMin(source.lineCount - 1, line + limit);
    // Starting at the found "<" makes it the first tag handed over, and returning false stops the
    // reading there. If no ">" comes up to `last`, the tag arrives unclosed.
    forEachHtmlTag(source, line, last, state, found->start, [&tag](const HtmlTag &t) {
        tag = t;
        return false;
    });
    return tag;
}

} // namespace kivo
