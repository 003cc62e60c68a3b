/*
 * Implements a table of text cells with fixed leading rows and columns on top of QTableView. The
 * grid's public methods clamp their arguments and pass them to a model that owns the cells and
 * tells the view what changed; a delegate paints fixed cells as headers and reports typing. User
 * edits reach listeners in two stages, cellTextTyped while typing and cellEdited once the text is
 * in the model, while setCell() emits neither. Mouse handling keeps one gesture from press to
 * release, for sizing a column or moving a row or column. Whatever changes the counts must
 * afterwards call keepCurrentCellValid(), so that the current cell never stays in the fixed area.
 */
#include "StringGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>

namespace kivo {

// The grid's model over its cells. Counts change through resizeRows() and
// resizeColumns(), which tell the view; texts through setText().
class StringGridModel : public QAbstractTableModel {
public:
    using EditHandler = std::function<void(int col, int row, const QString &text)>;

    explicit StringGridModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cells.rowCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_cells.colCount();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The display and edit roles share one text, so an editor opens with exactly what the cell
        // shows.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(index.column(), index.row());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Leaving out ItemIsEnabled keeps the user from selecting or editing a fixed cell, and is
        // also the mark by which FixedCellDelegate::paint() recognises one. Enabling fixed cells
        // here would make them paint as ordinary cells.
        if (isFixed(index.column(), index.row()))
            return Qt::ItemNeverHasChildren;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
        return m_editable ? flags | Qt::ItemIsEditable : flags;
    }

    // Called by the view's editor only: programmatic writes use setText().
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const QString edited = value.toString();
        // The text is stored before the handler runs, so a listener that reads the cell back
        // already sees the new value.
        setText(index.column(), index.row(), edited);
        if (onEdited)
            onEdited(index.column(), index.row(), edited);
        return true;
    }

    QString text(int col, int row) const { return m_cells.cell(col, row); }

    void setText(int col, int row, const QString &text)
    {
        m_cells.setCell(col, row, text);
        // A change is announced only for a cell within the current counts, since index() has no
        // valid index for any other.
        if (row >= 0 && col >= 0 && row < rowCount() && col < columnCount())
            emit dataChanged(index(row, col), index(row, col));
    }

    bool isFixed(int col, int row) const { return m_cells.isFixed(col, row); }

    // `count` is at least one more than the fixed rows.
    void resizeRows(int count)
    {
        // Qt requires the begin and end calls to bracket the change, with the first and last
        // affected row: going from 5 to 8 rows inserts 5 to 7, going back removes 5 to 7. An equal
        // count does nothing, so callers may pass the current one.
        const int rows = rowCount();
        if (count > rows) {
            beginInsertRows({}, rows, count - 1);
            m_cells.setRowCount(count);
            endInsertRows();
        } else if (count < rows) {
            beginRemoveRows({}, count, rows - 1);
            m_cells.setRowCount(count);
            endRemoveRows();
        }
    }

    // `count` is at least one more than the fixed columns.
    void resizeColumns(int count)
    {
        const int cols = columnCount();
        if (count > cols) {
            beginInsertColumns({}, cols, count - 1);
            m_cells.setColCount(count);
            endInsertColumns();
        } else if (count < cols) {
            beginRemoveColumns({}, count, cols - 1);
            m_cells.setColCount(count);
            endRemoveColumns();
        }
    }

    int fixedRows() const { return m_cells.fixedRows(); }
    int fixedCols() const { return m_cells.fixedCols(); }

    void setFixed(int rows, int cols)
    {
        // Grows the grid before the fixed counts rise, so that at least one ordinary row and
        // column remain: asking for 3 fixed rows in a grid of 3 makes it 4 rows. A grid that is
        // already large enough keeps its size.
        resizeRows(qMax(rowCount(), rows + 1));
        resizeColumns(qMax(columnCount(), cols + 1));
        m_cells.setFixedRows(rows);
        m_cells.setFixedCols(cols);
        refreshAll();
    }

    const GridCells &cells() const { return m_cells; }

    // Takes every text and count of `cells`. The view hears of the rows and
    // columns that come or go, then of every text: lowering the fixed counts
    // first lets each count reach its new value, which may lie below the old
    // fixed counts.
    void setCells(const GridCells &cells)
    {
        m_cells.setFixedRows(qMin(fixedRows(), cells.fixedRows()));
        m_cells.setFixedCols(qMin(fixedCols(), cells.fixedCols()));
        resizeRows(cells.rowCount());
        resizeColumns(cells.colCount());
        // The row and column counts already agree at this point, so the assignment changes only
        // texts and fixed counts, which dataChanged can announce.
        m_cells = cells;
        refreshAll();
    }

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable)
    {
        m_editable = editable;
        refreshAll();
    }

    void exchangeRows(int first, int second)
    {
        m_cells.exchangeRows(first, second);
        refreshRows(first, second);
    }

    void moveRow(int from, int to)
    {
        // Announced as changed texts, not as a Qt row move. The current cell and the row heights
        // therefore stay at their positions while the texts move beneath them.
        m_cells.moveRow(from, to);
        refreshRows(from, to);
    }

    void moveColumn(int from, int to)
    {
        m_cells.moveColumn(from, to);
        // Every column between the two shifts by one, so the whole span is refreshed and not just
        // its ends.
        if (rowCount() > 0)
            emit dataChanged(index(0, qMin(from, to)), index(rowCount() - 1, qMax(from, to)));
    }

    EditHandler onEdited;

private:
    void refreshRows(int first, int second)
    {
        // With no columns there would be no valid corner index to send.
        if (columnCount() > 0)
            emit dataChanged(index(qMin(first, second), 0),
                             index(qMax(first, second), columnCount() - 1));
    }

    void refreshAll()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    GridCells m_cells;
    bool m_editable = true;
};

namespace {

constexpr int DefaultColWidth = 64;
constexpr int DefaultRowHeight = 24;
// The grip reaches into both neighbouring columns; sizableColumnAt() tests each side.
constexpr int EdgeGrip = 3;          // pixels either side of a column edge
constexpr int MinimumColWidth = 4;

// Draws fixed cells as header sections; the other cells as usual.
class FixedCellDelegate : public QStyledItemDelegate {
public:
    using TypingHandler = std::function<void(int col, int row, const QString &text)>;

    FixedCellDelegate(QObject *parent, TypingHandler onTyped)
        : QStyledItemDelegate(parent), m_onTyped(std::move(onTyped))
    {
    }

    // Reports every change the user types into a cell's editor, before the
    // edit is taken into the grid.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line edits are watched. textEdited fires for the user's typing and not for
        // setText(), so filling the editor with the cell's text reports nothing. The line edit is
        // also the connection's context, which ends the connection together with the editor.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int col = index.column();
            const int row = index.row();
            connect(line, &QLineEdit::textEdited, line,
                    [handler = m_onTyped, col, row](const QString &text) { handler(col, row, text); });
        }
        return editor;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Works from the model's flags, so the delegate needs no knowledge of the fixed counts.
        if (index.flags() & Qt::ItemIsEnabled) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionHeader header;
        header.rect = option.rect;
        // A header label reads as text, not as a greyed-out disabled cell.
        header.palette = option.palette;
        header.palette.setCurrentColorGroup(option.state & QStyle::State_Active ? QPalette::Active
                                                                                : QPalette::Inactive);
        header.fontMetrics = option.fontMetrics;
        header.direction = option.direction;
        header.state = QStyle::State_Enabled | QStyle::State_Raised;
        header.text = index.data().toString();
        header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        header.position = QStyleOptionHeader::Middle;
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // The style's header drawing puts back the painter's clip region as
        // it found it; on a painter without clipping that is an empty region,
        // and every cell painted after this one would be clipped away.
        painter->save();
        style->drawControl(QStyle::CE_Header, &header, painter, widget);
        painter->restore();
    }

private:
    TypingHandler m_onTyped;
};

} // namespace

// The model and the delegate are children of the grid, which deletes them. The delegate needs that
// parent because setItemDelegate() takes no ownership.
StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FixedCellDelegate(this, [this](int col, int row, const QString &text) {
        emit cellTextTyped(col, row, text);
    }));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Qt's header raises a section to its minimum size, which by default depends on the style.
    // Lowering it to 1 lets columns shrink to MinimumColWidth and rows be set low.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setDefaultColWidth(DefaultColWidth);
    setDefaultRowHeight(DefaultRowHeight);
    setEditable(true);
    m_model->onEdited = [this](int col, int row, const QString &text) {
        emit cellEdited(col, row, text);
    };
    // Comes last because it needs the model in place to choose a first current cell.
    keepCurrentCellValid();
}

StringGrid::~StringGrid() = default;

QString StringGrid::cell(int col, int row) const
{
    return m_model->text(col, row);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    m_model->setText(col, row, text);
}

GridCells StringGrid::cells() const
{
    return m_model->cells();
}

void StringGrid::setCells(const GridCells &cells)
{
    m_model->setCells(cells);
    keepCurrentCellValid();
}

int StringGrid::rowCount() const
{
    return m_model->rowCount();
}

void StringGrid::setRowCount(int count)
{
    // Keeps one row beyond the fixed ones, as resizeRows() requires: with 2 fixed rows, a count of
    // 0 gives 3. The bounds in setRow() and keepCurrentCellValid() rely on this, since their upper
    // limit must not fall below the lower one.
    m_model->resizeRows(qMax(count, fixedRows() + 1));
    keepCurrentCellValid();
}

int StringGrid::colCount() const
{
    return m_model->columnCount();
}

void StringGrid::setColCount(int count)
{
    m_model->resizeColumns(qMax(count, fixedCols() + 1));
    keepCurrentCellValid();
}

int StringGrid::fixedRows() const
{
    return m_model->fixedRows();
}

void StringGrid::setFixedRows(int count)
{
    m_model->setFixed(qMax(count, 0), fixedCols());
    // The count stays the same here; the call is made for its keepCurrentCellValid(), as the
    // current cell may now lie in a fixed row.
    setRowCount(rowCount());
}

int StringGrid::fixedCols() const
{
    return m_model->fixedCols();
}

void StringGrid::setFixedCols(int count)
{
    m_model->setFixed(fixedRows(), qMax(count, 0));
    setColCount(colCount());
}

bool StringGrid::isFixedCell(int col, int row) const
{
    return m_model->isFixed(col, row);
}

int StringGrid::row() const
{
    const QModelIndex current = currentIndex();
    // Without a current cell this answers with the first ordinary row, so setCol() has a usable
    // row to combine with its column.
    return current.isValid() ? current.row() : fixedRows();
}

void StringGrid::setRow(int row)
{
    // A row outside the range goes to the nearest ordinary row: with 1 fixed row of 5, 0 becomes 1
    // and 9 becomes 4.
    setCurrentIndex(m_model->index(qBound(fixedRows(), row, rowCount() - 1), col()));
}

int StringGrid::col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : fixedCols();
}

void StringGrid::setCol(int col)
{
    setCurrentIndex(m_model->index(row(), qBound(fixedCols(), col, colCount() - 1)));
}

void StringGrid::exchangeRows(int first, int second)
{
    if (first < 0 || second < 0 || first == second)
        return;
    m_model->exchangeRows(first, second);
}

void StringGrid::moveRow(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    m_model->moveRow(from, to);
}

void StringGrid::moveColumn(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    m_model->moveColumn(from, to);
    // Widths belong to positions in the header, and the model moves only texts, so the widths have
    // to be moved separately to stay with their columns.
    rotateColumnWidths(from, to);
}

void StringGrid::commitPendingEdit()
{
    if (!isEditing())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        // Committing must come before closing, because closing alone drops the typed text. The
        // commit runs through the model's setData(), so cellEdited is emitted before this method
        // returns.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool StringGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

bool StringGrid::isEditable() const
{
    return m_model->isEditable();
}

void StringGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    // The triggers decide what opens an editor, while the model's flag decides whether a cell
    // accepts one; both are set together so they agree.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void StringGrid::setColSizing(bool enabled)
{
    m_colSizing = enabled;
    // Without tracking, move events arrive only while a button is held, and the pointer could not
    // change when it hovers over a column edge.
    setMouseTracking(enabled);
}

void StringGrid::setRowMoving(bool enabled)
{
    m_rowMoving = enabled;
}

void StringGrid::setColMoving(bool enabled)
{
    m_colMoving = enabled;
}

void StringGrid::setDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void StringGrid::keepCurrentCellValid()
{
    const QModelIndex current = currentIndex();
    // Pulls the current cell into the ordinary area: if it is in row 1 when the fixed rows rise to
    // 2, it goes to row 2. A current cell that already fits is left alone, so no needless change
    // is signalled.
    const int wantedRow = qBound(fixedRows(), row(), rowCount() - 1);
    const int wantedCol = qBound(fixedCols(), col(), colCount() - 1);
    if (!current.isValid() || current.row() != wantedRow || current.column() != wantedCol)
        setCurrentIndex(m_model->index(wantedRow, wantedCol));
}

void StringGrid::rotateColumnWidths(int from, int to)
{
    QList<int> widths;
    for (int c = qMin(from, to); c <= qMax(from, to); ++c)
        widths << columnWidth(c);
    // Positions are relative to the leftmost column of the span. Moving column 1 to 3 with widths
    // 10, 20, 30 gives 20, 30, 10, the same shift as the texts.
    widths.move(from - qMin(from, to), to - qMin(from, to));
    for (int i = 0; i < widths.size(); ++i)
        setColumnWidth(qMin(from, to) + i, widths.at(i));
}

// The column whose right edge lies under `pos`, or -1.
int StringGrid::sizableColumnAt(const QPoint &pos) const
{
    const int col = columnAt(pos.x());
    if (col < 0)
        return -1;
    const int left = columnViewportPosition(col);
    // Checks the right edge of the column under the pointer first. A pointer just past an edge is
    // already in the next column, so the left edge is tested too and then means the column before
    // it.
    if (qAbs(pos.x() - (left + columnWidth(col))) <= EdgeGrip)
        return col;
    if (col > 0 && qAbs(pos.x() - left) <= EdgeGrip)
        return col - 1;
    return -1;
}

StringGrid::GestureStart StringGrid::gestureAt(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return {};
    const bool inFixedRow = index.row() < fixedRows();
    const bool inFixedCol = index.column() < fixedCols();
    // Sizing is tested before moving because both start in the fixed row; near an edge the press
    // sizes, elsewhere it can move the column.
    if (m_colSizing && inFixedRow) {
        if (const int col = sizableColumnAt(pos); col >= 0)
            return {Gesture::SizingColumn, col, pos.x(), columnWidth(col)};
    }
    // The corner, where fixed rows and columns overlap, starts neither kind of move.
    if (m_rowMoving && inFixedCol && !inFixedRow)
        return {Gesture::MovingRow, index.row(), 0, 0};
    if (m_colMoving && inFixedRow && !inFixedCol)
        return {Gesture::MovingColumn, index.column(), 0, 0};
    return {};
}

void StringGrid::finishMove(const QPoint &pos)
{
    // Releasing outside the cells, on a fixed row or column, or on the starting place abandons the
    // move without a signal.
    const QModelIndex target = indexAt(pos);
    if (!target.isValid())
        return;
    const int from = m_gesture.index;
    if (m_gesture.gesture == Gesture::MovingRow && target.row() >= fixedRows()
        && target.row() != from) {
        // The grid is rearranged first, so a listener to rowMoved already finds the texts in their
        // new places.
        moveRow(from, target.row());
        emit rowMoved(from, target.row());
    } else if (m_gesture.gesture == Gesture::MovingColumn && target.column() >= fixedCols()
               && target.column() != from) {
        moveColumn(from, target.column());
        emit columnMoved(from, target.column());
    }
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_gesture = gestureAt(event->position().toPoint());
        // A press that starts a gesture is kept from the table, which would otherwise treat it as
        // the start of a selection.
        if (m_gesture.gesture != Gesture::None) {
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    switch (m_gesture.gesture) {
    case Gesture::SizingColumn:
        // Measured from the width and position at the press, not from the last event, so being
        // held at the minimum causes no drift. With a start width of 64 pressed at 100, moving to
        // 130 gives 94 and moving to 20 gives 4.
        setColumnWidth(m_gesture.index,
                       qMax(MinimumColWidth, m_gesture.startWidth + pos.x() - m_gesture.pressX));
        return;
    case Gesture::MovingRow:
    case Gesture::MovingColumn:
        // Nothing moves until the release. Withholding the event keeps the table from extending a
        // selection during the drag.
        return;
    case Gesture::None:
        break;
    }
    // Uses the same test as a press, so the split cursor shows exactly where pressing would start
    // sizing. It is not evaluated while a button is down.
    const bool onEdge = m_colSizing && event->buttons() == Qt::NoButton
        && gestureAt(pos).gesture == Gesture::SizingColumn;
    if (onEdge)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_gesture.gesture == Gesture::None) {
        QTableView::mouseReleaseEvent(event);
        return;
    }
    // Sizing has been applied during the drag, so only moves still have work to do here.
    if (m_gesture.gesture != Gesture::SizingColumn)
        finishMove(event->position().toPoint());
    // Cleared only after finishMove(), which reads the starting index from it. Until then, mouse
    // moves are kept from the table.
    m_gesture = {};
    event->accept();
}

} // namespace kivo
