#pragma once

#include <QString>
#include <optional>

namespace kivo {

// How readable the text and the links of a BODY tag are on its background.
struct ContrastFigure {
    std::optional<double> ratio;   // std::nullopt when a colour cannot be read
    QString text;                  // "Text: 21.00:1, passes 4.5:1"
};

struct BodyContrast {
    ContrastFigure text;
    ContrastFigure link;
};

// Reads TEXT, LINK and BGCOLOR from `tagText` (in any letter case, as a
// browser does) and gives the contrast ratio of the text colour and of the
// link colour against the background colour. A colour the tag does not set
// is the browser's default: a white background, black text, links #0000EE.
// Ratios are shown cut, never rounded up, to two decimals, so that a
// failing figure never reads 4.50.
BodyContrast bodyContrast(const QString &tagText);

} // namespace kivo
