#include "TagWrapping.h"

#include "PositionHelpers.h"
#include "TextControl.h"

namespace kivo {

namespace {

// Inserts `tag` into line `line` before 1-based `column`, or at the line's
// end when the column lies behind it. The whole line is kept.
void insertIntoLine(TextControl &control, int line, int column, const QString &tag)
{
    QString text = control.ReadLine(line);
    text.insert(qBound(0, column - 1, int(text.size())), tag);
    control.ReplaceLine(line, text);
}

} // namespace

void WrapSelection(TextControl &control, QString tagName)
{
    const qsizetype amp = tagName.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        tagName.remove(amp, 1);
    const int tagLength = int(tagName.size());
    const int length = control.SelectionLength();
    const int start = control.SelectionStart();
    const LineRange lines = SelectionLines(control);
    const ColumnRange columns = SelectionColumns(control);

    // Both tags go in as one undo step.
    control.beginEditBlock();
    insertIntoLine(control, lines.last, columns.end, QLatin1String("</") + tagName + QLatin1Char('>'));
    insertIntoLine(control, lines.first, columns.start, QLatin1Char('<') + tagName + QLatin1Char('>'));

    if (length == 0)
        control.setCaret(start + tagLength + 2);
    else
        control.select(start, 2 * tagLength + 5 + length);
    control.endEditBlock();
}

void WrapLinesInList(TextControl &control, const QString &listTag, const QString &itemTag)
{
    control.hide();
    const LineRange lines = SelectionLines(control);
    const QString item = QLatin1Char('<') + itemTag + QLatin1Char('>');
    const QString closing = QLatin1String("\r\n</") + listTag + QLatin1Char('>');

    // The list replaces the touched lines' text in one edit; the line break
    // behind the last of them, if any, stays where it was.
    QString list = QLatin1Char('<') + listTag + QLatin1Char('>');
    for (int i = lines.first; i <= lines.last; ++i)
        list += QLatin1String("\r\n") + item + control.ReadLine(i);
    list += closing;

    const int start = control.lineIndex(lines.first);
    const int end = control.lineIndex(lines.last) + int(control.ReadLine(lines.last).size());
    control.select(start, end - start);
    control.ReplaceSelection(list);
    // The caret ends at the end of the last item line.
    control.setCaret(start + int(list.size() - closing.size()));
    control.show();
    control.setFocus();
}

void InsertSingleTag(TextControl &control, const QString &tag)
{
    control.setCaret(control.SelectionStart());
    control.ReplaceSelection(tag);
}

} // namespace kivo
