/*
 * Paints the palette and turns mouse presses and keys into a picked cell index. Painting, hit
 * testing and the focus frame take their geometry from cellRect, so they agree. Mouse and keyboard
 * both end in pick. The keyboard's cell is separate from the picked one: arrows move it without
 * picking, and a click leaves it where it was.
 */
#include "ColourGrid.h"

#include "BodyAttributes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace kivo {

namespace {

constexpr int CellSize = 18;

} // namespace

ColourGrid::ColourGrid(QWidget *parent) : QWidget(parent)
{
    // Tab brings the keyboard here; a click does not, so that no focus
    // frame is left on the cell just clicked.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor ColourGrid::cellColour(int index) const
{
    // ForegroundIndex can be -1, which gives an invalid colour here.
    if (index < 0 || index >= Cells)
        return {};
    return QColor(QLatin1Char('#') + bodyPaletteColourTexts().at(index));
}

QRect ColourGrid::cellRect(int index) const
{
    // Index 6 is column 2, row 1: the cell starts at (36, 18).
    return QRect((index % Columns) * CellSize, (index / Columns) * CellSize, CellSize, CellSize);
}

int ColourGrid::cellAt(const QPoint &pos) const
{
    for (int i = 0; i < Cells; ++i)
        if (cellRect(i).contains(pos))
            return i;
    return -1;
}

QSize ColourGrid::sizeHint() const
{
    return QSize(Columns * CellSize, (Cells / Columns) * CellSize);
}

QSize ColourGrid::minimumSizeHint() const
{
    return sizeHint();
}

void ColourGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < Cells; ++i) {
        const QRect cell = cellRect(i);
        painter.fillRect(cell.adjusted(1, 1, -1, -1), cellColour(i));
        painter.setPen(palette().color(QPalette::Mid));
        // An outline one pixel wide reaches one pixel past the rectangle's width and height, hence
        // the shortening.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = cellRect(m_keyboardCell).adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ColourGrid::mousePressEvent(QMouseEvent *event)
{
    // Only the left button picks; the right button's background choice is
    // switched off in this grid.
    const int cell = cellAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || cell < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    pick(cell);
}

void ColourGrid::keyPressEvent(QKeyEvent *event)
{
    int cell = m_keyboardCell;
    // At an edge the cell stays put instead of wrapping: Right at 7 stays, Down at 9 gives 13,
    // Down at 13 stays.
    switch (event->key()) {
    case Qt::Key_Left:
        cell = cell % Columns == 0 ? cell : cell - 1;
        break;
    case Qt::Key_Right:
        cell = cell % Columns == Columns - 1 ? cell : cell + 1;
        break;
    case Qt::Key_Up:
        cell = cell < Columns ? cell : cell - Columns;
        break;
    case Qt::Key_Down:
        cell = cell + Columns >= Cells ? cell : cell + Columns;
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        pick(cell);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_keyboardCell = cell;
    update();
}

void ColourGrid::pick(int index)
{
    // Stored before the signal, which carries no index: receivers read ForegroundIndex. Picking
    // the same cell again reports it again.
    m_foreground = index;
    update();
    emit changed();
}

} // namespace kivo
