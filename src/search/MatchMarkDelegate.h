#pragma once

#include <QStyledItemDelegate>

namespace kivo {

// Draws a cell's text with a part of it marked as the selection is, for the
// match in a line of the folder search's list. The part is given by the
// item's MarkStartRole and MarkLengthRole; without them the cell is drawn
// as usual.
class MatchMarkDelegate : public QStyledItemDelegate {
public:
    static constexpr int MarkStartRole = Qt::UserRole + 10;
    static constexpr int MarkLengthRole = Qt::UserRole + 11;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace kivo
