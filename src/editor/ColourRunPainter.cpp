#include "ColourRunPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLine>

namespace kivo {

namespace {

// A stretch of the line between two x positions, drawn in one colour
// (an invalid colour: not drawn).
struct Stretch {
    qreal left;
    qreal right;
    QColor colour;
};

// A position in the block's text as a position in the layout's text, which
// holds the text being composed by an input method too.
int layoutPosition(const QTextLayout &layout, int position)
{
    const int preedit = layout.preeditAreaPosition();
    if (preedit >= 0 && position > preedit)
        return position + int(layout.preeditAreaText().size());
    return position;
}

void addStretch(QList<Stretch> &stretches, const QTextLayout &layout, const QTextLine &line,
                int from, int to, const QColor &colour)
{
    from = qMax(layoutPosition(layout, from), line.textStart());
    to = qMin(layoutPosition(layout, to), line.textStart() + line.textLength());
    if (from >= to)
        return;
    const qreal a = line.cursorToX(from);
    const qreal b = line.cursorToX(to);
    stretches.append({qMin(a, b), qMax(a, b), colour});
}

// The colour the glyph starting at x is drawn in: the last stretch holding
// it (the left-out stretch comes last), else the plain colour.
QColor colourAt(const QList<Stretch> &stretches, qreal x, const QColor &plain)
{
    for (qsizetype i = stretches.size() - 1; i >= 0; --i)
        if (x >= stretches.at(i).left && x < stretches.at(i).right)
            return stretches.at(i).colour;
    return plain;
}

void paintLine(QPainter &painter, const QPointF &offset, const QGlyphRun &glyphs,
               const QList<Stretch> &stretches, const QColor &plain)
{
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    QList<QColor> colours;
    QList<QList<quint32>> indexesOf;
    QList<QList<QPointF>> positionsOf;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        // Half a pixel in: a glyph starts where its character's stretch does.
        const QColor colour = colourAt(stretches, positions.at(i).x() + 0.5, plain);
        if (!colour.isValid())
            continue;
        qsizetype k = colours.indexOf(colour);
        if (k < 0) {
            k = colours.size();
            colours.append(colour);
            indexesOf.append(QList<quint32>());
            positionsOf.append(QList<QPointF>());
        }
        indexesOf[k].append(indexes.at(i));
        positionsOf[k].append(positions.at(i));
    }
    for (qsizetype k = 0; k < colours.size(); ++k) {
        QGlyphRun part = glyphs;
        part.setGlyphIndexes(indexesOf.at(k));
        part.setPositions(positionsOf.at(k));
        painter.setPen(colours.at(k));
        painter.drawGlyphRun(offset, part);
    }
}

} // namespace

void paintColourRuns(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                     const QList<QTextLayout::FormatRange> &runs, const QColor &plain,
                     int skipFrom, int skipTo, const QRectF &clip)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (!line.naturalTextRect().translated(offset).intersects(clip))
            continue;
        QList<Stretch> stretches;
        for (const QTextLayout::FormatRange &run : runs)
            addStretch(stretches, layout, line, run.start, run.start + run.length,
                       run.format.foreground().color());
        addStretch(stretches, layout, line, skipFrom, skipTo, QColor());
        for (const QGlyphRun &glyphs : line.glyphRuns())
            paintLine(painter, offset, glyphs, stretches, plain);
    }
}

} // namespace kivo
