#pragma once

#include <QString>
#include <optional>

namespace kivo {

// A colour as three 8-bit channels.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// A colour as markup writes it: "#RRGGBB", "RRGGBB", "#RGB", or one of the
// 16 colour names of HTML 4 ("white", "Navy"; any letter case). Blanks
// around it are ignored. std::nullopt for anything else.
std::optional<Rgb> parseHtmlColour(const QString &text);

// The relative luminance of WCAG 2: 0 for black, 1 for white.
double relativeLuminance(const Rgb &colour);

// The WCAG 2 contrast ratio of two colours, from 1 (none) to 21 (black on
// white); the order of the two does not matter.
double contrastRatio(const Rgb &a, const Rgb &b);

// The ratio WCAG 2 asks of normal text (level AA).
constexpr double NormalTextContrast = 4.5;

inline bool meetsNormalTextContrast(double ratio)
{
    return ratio >= NormalTextContrast;
}

} // namespace kivo
