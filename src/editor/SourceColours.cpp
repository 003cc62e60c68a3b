#include "SourceColours.h"

#include "ContrastRatio.h"

#include <QPalette>

namespace kivo {

namespace {

// A little above the WCAG figure, so that rounding to 8-bit channels never
// takes a colour below it.
constexpr double WantedContrast = NormalTextContrast + 0.1;

Rgb rgbOf(const QColor &colour)
{
    return {colour.red(), colour.green(), colour.blue()};
}

double contrast(const QColor &a, const QColor &b)
{
    return contrastRatio(rgbOf(a), rgbOf(b));
}

// Black and white meet equal contrast against a base of this luminance.
bool isDarkBase(const QColor &base)
{
    return relativeLuminance(rgbOf(base)) < 0.179;
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// `wish` moved in lightness away from `base` until it is readable on it.
// It ends at black or white at the latest, and one of the two always has
// more than the wanted contrast against any base.
QColor readableOn(const QColor &base, QColor wish)
{
    const QColor extreme = isDarkBase(base) ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step < 40 && contrast(wish, base) < WantedContrast; ++step)
        wish = mixed(wish, extreme, 0.1);
    return contrast(wish, base) < WantedContrast ? extreme : wish;
}

// The hue at a lightness that suits the base, mixed a little toward the
// palette's text colour so that it follows the desktop's style.
QColor hueColour(const QPalette &palette, int hue)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor pure = QColor::fromHsl(hue, 200, isDarkBase(base) ? 170 : 90);
    return readableOn(base, mixed(pure, palette.color(QPalette::Text), 0.25));
}

} // namespace

QColor SourceColours::of(HtmlSpanKind kind) const
{
    switch (kind) {
    case HtmlSpanKind::TagName: return tagName;
    case HtmlSpanKind::AttributeName: return attributeName;
    case HtmlSpanKind::AttributeValue: return attributeValue;
    case HtmlSpanKind::Comment: return comment;
    case HtmlSpanKind::Entity: return entity;
    case HtmlSpanKind::Doctype: return doctype;
    }
    return tagName;
}

SourceColours sourceColoursFor(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    SourceColours colours;
    colours.tagName = hueColour(palette, 220);
    colours.attributeName = hueColour(palette, 25);
    colours.attributeValue = hueColour(palette, 130);
    colours.entity = hueColour(palette, 290);
    colours.doctype = hueColour(palette, 180);
    // Comments recede: halfway between the text and the base, as far as
    // that stays readable.
    colours.comment = readableOn(base, mixed(palette.color(QPalette::Text), base, 0.5));
    return colours;
}

} // namespace kivo
