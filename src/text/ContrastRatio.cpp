/*
 * Parses colour text into three channels and measures the contrast between two colours.
 * parseHtmlColour tries the names first and then the hexadecimal forms; contrastRatio takes each
 * colour through relativeLuminance, which weighs the channels that linearChannel has converted.
 * One bad digit makes the whole parse fail, so a partly read colour is never returned.
 */
#include "ContrastRatio.h"

#include "AsciiCase.h"

#include <QHash>
#include <cmath>

namespace kivo {

namespace {

const QHash<QString, Rgb> &namedColours()
{
    // Keys have to be lower case, since the lookup lowers the text it searches for.
    static const QHash<QString, Rgb> names{
        {QStringLiteral("black"), {0, 0, 0}},        {QStringLiteral("maroon"), {128, 0, 0}},
        {QStringLiteral("green"), {0, 128, 0}},      {QStringLiteral("olive"), {128, 128, 0}},
        {QStringLiteral("navy"), {0, 0, 128}},       {QStringLiteral("purple"), {128, 0, 128}},
        {QStringLiteral("teal"), {0, 128, 128}},     {QStringLiteral("silver"), {192, 192, 192}},
        {QStringLiteral("gray"), {128, 128, 128}},   {QStringLiteral("red"), {255, 0, 0}},
        {QStringLiteral("lime"), {0, 255, 0}},       {QStringLiteral("yellow"), {255, 255, 0}},
        {QStringLiteral("blue"), {0, 0, 255}},       {QStringLiteral("fuchsia"), {255, 0, 255}},
        {QStringLiteral("aqua"), {0, 255, 255}},     {QStringLiteral("white"), {255, 255, 255}},
    };
    return names;
}

int hexDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// The caller makes sure that from + count lies within the text, because at() needs a valid index;
// parseHex does so by fixing the width from the length.
std::optional<int> hexDigits(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            return std::nullopt;
        // For "80" the value goes from 8 to 8 * 16 + 0 = 128.
        value = value * 16 + digit;
    }
    return value;
}

std::optional<Rgb> parseHex(const QString &digits)
{
    // Digits per channel: two for RRGGBB, one for RGB, and 0 marks a length that is no colour.
    const qsizetype width = digits.size() == 6 ? 2 : digits.size() == 3 ? 1 : 0;
    if (width == 0)
        return std::nullopt;
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const std::optional<int> value = hexDigits(digits, c * width, width);
        if (!value)
            return std::nullopt;
        // Multiplying by 17 repeats the digit, as the short form means: F gives 255, and 8 gives
        // 136, which is 0x88.
        channels[c] = width == 1 ? *value * 17 : *value;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

double linearChannel(int value)
{
    const double c = value / 255.0;
    // Undoes the sRGB gamma curve. Channels up to 10 (10 / 255 is about 0.0392) take the straight
    // part, 11 and above the power.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

std::optional<Rgb> parseHtmlColour(const QString &text)
{
    const QString colour = text.trimmed();
    const auto named = namedColours().constFind(asciiLower(colour));
    if (named != namedColours().constEnd())
        return *named;
    if (colour.startsWith(QLatin1Char('#')))
        return parseHex(colour.mid(1));
    // Without "#" only the six-digit form: "red" must not pass for hex.
    return colour.size() == 6 ? parseHex(colour) : std::nullopt;
}

double relativeLuminance(const Rgb &colour)
{
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green)
        + 0.0722 * linearChannel(colour.blue);
}

double contrastRatio(const Rgb &a, const Rgb &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the result is at least 1 in either order. The 0.05 keeps
    // the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace kivo
