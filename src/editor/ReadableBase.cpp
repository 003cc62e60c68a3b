/*
 * Tests the text colour's contrast against the desktop's base first and, where that falls short,
 * compares white with black, white winning a tie, so a readable desktop colour is kept unchanged.
 */
#include "ReadableBase.h"

#include "ContrastRatio.h"

namespace kivo {

namespace {

Rgb rgbOf(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

double contrast(const QColor &a, const QColor &b)
{
    return contrastRatio(rgbOf(a), rgbOf(b));
}

} // namespace

QColor readableBase(const QColor &text, const QColor &desktopBase)
{
    if (meetsNormalTextContrast(contrast(text, desktopBase)))
        return desktopBase;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrast(text, white) >= contrast(text, black) ? white : black;
}

} // namespace kivo
