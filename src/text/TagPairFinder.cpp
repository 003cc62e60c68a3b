#include "TagPairFinder.h"

#include "BlankTest.h"

namespace kivo {

namespace {

bool holds(const QString &line, int column, QLatin1Char character)
{
    return column >= 1 && column <= line.size() && line.at(column - 1) == character;
}

QString columnsText(const QString &line, int first, int last)
{
    return line.mid(first - 1, last - first + 1);
}

// Where the selection's last character is: normally just before the end
// column; for a selection that ends right behind a line break, the last
// character of the line before (the break itself is no tag text).
struct LastCharacter {
    int line;
    int column;
};

LastCharacter lastSelectedCharacter(const LineReader &readLine, LineRange lines,
                                    ColumnRange columns)
{
    if (columns.end == 1 && lines.last > lines.first) {
        const int line = lines.last - 1;
        return {line, int(readLine(line).size())};
    }
    return {lines.last, columns.end - 1};
}

} // namespace

std::optional<TagSpan> openingTagAt(const QString &line, int column)
{
    if (!holds(line, column, QLatin1Char('<')))
        return std::nullopt;
    const qsizetype close = line.indexOf(QLatin1Char('>'), column);
    if (close < 0)
        return std::nullopt;
    return TagSpan{0, column, int(close) + 1};
}

std::optional<TagSpan> closingTagEndingAt(const QString &line, int column)
{
    if (!holds(line, column, QLatin1Char('>')))
        return std::nullopt;
    const qsizetype open = line.lastIndexOf(QLatin1Char('<'), column - 1);
    if (open < 0)
        return std::nullopt;
    return TagSpan{0, int(open) + 1, column};
}

std::optional<TagPair> findTagPair(const LineReader &readLine, LineRange lines,
                                   ColumnRange columns)
{
    const QString firstLine = readLine(lines.first);
    std::optional<TagSpan> opening = openingTagAt(firstLine, columns.start);
    if (!opening)
        return std::nullopt;
    opening->line = lines.first;

    const LastCharacter last = lastSelectedCharacter(readLine, lines, columns);
    const QString lastLine = last.line == lines.first ? firstLine : readLine(last.line);
    std::optional<TagSpan> closing = closingTagEndingAt(lastLine, last.column);
    if (!closing)
        return std::nullopt;
    closing->line = last.line;

    // Both tags would claim the same characters (a selection of "<B>" alone):
    // removing one would make the other point at text that is no tag.
    if (closing->line == opening->line && closing->firstColumn <= opening->lastColumn)
        return std::nullopt;

    TagPair pair;
    pair.opening = *opening;
    pair.closing = *closing;
    pair.openingText = columnsText(firstLine, opening->firstColumn, opening->lastColumn)
                           .left(TagPair::ShownLength);
    pair.closingText = columnsText(lastLine, closing->firstColumn + 1, closing->lastColumn)
                           .left(TagPair::ShownLength);
    if (isBlank(pair.openingText) || isBlank(pair.closingText))
        return std::nullopt;
    return pair;
}

QString withoutSpan(QString line, const TagSpan &span)
{
    return line.remove(span.firstColumn - 1, span.lastColumn - span.firstColumn + 1);
}

} // namespace kivo
