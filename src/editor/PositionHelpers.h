#pragma once

#include "SelectionRanges.h"

#include <QString>
#include <QStringList>

namespace kivo {

class TextControl;

// Scrolls so that the caret's line is the first visible line.
void ScrollCaretToTop(TextControl &control);

// The line holding `offset`; offset 0 asks for the line of the selection start.
int LineOfOffset(const TextControl &control, int offset);

// First and last line touched by the selection. A selection that ends just
// after a line break has the following line as its last line.
LineRange SelectionLines(const TextControl &control);
ColumnRange SelectionColumns(const TextControl &control);

// Searches from the line of `startOffset` to the end, line by line, and
// selects the first match. On the line where a non-empty selection ends the
// search resumes behind the selection. Never wraps around; on failure the
// selection is unchanged.
bool FindInLines(TextControl &control, const QString &searchText, int startOffset, bool matchCase);

} // namespace kivo
