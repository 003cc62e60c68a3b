/*
 * Blends colours channel by channel and holds a blend back where it would cost too much contrast.
 */
#include "PaletteTints.h"

#include "ContrastRatio.h"

namespace kivo {

namespace {

Rgb rgbOf(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

} // namespace

// The result is opaque, as alpha is not carried over; `share` must lie within 0 to 1 to keep the
// channels in range.
QColor mixedColour(const QColor &from, const QColor &to, double share)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

double colourContrast(const QColor &a, const QColor &b)
{
    return contrastRatio(rgbOf(a), rgbOf(b));
}

QColor readableMix(const QColor &from, const QColor &toward, const QColor &against, double share)
{
    // A share of 0.45 is tried as 0.45, 0.40 and so on to 0.05; the bound above zero keeps a
    // rounding remainder from counting as a step.
    for (; share > 0.01; share -= 0.05) {
        const QColor mix = mixedColour(from, toward, share);
        if (colourContrast(mix, against) >= ReadableContrast)
            return mix;
    }
    return from;
}

} // namespace kivo
