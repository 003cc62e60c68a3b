/*
 * Turns a document's lines and a selection into the lines handed to the table editor and the
 * character range its result replaces. FindTableCommandTarget computes where each line starts,
 * clamps the selection to the text, then takes either the whole table at the caret or the lines
 * the selection touches. Both paths measure in the same offsets, so lineBreakLength has to match
 * the CR LF that TableInsertionText writes.
 */
#include "TableCommandTarget.h"

#include "AsciiCase.h"

#include <QList>

#include <algorithm>

namespace kivo {

namespace {

constexpr int lineBreakLength = 2;
const QString tableStart = QStringLiteral("<TABLE");
const QString tableEnd = QStringLiteral("</TABLE>");

// The offset of the first character of every line.
QList<int> lineStartOffsets(const QStringList &lines)
{
    QList<int> starts;
    starts.reserve(lines.size());
    int offset = 0;
    for (const QString &line : lines) {
        starts << offset;
        offset += int(line.size()) + lineBreakLength;
    }
    return starts;
}

// The line holding `offset`: the last line starting at or before it. An
// offset inside a line break belongs to the line the break ends.
int lineOfOffset(const QList<int> &starts, int offset)
{
    const auto behind = std::upper_bound(starts.cbegin(), starts.cend(), offset);
    return qMax(0, int(behind - starts.cbegin()) - 1);
}

TableCommandTarget selectedLines(const QStringList &lines, const QList<int> &starts, int start,
                                 int length)
{
    const int first = lineOfOffset(starts, start);
    const int last = lineOfOffset(starts, start + length);
    return {lines.mid(first, last - first + 1), start, length};
}

// The table that begins on line `first`, through its "</TABLE>".
TableCommandTarget wholeTable(const QStringList &lines, const QList<int> &starts, int first)
{
    // These defaults stand when no end tag is found: the target is then the first line alone.
    int last = first;
    qsizetype endColumn = lines[first].size();
    for (int i = first; i < lines.size(); ++i) {
        const qsizetype found = asciiUpper(lines[i]).indexOf(tableEnd);
        if (found >= 0) {
            last = i;
            endColumn = found + tableEnd.size();
            break;
        }
    }
    TableCommandTarget target{lines.mid(first, last - first + 1), starts[first], 0};
    target.lines.last().truncate(endColumn);
    // The break is replaced too when the end tag closes its line, since the inserted text brings
    // its own. If that line starts at 9 and the tag ends at column 8, the end is 17, or 19 with a
    // break.
    const bool restOfLineIsTable = endColumn == lines[last].size();
    const bool breakFollows = last + 1 < lines.size();
    const int end = starts[last] + int(endColumn)
                    + (restOfLineIsTable && breakFollows ? lineBreakLength : 0);
    target.replaceLength = end - target.replaceStart;
    return target;
}

} // namespace

TableCommandTarget FindTableCommandTarget(const QStringList &documentLines, int selectionStart,
                                          int selectionLength)
{
    // An empty document counts as one empty line, so starts.last() and lines[caretLine] exist.
    const QStringList lines = documentLines.isEmpty() ? QStringList{QString()} : documentLines;
    const QList<int> starts = lineStartOffsets(lines);
    const int textLength = starts.last() + int(lines.last().size());
    const int start = qBound(0, selectionStart, textLength);
    const int length = qBound(0, selectionLength, textLength - start);

    const int caretLine = lineOfOffset(starts, start);
    // This tests the clamped length, so a selection starting at or behind the text's end counts as
    // a caret.
    if (length == 0 && asciiUpper(lines[caretLine]).startsWith(tableStart))
        return wholeTable(lines, starts, caretLine);
    return selectedLines(lines, starts, start, length);
}

QString TableInsertionText(const QStringList &tableLines)
{
    QString text;
    for (const QString &line : tableLines)
        text += line + QLatin1String("\r\n");
    return text;
}

} // namespace kivo
