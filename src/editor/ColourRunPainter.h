#pragma once

#include <QList>
#include <QTextLayout>

class QPainter;
class QRectF;

namespace kivo {

// Draws a laid-out line's text in the colours of its runs (a run's colour is
// its format's foreground), the text outside every run in `plain`, and
// leaves out the characters from `skipFrom` up to `skipTo` (the selection,
// which the widget draws in its own colours).
//
// The text is shaped once for the whole line and its glyphs are sorted into
// one glyph run per colour: far cheaper than giving the layout a format per
// run, which cuts the line into separately shaped and drawn pieces.
// `runs` and the skip bounds are positions in the block's text.
void paintColourRuns(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                     const QList<QTextLayout::FormatRange> &runs, const QColor &plain,
                     int skipFrom, int skipTo, const QRectF &clip);

} // namespace kivo
