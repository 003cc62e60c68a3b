/*
 * Writes a colour as hexadecimal text, channel by channel, and puts the colour dialog's choice
 * through the same conversion.
 */
#include "ColourText.h"

#include "Prompts.h"

namespace kivo {

namespace {

QString twoHexDigits(int value)
{
    // Padding keeps a small channel two digits wide: 5 gives "05".
    return QString::number(value, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

QString ColorToHex(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return twoHexDigits(rgb.red()) + twoHexDigits(rgb.green()) + twoHexDigits(rgb.blue());
}

std::optional<QString> PickColorHex(Prompts &prompts)
{
    const std::optional<QColor> chosen = prompts.chooseColour(QColor(Qt::black));
    if (!chosen)
        return std::nullopt;
    return ColorToHex(*chosen);
}

} // namespace kivo
