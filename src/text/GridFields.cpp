/*
 * Carries a grid's data cells to field lines and back, and moves single data rows. Both
 * conversions start behind the fixed rows and columns and must be given the same quote and quoting
 * mode for texts to survive the round trip.
 */
#include "GridFields.h"

#include "FieldLine.h"

namespace kivo {

QStringList GridToLines(const GridCells &grid, QChar quote, QuoteInText quoteInText)
{
    // In Lost mode the replacement is the quote itself, so the cell text stays unchanged.
    const QString quoteInCell = quoteInText == QuoteInText::Doubled ? QString(2, quote) : QString(quote);
    QStringList lines;
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        QStringList fields;
        for (int col = grid.fixedCols(); col < grid.colCount(); ++col)
            fields << quote + QString(grid.cell(col, row)).replace(quote, quoteInCell) + quote;
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}

void LinesToGrid(const QStringList &lines, GridCells &grid, QChar quote, QuoteInText quoteInText)
{
    const int firstRow = grid.fixedRows();
    const int firstCol = grid.fixedCols();
    // With no lines, setRowCount still keeps one data row, which the next block empties.
    grid.setRowCount(int(lines.size()) + firstRow);
    if (lines.isEmpty()) {
        for (int col = firstCol; col < grid.colCount(); ++col)
            grid.setCell(col, firstRow, QString());
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = SplitFields(lines.at(i), quote, quoteInText);
        // Four fields behind one fixed column need five columns.
        const int needed = int(fields.size()) + firstCol;
        if (grid.colCount() < needed)
            grid.setColCount(needed);
        for (int f = 0; f < fields.size(); ++f)
            grid.setCell(firstCol + f, firstRow + i, fields.at(f));
    }
}

int MoveGridRow(GridCells &grid, int row, GridDirection direction)
{
    const int current = row;
    const int neighbour = direction == GridDirection::Up ? current - 1 : current + 1;
    const auto isDataRow = [&grid](int r) { return r >= grid.fixedRows() && r < grid.rowCount(); };
    // The current row is tested too, since it may itself be a fixed row or lie outside the grid.
    if (!isDataRow(current) || !isDataRow(neighbour))
        return current;
    grid.exchangeRows(current, neighbour);
    return neighbour;
}

} // namespace kivo
