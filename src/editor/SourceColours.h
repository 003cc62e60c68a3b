#pragma once

#include "HtmlLineTokens.h"

#include <QColor>

#include <array>

class QPalette;

namespace kivo {

// The colour of each kind of HTML source span, for one palette.
struct SourceColours {
    std::array<QColor, HtmlSpanKindCount> byKind;

    QColor of(HtmlSpanKind kind) const { return byKind[std::size_t(kind)]; }
    friend bool operator==(const SourceColours &, const SourceColours &) = default;
};

// Colours that follow the palette, light or dark: each kind's hue mixed with
// the palette's text colour, then darkened (on a light base) or lightened
// (on a dark one) until it stands out from the base colour by at least the
// contrast that normal text needs.
SourceColours sourceColoursFor(const QPalette &palette);

} // namespace kivo
