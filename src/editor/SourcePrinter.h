#pragma once

#include <QFont>
#include <QStringList>

class QPrinter;

namespace kivo {

// Prints `lines` as plain text, one document line per printed line, in
// `font`, starting new pages as needed. Tabs are expanded to the next
// multiple of eight columns; a line wider than the page is cut at its edge.
// False when the printer could not be started.
bool printSourceLines(QPrinter &printer, const QStringList &lines, const QFont &font);

// `line` with tabs expanded to blanks at every eighth column.
QString expandTabs(const QString &line);

} // namespace kivo
