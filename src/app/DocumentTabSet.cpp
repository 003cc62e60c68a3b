/*
 * Draws the tabs itself instead of leaving them to the style. The constructor fixes the font and
 * height, tabSizeHint derives each width from the bold label, and QTabBar lays out the rectangles
 * that paintEvent then fills one by one. Because the hints measure with the widget's own font,
 * that font must be set there and not only on the painter.
 */
#include "DocumentTabSet.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace kivo {

namespace {

constexpr int LabelMargin = 10;   // on each side of a label

} // namespace

DocumentTabSet::DocumentTabSet(QWidget *parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    // Tabs keep the width of their hint instead of stretching to fill the bar.
    setExpanding(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedHeight(TabHeight);
}

QSize DocumentTabSet::tabSizeHint(int index) const
{
    // A label 80 pixels wide gives a tab of 100.
    return {fontMetrics().horizontalAdvance(tabText(index)) + 2 * LabelMargin, TabHeight};
}

QSize DocumentTabSet::minimumTabSizeHint(int index) const
{
    // With the minimum equal to the full size, labels are not squeezed when space is short.
    return tabSizeHint(index);
}

void DocumentTabSet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int index = 0; index < count(); ++index)
        paintTab(painter, index);
}

void DocumentTabSet::paintTab(QPainter &painter, int index) const
{
    const QRect rect = tabRect(index);
    const bool active = index == currentIndex();
    const QPalette::ColorGroup group = !isEnabled()        ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    const QPalette &colours = palette();
    painter.fillRect(rect, colours.color(group, active ? QPalette::Highlight : QPalette::Button));
    // Hanging from the top edge: the sides and the bottom are drawn.
    painter.setPen(colours.color(group, QPalette::Mid));
    painter.drawPolyline(QPolygon({rect.topLeft(), rect.bottomLeft(), rect.bottomRight(),
                                   rect.topRight()}));
    painter.setPen(colours.color(group, active ? QPalette::HighlightedText : QPalette::ButtonText));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(index));
    if (active && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is inset so that it stays clear of the border.
        focus.rect = rect.adjusted(3, 2, -3, -2);
        focus.backgroundColor = colours.color(group, QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace kivo
