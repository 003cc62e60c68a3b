#include "ColourRunPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLine>

namespace kivo {

namespace {

constexpr int LeftOut = -1;

// A stretch of the line between two x positions, drawn in the colour of
// one slot (LeftOut: not drawn).
struct Stretch {
    qreal left;
    qreal right;
    int slot;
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

// The stretches of one visual line. Runs mostly follow each other, so the
// x of a run's end is kept for the next run's start.
class LineStretches {
public:
    LineStretches(const QTextLayout &layout, const QTextLine &line) : m_layout(layout), m_line(line) {}

    void add(int from, int to, int slot)
    {
        from = qMax(layoutPosition(m_layout, from), m_line.textStart());
        to = qMin(layoutPosition(m_layout, to), m_line.textStart() + m_line.textLength());
        if (from >= to)
            return;
        const qreal a = from == m_lastPosition ? m_lastX : m_line.cursorToX(from);
        const qreal b = m_line.cursorToX(to);
        m_lastPosition = to;
        m_lastX = b;
        m_stretches.append({qMin(a, b), qMax(a, b), slot});
    }

    // The slot of the glyph starting at x: the last stretch holding it (the
    // left-out stretch comes last), else `plain`.
    int slotAt(qreal x, int plain) const
    {
        for (qsizetype i = m_stretches.size() - 1; i >= 0; --i)
            if (x >= m_stretches.at(i).left && x < m_stretches.at(i).right)
                return m_stretches.at(i).slot;
        return plain;
    }

private:
    const QTextLayout &m_layout;
    const QTextLine &m_line;
    QList<Stretch> m_stretches;
    int m_lastPosition = -1;
    qreal m_lastX = 0;
};

void paintGlyphs(QPainter &painter, const QPointF &offset, const QGlyphRun &glyphs,
                 const LineStretches &stretches, const QList<QColor> &colours)
{
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    const int plain = int(colours.size()) - 1;
    QList<QList<quint32>> indexesOf(colours.size());
    QList<QList<QPointF>> positionsOf(colours.size());
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        // Half a pixel in: a glyph starts where its character's stretch does.
        const int slot = stretches.slotAt(positions.at(i).x() + 0.5, plain);
        if (slot == LeftOut)
            continue;
        indexesOf[slot].append(indexes.at(i));
        positionsOf[slot].append(positions.at(i));
    }
    for (qsizetype k = 0; k < colours.size(); ++k) {
        if (indexesOf.at(k).isEmpty())
            continue;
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
    // One slot per colour, the plain colour last.
    QList<QColor> colours;
    QList<int> slotOfRun;
    slotOfRun.reserve(runs.size());
    for (const QTextLayout::FormatRange &run : runs) {
        const QColor colour = run.format.foreground().color();
        qsizetype slot = colours.indexOf(colour);
        if (slot < 0) {
            slot = colours.size();
            colours.append(colour);
        }
        slotOfRun.append(int(slot));
    }
    colours.append(plain);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (!line.naturalTextRect().translated(offset).intersects(clip))
            continue;
        LineStretches stretches(layout, line);
        for (qsizetype r = 0; r < runs.size(); ++r)
            stretches.add(runs.at(r).start, runs.at(r).start + runs.at(r).length, slotOfRun.at(r));
        stretches.add(skipFrom, skipTo, LeftOut);
        for (const QGlyphRun &glyphs : line.glyphRuns())
            paintGlyphs(painter, offset, glyphs, stretches, colours);
    }
}

} // namespace kivo
