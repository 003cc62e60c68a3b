/*
 * Keeps cell texts apart from the grid's size. Counts only describe which cells are inside; the
 * stored rows grow on demand when something is written, exchanged or moved, and may differ in
 * length. Reading past the stored part gives an empty text.
 */
#include "GridCells.h"

namespace kivo {

QString GridCells::cell(int col, int row) const
{
    if (row < 0 || col < 0 || row >= m_cells.size() || col >= m_cells.at(row).size())
        return {};
    return m_cells.at(row).at(col);
}

void GridCells::setCell(int col, int row, const QString &text)
{
    if (row < 0 || col < 0)
        return;
    // The reference stays valid only until m_cells is resized again.
    QStringList &cells = storedRow(row);
    if (col >= cells.size())
        cells.resize(col + 1);
    cells[col] = text;
}

void GridCells::setRowCount(int count)
{
    m_rowCount = qMax(count, m_fixedRows + 1);
}

void GridCells::setColCount(int count)
{
    m_colCount = qMax(count, m_fixedCols + 1);
}

void GridCells::setFixedRows(int count)
{
    m_fixedRows = qMax(count, 0);
    // Passes the old count through the lower limit again: 5 rows with 5 fixed become 6.
    setRowCount(m_rowCount);
}

void GridCells::setFixedCols(int count)
{
    m_fixedCols = qMax(count, 0);
    setColCount(m_colCount);
}

void GridCells::exchangeRows(int first, int second)
{
    if (first < 0 || second < 0 || first == second)
        return;
    // Both rows must exist before they are swapped; growing to the higher index covers both.
    storedRow(qMax(first, second));
    m_cells.swapItemsAt(first, second);
}

void GridCells::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    storedRow(qMax(from, to));
    m_cells.move(from, to);
}

void GridCells::moveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    for (QStringList &cells : m_cells) {
        // Rows may be shorter than the move reaches, so each is widened first.
        if (cells.size() <= qMax(from, to))
            cells.resize(qMax(from, to) + 1);
        cells.move(from, to);
    }
}

QStringList &GridCells::storedRow(int row)
{
    if (row >= m_cells.size())
        m_cells.resize(row + 1);
    return m_cells[row];
}

} // namespace kivo
