#pragma once

#include "GridCells.h"
#include "TableSettings.h"

#include <QStringList>

namespace kivo {

// The markup of a table, one element a line, without line terminators: the
// TABLE start tag with its numeric attributes, the caption when there is one,
// one line of cells per data row, and "</TABLE>".
//
// Data cell (c, r) of the table is the grid's cell c columns right of its
// fixed columns and r rows below its fixed rows, read in the grid's current
// order, for `dataColumns` columns and `dataRows` rows. Cells beyond the
// grid's own counts read as the grid keeps them (hidden texts, or empty).
// A cell in one of the first `headingRows` rows or `headingColumns` columns
// is a TH cell, every other a TD cell. Cell and caption texts go in exactly
// as they stand; only an empty caption is left out.
QStringList BuildTable(const TableSettings &settings, const GridCells &grid);

} // namespace kivo
