#include "StringGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <functional>

namespace kivo {

// The cell store behind the grid. Cells live in a row-major table that only
// ever grows, so that cells beyond the visible row and column counts keep
// their texts.
class StringGridModel : public QAbstractTableModel {
public:
    using EditHandler = std::function<void(int col, int row, const QString &text)>;

    explicit StringGridModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rowCount;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_colCount;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(index.column(), index.row());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid() || isFixed(index.column(), index.row()))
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
        setText(index.column(), index.row(), edited);
        if (onEdited)
            onEdited(index.column(), index.row(), edited);
        return true;
    }

    QString text(int col, int row) const
    {
        if (row < 0 || col < 0 || row >= m_cells.size() || col >= m_cells.at(row).size())
            return {};
        return m_cells.at(row).at(col);
    }

    void setText(int col, int row, const QString &text)
    {
        if (row < 0 || col < 0)
            return;
        QStringList &cells = storedRow(row);
        if (col >= cells.size())
            cells.resize(col + 1);
        cells[col] = text;
        if (row < m_rowCount && col < m_colCount)
            emit dataChanged(index(row, col), index(row, col));
    }

    bool isFixed(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

    void resizeRows(int count)
    {
        if (count > m_rowCount) {
            beginInsertRows({}, m_rowCount, count - 1);
            m_rowCount = count;
            endInsertRows();
        } else if (count < m_rowCount) {
            beginRemoveRows({}, count, m_rowCount - 1);
            m_rowCount = count;
            endRemoveRows();
        }
    }

    void resizeColumns(int count)
    {
        if (count > m_colCount) {
            beginInsertColumns({}, m_colCount, count - 1);
            m_colCount = count;
            endInsertColumns();
        } else if (count < m_colCount) {
            beginRemoveColumns({}, count, m_colCount - 1);
            m_colCount = count;
            endRemoveColumns();
        }
    }

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }

    void setFixed(int rows, int cols)
    {
        m_fixedRows = rows;
        m_fixedCols = cols;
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
        storedRow(qMax(first, second));
        m_cells.swapItemsAt(first, second);
        refreshRows(first, second);
    }

    void moveRow(int from, int to)
    {
        storedRow(qMax(from, to));
        m_cells.move(from, to);
        refreshRows(from, to);
    }

    void moveColumn(int from, int to)
    {
        for (QStringList &cells : m_cells) {
            if (cells.size() <= qMax(from, to))
                cells.resize(qMax(from, to) + 1);
            cells.move(from, to);
        }
        if (m_rowCount > 0)
            emit dataChanged(index(0, qMin(from, to)), index(m_rowCount - 1, qMax(from, to)));
    }

    EditHandler onEdited;

private:
    QStringList &storedRow(int row)
    {
        if (row >= m_cells.size())
            m_cells.resize(row + 1);
        return m_cells[row];
    }

    void refreshRows(int first, int second)
    {
        if (m_colCount > 0)
            emit dataChanged(index(qMin(first, second), 0),
                             index(qMax(first, second), m_colCount - 1));
    }

    void refreshAll()
    {
        if (m_rowCount > 0 && m_colCount > 0)
            emit dataChanged(index(0, 0), index(m_rowCount - 1, m_colCount - 1));
    }

    QList<QStringList> m_cells;
    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = true;
};

namespace {

constexpr int DefaultColWidth = 64;
constexpr int DefaultRowHeight = 24;
constexpr int EdgeGrip = 3;          // pixels either side of a column edge
constexpr int MinimumColWidth = 4;

// Draws fixed cells as header sections; the other cells as usual.
class FixedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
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
};

} // namespace

StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setModel(m_model);
    setItemDelegate(new FixedCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setDefaultColWidth(DefaultColWidth);
    setDefaultRowHeight(DefaultRowHeight);
    setEditable(true);
    m_model->onEdited = [this](int col, int row, const QString &text) {
        emit cellEdited(col, row, text);
    };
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

int StringGrid::rowCount() const
{
    return m_model->rowCount();
}

void StringGrid::setRowCount(int count)
{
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
    return current.isValid() ? current.row() : fixedRows();
}

void StringGrid::setRow(int row)
{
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
    rotateColumnWidths(from, to);
}

void StringGrid::commitPendingEdit()
{
    if (!isEditing())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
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
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void StringGrid::setColSizing(bool enabled)
{
    m_colSizing = enabled;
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
    if (m_colSizing && inFixedRow) {
        if (const int col = sizableColumnAt(pos); col >= 0)
            return {Gesture::SizingColumn, col, pos.x(), columnWidth(col)};
    }
    if (m_rowMoving && inFixedCol && !inFixedRow)
        return {Gesture::MovingRow, index.row(), 0, 0};
    if (m_colMoving && inFixedRow && !inFixedCol)
        return {Gesture::MovingColumn, index.column(), 0, 0};
    return {};
}

void StringGrid::finishMove(const QPoint &pos)
{
    const QModelIndex target = indexAt(pos);
    if (!target.isValid())
        return;
    const int from = m_gesture.index;
    if (m_gesture.gesture == Gesture::MovingRow && target.row() >= fixedRows()
        && target.row() != from) {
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
        setColumnWidth(m_gesture.index,
                       qMax(MinimumColWidth, m_gesture.startWidth + pos.x() - m_gesture.pressX));
        return;
    case Gesture::MovingRow:
    case Gesture::MovingColumn:
        return;
    case Gesture::None:
        break;
    }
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
    if (m_gesture.gesture != Gesture::SizingColumn)
        finishMove(event->position().toPoint());
    m_gesture = {};
    event->accept();
}

} // namespace kivo
