#pragma once

#include <QList>
#include <QStringView>

#include <array>
#include <cstddef>

namespace kivo {

// What a coloured stretch of HTML source is.
enum class HtmlSpanKind {
    TagName,         // "<", "</", the element name, and the closing ">" or "/>"
    AttributeName,
    AttributeValue,  // with its quotes
    Comment,         // "<!--" to "-->"
    Entity,          // "&amp;", "&#160;", "&#xA0;"
    Doctype,         // "<!DOCTYPE ...>" and other "<!...>" declarations
    Count            // not a kind: the number of kinds, which sizes every table of them
};

inline constexpr std::size_t HtmlSpanKindCount = std::size_t(HtmlSpanKind::Count);

// Every kind, in their order.
constexpr std::array<HtmlSpanKind, HtmlSpanKindCount> allHtmlSpanKinds()
{
    std::array<HtmlSpanKind, HtmlSpanKindCount> kinds{};
    for (std::size_t i = 0; i < HtmlSpanKindCount; ++i)
        kinds[i] = HtmlSpanKind(i);
    return kinds;
}

struct HtmlSpan {
    int start = 0;
    int length = 0;
    HtmlSpanKind kind = HtmlSpanKind::TagName;
    friend bool operator==(const HtmlSpan &, const HtmlSpan &) = default;
};

// Where a line leaves the scanner, so that the next line goes on from there:
// a comment, a tag or a quoted value may span lines, and the content of a
// SCRIPT or STYLE element stays plain up to its end tag. A plain int so that
// it fits a text block's user state; HtmlLineStart is ordinary text.
inline constexpr int HtmlLineStart = 0;

struct HtmlLineTokens {
    QList<HtmlSpan> spans;  // in order, not overlapping; text between is plain
    int endState = HtmlLineStart;
};

// What a scanner state stands for: where a position is, for the typing help
// that asks what the caret is in. Read from a line's endState, or from the
// endState of the part of a line before a position.
enum class HtmlScanPlace {
    Text,
    Comment,
    Declaration,        // "<!DOCTYPE ...", "<!...>"
    Tag,                // inside a start or end tag, between its name and attributes
    AfterAttribute,     // behind an attribute name, where "=" may follow
    BeforeValue,        // behind "="
    DoubleQuotedValue,  // inside an attribute value's quotes
    SingleQuotedValue,
    ScriptText,         // the content of a SCRIPT element
    StyleText,          // the content of a STYLE element
};

// The place a state stands for; a value that no line produced reads as Text,
// as the scanner reads it.
HtmlScanPlace htmlScanPlace(int state);

// Scans one line of HTML source that starts in `state` (the endState of the
// line before; any value that no line produced counts as HtmlLineStart).
HtmlLineTokens tokenizeHtmlLine(QStringView line, int state = HtmlLineStart);

} // namespace kivo
