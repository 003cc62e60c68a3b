/*
 * Runs the table dialog once, from either an empty grid or parsed lines, and writes the caller's
 * lines only on acceptance.
 */
#include "EditTable.h"

#include "AsciiCase.h"
#include "Settable.h"
#include "TableParse.h"

#include <QSpinBox>

namespace kivo {

namespace {

bool beginsWithTable(const QStringList &lines)
{
    return !lines.isEmpty() && asciiUpper(lines.first()).startsWith(QLatin1String("<TABLE"));
}

} // namespace

bool EditTable(int columns, int rows, QStringList &lines, Prompts &prompts,
               const QString &settingsFile, QWidget *owner)
{
    TFM_SetTable dialog(prompts, settingsFile, owner);
    dialog.SCOL->setValue(columns);
    dialog.SROW->setValue(rows);
    if (beginsWithTable(lines))
        dialog.load(ParseTable(lines));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog's accept() has committed the cell being edited by now, so its text is included.
    lines = dialog.BuildTable();
    return true;
}

} // namespace kivo
