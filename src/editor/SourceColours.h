#pragma once

#include "HtmlLineTokens.h"

#include <QColor>

class QPalette;

namespace kivo {

// The colour of each kind of HTML source span, for one palette.
struct SourceColours {
    QColor tagName;
    QColor attributeName;
    QColor attributeValue;
    QColor comment;
    QColor entity;
    QColor doctype;

    QColor of(HtmlSpanKind kind) const;
    friend bool operator==(const SourceColours &, const SourceColours &) = default;
};

// Colours that follow the palette, light or dark: each kind's hue mixed with
// the palette's text colour, then darkened (on a light base) or lightened
// (on a dark one) until it stands out from the base colour by at least the
// contrast that normal text needs.
SourceColours sourceColoursFor(const QPalette &palette);

} // namespace kivo
