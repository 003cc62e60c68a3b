/*
 * Both functions write over the current selection; the edit block in insertLines groups the
 * replacements for all its lines into one edit.
 */
#include "InsertionRoad.h"

#include "TextControl.h"

namespace kivo {

void insertLines(TextControl &control, const QStringList &lines, bool focus)
{
    control.hide();
    // Even an empty edit block reports the document changed.
    if (!lines.isEmpty()) {
        control.beginEditBlock();
        for (const QString &line : lines)
            control.ReplaceSelection(line + QLatin1String("\r\n"));
        control.endEditBlock();
    }
    control.show();
    // Hiding a focused widget takes its focus away, so it must be set again.
    if (focus)
        control.setFocus();
}

void insertText(TextControl &control, const QString &text)
{
    control.ReplaceSelection(text);
}

} // namespace kivo
