#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kivo {

// The texts of a string grid, addressed by column and row, without the
// widget: `colCount()` columns and `rowCount()` rows, of which the leading
// `fixedCols()` columns and `fixedRows()` rows are header cells.
//
// Cells keep their text when the grid shrinks: lowering the row or column
// count only puts the cells beyond outside the grid, and raising it again
// brings their earlier texts back. Cells outside the grid may be written
// too; they come inside when the grid grows over them.
//
// There is always at least one row below the fixed rows and one column right
// of the fixed columns: a smaller row or column count is raised to that, and
// more fixed rows or columns than fit grow the grid.
class GridCells {
public:
    // Five columns and five rows, one of each fixed: the shape of a new grid.
    GridCells() = default;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    int colCount() const { return m_colCount; }
    void setColCount(int count);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    bool isFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

    // Exchange or move whole rows or columns: every cell of them, fixed
    // cells and cells outside the grid included. A move takes the row out
    // at `from` and puts it in at `to`, shifting those between. Negative
    // indexes change nothing.
    void exchangeRows(int first, int second);
    void moveRow(int from, int to);
    void moveColumn(int from, int to);

private:
    QStringList &storedRow(int row);

    // Row-major; only ever grows, so that cells outside the grid keep their texts.
    QList<QStringList> m_cells;
    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
};

} // namespace kivo
