#pragma once

#include "SpellTextRuns.h"

#include <QList>

class QColor;
class QPainter;
class QPalette;
class QPointF;
class QRectF;
class QTextLayout;

namespace kivo {

// The colour of the wavy line under a misspelt word: a clear red that
// stands out against the palette's base with the contrast a mark that is no
// text needs (3:1), moved toward the text colour on bases where red alone
// would not.
QColor spellMarkColourFor(const QPalette &palette);

// Draws a wavy line in `colour` under each piece of each word of a laid-out
// line (a piece that wraps is underlined on each of its visual lines).
// The pieces are positions in the block's text; `offset` is where the
// block's layout is drawn.
void paintSpellUnderlines(QPainter &painter, const QTextLayout &layout, const QPointF &offset,
                          const QList<SpellWord> &words, const QColor &colour, const QRectF &clip);

} // namespace kivo
