#include "SourceColours.h"

#include "ContrastRatio.h"
#include "PaletteTints.h"

#include <QPalette>

#include <iterator>
#include <utility>

namespace kivo {

namespace {

Rgb rgbOf(const QColor &colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

// Black and white meet equal contrast against a base of this luminance.
bool isDarkBase(const QColor &base)
{
    return relativeLuminance(rgbOf(base)) < 0.179;
}

// `wish` moved in lightness away from `base` until it is readable on it.
// It ends at black or white at the latest, and one of the two always has
// more than the wanted contrast against any base.
QColor readableOn(const QColor &base, QColor wish)
{
    const QColor extreme = isDarkBase(base) ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step < 40 && colourContrast(wish, base) < ReadableContrast; ++step)
        wish = mixedColour(wish, extreme, 0.1);
    return colourContrast(wish, base) < ReadableContrast ? extreme : wish;
}

// The hue at a lightness that suits the base, mixed a little toward the
// palette's text colour so that it follows the desktop's style.
QColor hueColour(const QPalette &palette, int hue)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor pure = QColor::fromHsl(hue, 200, isDarkBase(base) ? 170 : 90);
    return readableOn(base, mixedColour(pure, palette.color(QPalette::Text), 0.25));
}

} // namespace

// Each kind's hue, in kind order; comments have none: they recede, halfway
// between the text and the base, as far as that stays readable.
namespace {

constexpr int Recedes = -1;
constexpr std::pair<HtmlSpanKind, int> KindHues[] = {
    {HtmlSpanKind::TagName, 220}, {HtmlSpanKind::AttributeName, 25}, {HtmlSpanKind::AttributeValue, 130},
    {HtmlSpanKind::Comment, Recedes}, {HtmlSpanKind::Entity, 290}, {HtmlSpanKind::Doctype, 180},
};
static_assert(std::size(KindHues) == HtmlSpanKindCount, "every kind of span has its colour");

constexpr bool huesInKindOrder()
{
    for (std::size_t i = 0; i < std::size(KindHues); ++i) {
        if (std::size_t(KindHues[i].first) != i)
            return false;
    }
    return true;
}
static_assert(huesInKindOrder(), "the colours stand in HtmlSpanKind order");

} // namespace

SourceColours sourceColoursFor(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    SourceColours colours;
    for (const auto &[kind, hue] : KindHues) {
        colours.byKind[std::size_t(kind)] = hue == Recedes
            ? readableOn(base, mixedColour(palette.color(QPalette::Text), base, 0.5))
            : hueColour(palette, hue);
    }
    return colours;
}

} // namespace kivo
