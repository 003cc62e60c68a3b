/*
 * Carries the user tag list from file bytes over text lines into a grid and back. Reading runs
 * fileLines() and then grid(); before lines() is used for saving, firstUnstorableCell() must have
 * found nothing.
 */
#include "UserTagFile.h"

#include "GridFields.h"
#include "TextFileFormat.h"

namespace kivo::usertags {

namespace {

const char *const HeaderTexts[Columns] = {"Start Tag", "End Tag", "Description"};

QString columnName(const GridCells &grid, int col)
{
    // A column without header text is named by its number from 1, as happens to a fourth column in
    // a widened grid.
    const QString header = grid.cell(col, 0);
    return header.isEmpty() ? QString::number(col + 1) : QLatin1Char('"') + header + QLatin1Char('"');
}

} // namespace

QStringList fileLines(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return textLines(end < 0 ? bytes : bytes.left(end));
}

GridCells grid(const QStringList &lines)
{
    GridCells cells;
    cells.setFixedCols(0);
    cells.setFixedRows(1);
    cells.setColCount(Columns);
    LinesToGrid(lines, cells, Quote);
    // Set after loading, so the grid has 254 entry rows under the header however many lines came
    // in.
    cells.setRowCount(Entries + 1);
    for (int col = 0; col < Columns; ++col)
        cells.setCell(col, 0, QLatin1String(HeaderTexts[col]));
    return cells;
}

QStringList lines(const GridCells &grid)
{
    return GridToLines(grid, Quote);
}

std::optional<CellPlace> firstUnstorableCell(const GridCells &grid)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
            if (grid.cell(col, row).contains(Quote))
                return CellPlace{col, row};
    return std::nullopt;
}

QString unstorableCellMessage(const GridCells &grid, CellPlace place)
{
    // The row goes in unshifted: the header is row 0, so the first entry is already row 1.
    return QStringLiteral("The tags cannot be saved: row %1, column %2 holds a backquote (`), "
                          "which the user tag list cannot store. Remove it and save again.")
        .arg(place.row)
        .arg(columnName(grid, place.col));
}

} // namespace kivo::usertags
