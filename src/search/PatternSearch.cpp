/*
 * Finds the matches of a pattern in the text control, then selects the first or replaces them.
 * Both entry points collect their matches through findMatches before they change anything, so the
 * offsets are those of the untouched text. Matching runs line by line, or over the whole text when
 * the pattern spans lines, where string positions must be converted to control offsets. Replacing
 * walks the list in ascending order and corrects each offset by what the earlier replacements
 * added or removed.
 */
#include "PatternSearch.h"

#include "PositionHelpers.h"
#include "TextControl.h"
#include "TextSearch.h"

#include <QList>
#include <optional>

namespace kivo {

namespace {

constexpr QChar ParagraphSeparator(0x2029);

// Where a search begins: the first line, and the line on which it resumes
// behind a non-empty selection (-1 when there is none).
struct SearchStart {
    int firstLine = 0;
    int resumeLine = -1;
    int selectionEnd = 0;
};

std::optional<SearchStart> searchStart(const TextControl &control, int startOffset)
{
    SearchStart start;
    start.firstLine = LineOfOffset(control, startOffset);
    if (start.firstLine > control.LineTotal())
        return std::nullopt;
    start.selectionEnd = control.SelectionStart() + control.SelectionLength();
    // A bare caret leaves resumeLine at -1, so its line is searched from the start, including the
    // text before the caret.
    if (control.SelectionLength() > 0)
        start.resumeLine = LineOfOffset(control, start.selectionEnd);
    return start;
}

// Up to `limit` matches (0: no limit), line by line. The rule of the
// selection's end holds until the first match; from there each search
// resumes behind the previous match.
QList<ControlMatch> lineMatches(const TextControl &control, const SearchPattern &pattern,
                                const QString &replaceText, const SearchStart &start, int limit)
{
    QList<ControlMatch> matches;
    for (int line = start.firstLine, lines = control.lineCount(); line < lines; ++line) {
        const QString text = control.ReadLine(line);
        const int base = control.lineIndex(line);
        // ReadLine's text counts from 0, so the line's offset is taken off: a selection ending at
        // 26 on a line that begins at 20 resumes at 6. After a match on an earlier line, this line
        // is searched from its start.
        const qsizetype at = matches.isEmpty() && line == start.resumeLine ? start.selectionEnd - base : 0;
        // The break below keeps the remainder above 0 for a limited search; passing 0 would lift
        // the limit.
        for (const TextMatch &found : pattern.matchAll(text, at, limit > 0 ? limit - matches.size() : 0)) {
            matches.append({base + int(found.start), int(found.length),
                            pattern.replacementFor(found, replaceText)});
        }
        if (limit > 0 && matches.size() == limit)
            break;
    }
    return matches;
}

// The same over the whole text from the search's start, for a pattern that
// names line breaks.
QList<ControlMatch> textMatches(const TextControl &control, const SearchPattern &pattern,
                                const QString &replaceText, const SearchStart &start, int limit)
{
    QString subject = control.rawText();
    // One character replaces one character, so positions in the subject are still positions in the
    // control's raw text.
    subject.replace(ParagraphSeparator, QLatin1Char('\n'));
    // The selection's end counts only if it lies on the first line; otherwise matching begins at
    // the start of that line.
    const int fromOffset = start.resumeLine == start.firstLine ? start.selectionEnd
                                                                : control.lineIndex(start.firstLine);
    QList<ControlMatch> matches;
    const qsizetype at = control.positionOfOffset(fromOffset);
    for (const TextMatch &found : pattern.matchAll(subject, at, limit)) {
        const int first = control.offsetOfPosition(int(found.start));
        // The end is converted on its own because a line break is one position but two offsets:
        // "a", a break and "b" are 3 positions and 4 offsets.
        const int end = control.offsetOfPosition(int(found.start + found.length));
        matches.append({first, end - first, pattern.replacementFor(found, replaceText)});
    }
    return matches;
}

QList<ControlMatch> findMatches(const TextControl &control, const SearchPattern &pattern,
                                const QString &replaceText, int startOffset, int limit)
{
    if (!pattern.isValid() || pattern.text().isEmpty())
        return {};
    const std::optional<SearchStart> start = searchStart(control, startOffset);
    if (!start)
        return {};
    return pattern.spansLines() ? textMatches(control, pattern, replaceText, *start, limit)
                                : lineMatches(control, pattern, replaceText, *start, limit);
}

} // namespace

bool FindPattern(TextControl &control, const SearchPattern &pattern, int startOffset)
{
    const QList<ControlMatch> matches = findMatches(control, pattern, {}, startOffset, 1);
    if (matches.isEmpty())
        return false;
    control.select(matches.first().start, matches.first().length);
    return true;
}

int ReplacePattern(TextControl &control, const SearchPattern &pattern, const QString &replaceText,
                   int start, ReplaceScope scope)
{
    const QList<ControlMatch> matches =
        findMatches(control, pattern, replaceText, start, scope == ReplaceScope::All ? 0 : 1);
    if (matches.isEmpty())
        return 0;
    // Offsets of later matches move by what each replacement added or removed.
    int shift = 0;
    int lastStart = 0;
    int lastEnd = 0;
    control.beginEditBlock();
    for (const ControlMatch &match : matches) {
        lastStart = match.start + shift;
        control.select(lastStart, match.length);
        control.ReplaceSelection(match.replacement);
        lastEnd = control.SelectionStart();
        // With matches of length 3 at 10 and 20, a first replacement of 5 gives a shift of 2, and
        // the second match is selected at 22.
        shift += lastEnd - lastStart - match.length;
    }
    control.select(lastStart, lastEnd - lastStart);
    control.endEditBlock();
    return int(matches.size());
}

} // namespace kivo
