#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kivo {

class Prompts;

// Runs the table editor on `lines`. The grid starts with `columns` by `rows`
// empty cells; when the first line begins with "<TABLE" (in any case, at its
// very first character) the lines are read back into the grid and the
// settings instead. Returns true when the user pressed "&Ok": `lines` then
// holds the new table's lines. On cancel `lines` is left as it was.
bool EditTable(int columns, int rows, QStringList &lines, Prompts &prompts,
               const QString &settingsFile, QWidget *owner = nullptr);

} // namespace kivo
