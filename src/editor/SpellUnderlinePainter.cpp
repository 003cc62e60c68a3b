#include "SpellUnderlinePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace kivo {

namespace {

// A wave along `middle` from `left` to `right`, `depth` up and down.
QPainterPath waveBetween(qreal left, qreal right, qreal middle, qreal depth)
{
    const qreal step = 2 * depth;
    QPainterPath wave(QPointF(left, middle));
    bool up = true;
    for (qreal x = left; x < right; x += step, up = !up) {
        const qreal next = qMin(right, x + step);
        // A quadratic curve reaches half way to its control point.
        wave.quadTo(QPointF((x + next) / 2, middle + (up ? -2 : 2) * depth), QPointF(next, middle));
    }
    return wave;
}

void underlinePiece(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                    const SpellPiece &piece, const QRectF &clip)
{
    const int end = piece.start + piece.length;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int from = qMax(piece.start, line.textStart());
        const int to = qMin(end, line.textStart() + line.textLength());
        if (from >= to)
            continue;
        const qreal a = offset.x() + line.cursorToX(from);
        const qreal b = offset.x() + line.cursorToX(to);
        const qreal depth = qMax(1.0, line.descent() / 4);
        const qreal middle = offset.y() + line.y() + line.ascent() + line.descent() / 2;
        const QRectF area(qMin(a, b), middle - 2 * depth, qAbs(b - a), 4 * depth);
        if (area.intersects(clip))
            painter.drawPath(waveBetween(qMin(a, b), qMax(a, b), middle, depth));
    }
}

} // namespace

void paintSpellUnderlines(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                          const QList<SpellWord> &words, const QColor &colour, const QRectF &clip)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1.5));
    for (const SpellWord &word : words)
        for (const SpellPiece &piece : word.pieces)
            underlinePiece(painter, layout, offset, piece, clip);
    painter.restore();
}

} // namespace kivo
