/*
 * Converts the control's character offsets to lines counted from 0 and columns counted from 1, and
 * uses them to scroll and search. LineOfOffset is the base for the others, so its special meaning
 * of offset 0 reaches them too.
 */
#include "PositionHelpers.h"

#include "AsciiCase.h"
#include "TextControl.h"

namespace kivo {

void ScrollCaretToTop(TextControl &control)
{
    const int top = control.firstVisibleLine();
    const int caretLine = LineOfOffset(control, control.SelectionStart());
    control.lineScroll(caretLine - top);
}

int LineOfOffset(const TextControl &control, int offset)
{
    return control.lineFromChar(offset == 0 ? control.SelectionStart() : offset);
}

LineRange SelectionLines(const TextControl &control)
{
    const int start = control.SelectionStart();
    return {LineOfOffset(control, start), LineOfOffset(control, start + control.SelectionLength())};
}

ColumnRange SelectionColumns(const TextControl &control)
{
    const LineRange lines = SelectionLines(control);
    const int start = control.SelectionStart();
    const int end = start + control.SelectionLength();
    // With a line starting at offset 10, a selection from 12 to 15 gives columns 3 and 6, so the
    // last column is the one behind the selected text.
    return {start - control.lineIndex(lines.first) + 1, end - control.lineIndex(lines.last) + 1};
}

bool FindInLines(TextControl &control, const QString &searchText, int startOffset, bool matchCase)
{
    if (searchText.isEmpty())
        return false;
    const int total = control.LineTotal();
    const int firstLine = LineOfOffset(control, startOffset);
    if (firstLine > total)
        return false;

    const int selectionEnd = control.SelectionStart() + control.SelectionLength();
    // Without a selection, -1 matches no line and each line is searched from its start.
    const int resumeLine = control.SelectionLength() > 0 ? LineOfOffset(control, selectionEnd) : -1;
    const int lines = control.lineCount();
    for (int i = firstLine; i < lines; ++i) {
        const int base = control.lineIndex(i);
        const QString line = control.ReadLine(i);
        // On the line where a selection ends the search resumes behind it.
        const qsizetype from = i == resumeLine ? selectionEnd - base : 0;
        const qsizetype found = matchCase ? line.indexOf(searchText, from)
                                          : indexOfIgnoringAsciiCase(line, searchText, from);
        if (found >= 0) {
            control.select(base + int(found), int(searchText.size()));
            return true;
        }
    }
    return false;
}

} // namespace kivo
