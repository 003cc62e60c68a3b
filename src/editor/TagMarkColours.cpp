/*
 * Blends the palette's base with its highlight and with a fixed red, giving readableMix the text
 * colour for both marks.
 */
#include "TagMarkColours.h"

#include "PaletteTints.h"

#include <QPalette>

namespace kivo {

TagMarkColours tagMarkColoursFor(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {readableMix(base, palette.color(QPalette::Highlight), text, 0.35),
            readableMix(base, QColor(220, 20, 20), text, 0.4)};
}

} // namespace kivo
