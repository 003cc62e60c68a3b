#include "ReplaceText.h"

#include "AsciiCase.h"
#include "PositionHelpers.h"
#include "TextControl.h"

#include <QList>

namespace kivo {

namespace {

// Where FindInLines would find `searchText` after each replacement: behind
// the hit on its line, then every following line from its start, always
// behind the previous hit. Found in one pass over the lines, as the offsets
// of the text before any replacement. The search text holds no line break,
// so what follows a replacement is the text that followed the hit.
QList<int> followingHits(const TextControl &control, const QString &searchText, int firstHit,
                         bool matchCase)
{
    const QString needle = matchCase ? searchText : asciiUpper(searchText);
    QList<int> hits;
    int line = control.lineFromChar(firstHit);
    qsizetype from = firstHit + searchText.size() - control.lineIndex(line);
    for (const int lines = control.lineCount(); line < lines; ++line, from = 0) {
        const QString text = control.ReadLine(line);
        const QString searched = matchCase ? text : asciiUpper(text);
        const int base = control.lineIndex(line);
        for (qsizetype at = searched.indexOf(needle, from); at >= 0;
             at = searched.indexOf(needle, at + needle.size()))
            hits.append(base + int(at));
    }
    return hits;
}

} // namespace

int ReplaceOccurrences(TextControl &control, const QString &searchText, const QString &replacement,
                       int start, bool matchCase, ReplaceScope scope)
{
    if (!FindInLines(control, searchText, start, matchCase))
        return 0;
    QList<int> hits{control.SelectionStart()};
    if (scope == ReplaceScope::All)
        hits += followingHits(control, searchText, hits.first(), matchCase);

    // Offsets of later hits move by what each replacement added or removed.
    int shift = 0;
    int lastStart = 0;
    int lastEnd = 0;
    control.beginEditBlock();
    for (const int hit : hits) {
        lastStart = hit + shift;
        control.select(lastStart, int(searchText.size()));
        control.ReplaceSelection(replacement);
        // The caret is behind the inserted text, in offsets where a line
        // break counts two.
        lastEnd = control.SelectionStart();
        shift += lastEnd - lastStart - int(searchText.size());
    }
    control.select(lastStart, lastEnd - lastStart);
    control.endEditBlock();
    return int(hits.size());
}

} // namespace kivo
