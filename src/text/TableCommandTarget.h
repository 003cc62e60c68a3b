#pragma once

#include <QStringList>

namespace kivo {

// What the table command works on: the lines it hands to the table editor and
// the part of the document that the accepted table takes the place of.
// Offsets count every line break as two characters (CR LF), as the text
// control does.
struct TableCommandTarget {
    QStringList lines;
    int replaceStart = 0;
    int replaceLength = 0;
};

// The target of the table command for a document of `documentLines` (without
// line breaks) and the selection `selectionStart`, `selectionLength`.
//
// Normally the editor is given the whole lines from the selection's first to
// its last line, and the table replaces the selected text itself, so text
// before and after the selection on those lines stays.
//
// With nothing selected and the caret on a line that, in capitals, begins with
// "<TABLE", the editor is given that table: the lines from there through the
// first line holding "</TABLE>" (in any case), and the table replaces exactly
// those lines with the line break behind them. Text behind "</TABLE>" on its
// line is not part of the table: it is neither handed over nor replaced. When
// no "</TABLE>" follows, only the caret's line is handed over and replaced, so
// the command never takes away text that it did not read.
TableCommandTarget FindTableCommandTarget(const QStringList &documentLines, int selectionStart,
                                          int selectionLength);

// The text the accepted table's lines go into the document as: each line
// followed by CR LF.
QString TableInsertionText(const QStringList &tableLines);

} // namespace kivo
