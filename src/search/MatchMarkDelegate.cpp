/*
 * Paints a cell in two layers: the style draws the item without its text, then the text goes on
 * top in three pieces, before, inside and behind the mark. The horizontal position is carried from
 * piece to piece, so they must be drawn from left to right. A cell without a mark length above
 * zero is left to the base class.
 */
#include "MatchMarkDelegate.h"

#include <QApplication>
#include <QPainter>

namespace kivo {

void MatchMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const int length = index.data(MarkLengthRole).toInt();
    if (length <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // A start past the end is pulled back to it: with 10 characters, 15 becomes 10, and the marked
    // piece is empty.
    const int start = qBound(0, index.data(MarkStartRole).toInt(), int(text.size()));
    // The text is kept above and emptied here, or the style would draw it as well, underneath the
    // three pieces.
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(item.font);
    const QString before = text.left(start);
    const QString marked = text.mid(start, length);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setClipRect(area);
    painter->setFont(item.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    int x = area.left();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(QRect(x, area.top(), area.width(), area.height()), flags, before);
    x += metrics.horizontalAdvance(before);
    const int markWidth = metrics.horizontalAdvance(marked);
    const QRect markRect(x, area.top() + 1, markWidth, area.height() - 2);
    // The match stands out in the selection's colours, inverted on a selected row.
    painter->fillRect(markRect, option.palette.color(group, selected ? QPalette::Base : QPalette::Highlight));
    painter->setPen(option.palette.color(group, selected ? QPalette::Text : QPalette::HighlightedText));
    painter->drawText(QRect(x, area.top(), markWidth, area.height()), flags, marked);
    x += markWidth;
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The width is held at 0 when the earlier pieces already reach past the right edge; the clip
    // cuts off what they overrun.
    painter->drawText(QRect(x, area.top(), qMax(0, area.right() - x), area.height()), flags, text.mid(start + length));
    painter->restore();
}

} // namespace kivo
