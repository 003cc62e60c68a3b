#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

namespace kivo {

// Printed at the start of each further printed line of a document line too
// wide for the page, so that a reader sees it continues the line above.
inline const QString ContinuationMark = QStringLiteral(u"\u00BB ");

// Prints `lines` as plain text, one document line per printed line, in
// `font`, starting new pages as needed. Tabs are expanded to the next
// multiple of eight columns; a line wider than the page goes on over the
// following printed lines, each behind ContinuationMark, so that no text is
// lost at the edge. False when the printer could not be started.
bool printSourceLines(QPrinter &printer, const QStringList &lines, const QFont &font);

// `line` with tabs expanded to blanks at every eighth column.
QString expandTabs(const QString &line);

} // namespace kivo
