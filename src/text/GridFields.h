#pragma once

#include "FieldLine.h"
#include "GridCells.h"

#include <QChar>
#include <QStringList>

namespace kivo {

// One field line per row below the fixed rows, blank rows too: each cell
// right of the fixed columns enclosed in `quote`, cells joined by ",", texts
// unchanged. With the backquote and three columns a blank row gives ``,``,``.
// With QuoteInText::Doubled a quote character inside a cell is written twice,
// so that the line reads back (and into a spreadsheet) with it.
QStringList GridToLines(const GridCells &grid, QChar quote,
                        QuoteInText quoteInText = QuoteInText::Lost);

// Fills the grid from field lines split with SplitFields: one row per line
// below the fixed rows (the row count becomes lines + fixed rows; rows beyond
// are hidden, not cleared), fields written from the first column right of the
// fixed ones. The column count grows to fit the longest line and never
// shrinks; cells right of a line's last field keep their texts. An empty list
// leaves one data row, emptied.
void LinesToGrid(const QStringList &lines, GridCells &grid, QChar quote,
                 QuoteInText quoteInText = QuoteInText::Lost);

enum class GridDirection { Up, Down };

// Exchanges every cell of the current row `row` with the row above or below
// and returns that row, to be made current. Nothing happens up from the first
// row below the fixed rows or down from the last row: `row` comes back.
int MoveGridRow(GridCells &grid, int row, GridDirection direction);

} // namespace kivo
