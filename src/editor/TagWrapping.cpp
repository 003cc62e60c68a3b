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

    insertIntoLine(control, lines.last, columns.end, QLatin1String("</") + tagName + QLatin1Char('>'));
    insertIntoLine(control, lines.first, columns.start, QLatin1Char('<') + tagName + QLatin1Char('>'));

    if (length == 0)
        control.setCaret(start + tagLength + 2);
    else
        control.select(start, 2 * tagLength + 5 + length);
}

void WrapLinesInList(TextControl &control, const QString &listTag, const QString &itemTag)
{
    control.hide();
    const LineRange lines = SelectionLines(control);
    control.InsertLine(lines.last + 1, QLatin1String("</") + listTag + QLatin1Char('>'));
    control.InsertLine(lines.first, QLatin1Char('<') + listTag + QLatin1Char('>'));
    const QString item = QLatin1Char('<') + itemTag + QLatin1Char('>');
    for (int i = lines.first + 1; i <= lines.last + 1; ++i)
        control.ReplaceLine(i, item + control.ReadLine(i));
    control.show();
    control.setFocus();
}

void InsertSingleTag(TextControl &control, const QString &tag)
{
    control.setCaret(control.SelectionStart());
    control.ReplaceSelection(tag);
}

} // namespace kivo
