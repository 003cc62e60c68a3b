#pragma once

#include "ContrastRatio.h"

#include <QColor>

namespace kivo {

// The contrast a colour made readable is given: a little above the WCAG
// figure for normal text, so that rounding to 8-bit channels never takes a
// colour below it.
constexpr double ReadableContrast = NormalTextContrast + 0.1;

// `from` moved toward `to` by `share` (0: `from`, 1: `to`).
QColor mixedColour(const QColor &from, const QColor &to, double share);

// The WCAG 2 contrast ratio of two colours.
double colourContrast(const QColor &a, const QColor &b);

// `from` moved toward `toward` by `share`, or by less where it would no
// longer read against `against` with the contrast normal text needs; `from`
// itself at the least.
QColor readableMix(const QColor &from, const QColor &toward, const QColor &against, double share);

} // namespace kivo
