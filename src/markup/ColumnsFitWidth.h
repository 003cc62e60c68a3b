#pragma once

class QTableView;

namespace kivo {

// Keeps the columns of `grid` sharing the width of its viewport, each in the
// proportion of the widths it has when the viewport's width changes (the
// design widths at first, the user's own after dragging). So the grid never
// scrolls sideways while its window is wide enough for every column to have
// a few pixels, and a column dragged wider stays so until the next resize.
void keepColumnsFittingWidth(QTableView &grid);

} // namespace kivo
