#pragma once

#include <QColor>

class QPalette;

namespace kivo {

// The backgrounds that mark a tag and its partner, for one palette: a tint
// of the palette's highlight colour over its base, and for an end tag with
// no start tag a red tint (the error). Each stays light on a light base and
// dark on a dark one, so that the text drawn over it keeps the contrast
// normal text needs, whatever the desktop's style.
struct TagMarkColours {
    QColor partner;
    QColor unmatched;
};

TagMarkColours tagMarkColoursFor(const QPalette &palette);

} // namespace kivo
