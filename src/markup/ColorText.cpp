/*
 * Writes a colour, given or chosen in the dialog, as hexadecimal text.
 */
#include "ColorText.h"

#include "Prompts.h"

namespace kivo {

namespace {

QString twoHexDigits(int value)
{
    // The padding keeps two digits per channel: 5 becomes "05", without which the code would be
    // too short.
    return QString::number(value, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

QString ColorToHex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return twoHexDigits(rgb.red()) + twoHexDigits(rgb.green()) + twoHexDigits(rgb.blue());
}

std::optional<QString> PickColorHex(Prompts &prompts)
{
    const std::optional<QColor> chosen = prompts.chooseColor(QColor(Qt::black));
    if (!chosen)
        return std::nullopt;
    return ColorToHex(*chosen);
}

} // namespace kivo
