#pragma once

#include "SelectionRanges.h"

#include <QString>
#include <functional>
#include <optional>

namespace kivo {

// Where one tag sits: its line and the 1-based columns of its "<" and ">".
struct TagSpan {
    int line = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool operator==(const TagSpan &) const = default;
};

// The tag pair around a selection, as the context menu offers it and the
// removal takes it out. The spans locate the whole tags; the texts are what
// the menu shows, each cut to its first TagPair::ShownLength characters.
struct TagPair {
    static constexpr int ShownLength = 20;

    TagSpan opening;
    TagSpan closing;
    QString openingText;   // with its "<" and ">"
    QString closingText;   // without its "<": "/B>" for "</B>"
};

using LineReader = std::function<QString(int line)>;

// The tag that begins with the "<" at `column` of `line` and ends at the
// first ">" after it; none when the column holds no "<" or the line has no
// ">" behind it.
std::optional<TagSpan> openingTagAt(const QString &line, int column);

// The tag that ends with the ">" at `column` of `line`, found by walking
// back to the nearest "<"; none when the column holds no ">" or the walk
// reaches the start of the line without a "<".
std::optional<TagSpan> closingTagEndingAt(const QString &line, int column);

// The pair around the selection given by its lines and columns: an opening
// tag that starts at the selection's first character and a closing tag that
// ends at its last one. A selection that ends at column 1 of a line (just
// behind a line break) has its last character at the end of the line before.
// No pair when either tag is missing, a shown text is empty by the blank
// test, or the two tags overlap.
std::optional<TagPair> findTagPair(const LineReader &readLine, LineRange lines,
                                   ColumnRange columns);

// `line` without the columns of `span`.
QString withoutSpan(QString line, const TagSpan &span);

} // namespace kivo
