/*
 * Turns the pieces of misspelt words into wavy lines on a laid-out block. The painting entry point
 * sizes the wave from the font, fetches one ready-made period of it from a cache and tiles that
 * period under the stretch of each visual line that a piece covers. The colour comes from a
 * separate function, which is independent of the painting and is to be called beforehand by
 * whoever paints.
 */
#include "SpellUnderlinePainter.h"

#include "PaletteTints.h"

#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPainterPath>
#include <QTextLayout>

namespace kivo {

namespace {

// One period of the wave, `depth` up and down from its middle, drawn once
// and tiled along each word: drawing the curve itself for every word costs
// a keystroke in a line with marks more than the rest of its repaint.
QPixmap wavePeriod(const QColor &colour, int depth, qreal pixelRatio)
{
    static QHash<QPair<quint64, qreal>, QPixmap> made;
    // The colour's 32 bits sit above the low 16, which hold the depth, so the two cannot mix for
    // depths below 65536. The pixel ratio is part of the key because a period drawn for one screen
    // has the wrong number of pixels for another.
    const QPair<quint64, qreal> key{(quint64(colour.rgba()) << 16) | quint64(depth), pixelRatio};
    const auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    // The extra two pixels of height leave room for the pen at crest and trough: depth 2 gives 8
    // by 6 with the middle at 3, and the curve runs between 1 and 5.
    const int width = 4 * depth;
    const int height = 2 * depth + 2;
    QPixmap period(QSize(width, height) * pixelRatio);
    period.setDevicePixelRatio(pixelRatio);
    period.fill(Qt::transparent);
    QPainter painter(&period);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    const qreal middle = height / 2.0;
    QPainterPath wave(QPointF(0, middle));
    // A quadratic curve reaches half way to its control point.
    wave.quadTo(QPointF(depth, middle - 2 * depth), QPointF(2 * depth, middle));
    wave.quadTo(QPointF(3 * depth, middle + 2 * depth), QPointF(width, middle));
    painter.drawPath(wave);
    painter.end();
    // Emptying before the insertion bounds the cache at 17 entries. The pixmap returned is a value
    // of its own, so clearing does not affect it.
    if (made.size() > 16)
        made.clear();
    made.insert(key, period);
    return period;
}

void underlinePiece(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                    const SpellPiece &piece, const QPixmap &wave, const QRectF &clip)
{
    const int end = piece.start + piece.length;
    // The pixmap counts device pixels, the painter logical ones: 12 rows at a ratio of 2 are a
    // height of 6.
    const int height = qRound(wave.height() / wave.devicePixelRatio());
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The part of the piece on this visual line: characters 10 to 20 with a wrap at 15 give 10
        // to 15, then 15 to 20.
        const int from = qMax(piece.start, line.textStart());
        const int to = qMin(end, line.textStart() + line.textLength());
        if (from >= to)
            continue;
        const int a = qRound(offset.x() + line.cursorToX(from));
        // In right-to-left text this can lie left of the start, hence the minimum and the absolute
        // width below.
        const int b = qRound(offset.x() + line.cursorToX(to));
        const int top = qRound(offset.y() + line.y() + line.ascent() + line.descent() / 2 - height / 2);
        // On whole pixels: the tiles are then plain copies.
        const QRect area(qMin(a, b), top, qAbs(b - a), height);
        if (area.intersects(clip.toAlignedRect()))
            painter.drawTiledPixmap(area, wave);
    }
}

} // namespace

void paintSpellUnderlines(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                          const QList<SpellWord> &words, const QColor &colour, const QRectF &clip)
{
    if (layout.lineCount() == 0)
        return;
    // At least 1, since a depth of 0 would give a period without width. A descent of 8 gives 2.
    const int depth = qMax(1, qRound(layout.lineAt(0).descent() / 4));
    const QPixmap wave = wavePeriod(colour, depth, painter.device()->devicePixelRatioF());
    for (const SpellWord &word : words)
        for (const SpellPiece &piece : word.pieces)
            underlinePiece(painter, layout, offset, piece, wave, clip);
}

QColor spellMarkColourFor(const QPalette &palette)
{
    constexpr double MarkContrast = 3.0;
    const QColor red(220, 20, 20);
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    // The first mix that reaches the contrast wins, so the mark stays as red as the base allows.
    for (int step = 0; step <= 20; ++step) {
        const QColor mark = mixedColour(red, text, step / 20.0);
        if (colourContrast(mark, base) >= MarkContrast)
            return mark;
    }
    return text;
}

} // namespace kivo
