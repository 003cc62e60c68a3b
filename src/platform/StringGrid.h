#pragma once

#include "GridCells.h"

#include <QTableView>

namespace kivo {

class StringGridModel;

// A grid of text cells addressed by column and row, for the table editor,
// the user tag list, the link dialog and the form element dialog.
//
// The leading `fixedRows()` rows and `fixedCols()` columns are header cells
// inside the grid's own cell space: cell (0, 0) is the corner when there is
// one fixed row and one fixed column. They are drawn as header sections,
// cannot be edited, selected or made current, and Tab passes over them.
// The view's own headers are hidden.
//
// Cells keep their text when the grid shrinks: lowering the row or column
// count only hides the cells beyond, and raising it again shows their
// earlier texts. Cells outside the grid may be written too; they show when
// the grid grows over them.
//
// The grid always has at least one row below its fixed rows and one column
// right of its fixed columns: a smaller row or column count is raised to
// that, and more fixed rows or columns than fit grow the grid. The current
// cell always lies outside the fixed cells.
class StringGrid : public QTableView {
    Q_OBJECT

public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    // Every text of the grid, those outside it included, with its counts and
    // fixed counts. setCells() takes them all; the current cell stays where
    // it is as far as the new counts allow.
    GridCells cells() const;
    void setCells(const GridCells &cells);

    int rowCount() const;
    void setRowCount(int count);
    int colCount() const;
    void setColCount(int count);
    int fixedRows() const;
    void setFixedRows(int count);
    int fixedCols() const;
    void setFixedCols(int count);
    bool isFixedCell(int col, int row) const;

    // The current cell. Values are kept inside the grid and out of the fixed
    // cells: setRow(0) on a grid with one fixed row makes row 1 current.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);

    // Exchange or move whole rows or columns: every cell of them, fixed
    // cells and cells hidden beyond the grid's edge included. A move takes
    // the row out at `from` and puts it in at `to`, shifting those between.
    void exchangeRows(int first, int second);
    void moveRow(int from, int to);
    void moveColumn(int from, int to);

    // Writes a cell's in-place edit into the grid now (the grid otherwise
    // takes it when the editor closes), so that a caller reading the cells
    // sees what the user typed.
    void commitPendingEdit();
    bool isEditing() const;

    // Cells outside the fixed ones can be edited in place (the default).
    bool isEditable() const;
    void setEditable(bool editable);

    // Mouse gestures on the fixed cells, all off by default: dragging a
    // column's right edge in a fixed row resizes it; dragging a row by its
    // fixed column, or a column by its fixed row, moves it.
    void setColSizing(bool enabled);
    void setRowMoving(bool enabled);
    void setColMoving(bool enabled);

    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);

signals:
    // The user finished editing a cell in place; not sent for setCell().
    void cellEdited(int col, int row, const QString &text);
    // The user changed the text in a cell's in-place editor: sent for every
    // change typed, before the edit is finished.
    void cellTextTyped(int col, int row, const QString &text);
    // The user dragged a row or column to a new place.
    void rowMoved(int from, int to);
    void columnMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Gesture { None, SizingColumn, MovingRow, MovingColumn };
    struct GestureStart {
        Gesture gesture = Gesture::None;
        int index = -1;   // the column being sized, or the row or column being moved
        int pressX = 0;   // where a sizing drag began, and the width it began with
        int startWidth = 0;
    };

    void keepCurrentCellValid();
    int sizableColumnAt(const QPoint &pos) const;
    GestureStart gestureAt(const QPoint &pos) const;
    void finishMove(const QPoint &pos);
    void rotateColumnWidths(int from, int to);

    StringGridModel *m_model;
    bool m_colSizing = false;
    bool m_rowMoving = false;
    bool m_colMoving = false;
    GestureStart m_gesture;
};

} // namespace kivo
