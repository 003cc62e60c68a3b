#pragma once

#include "HtmlLineSource.h"
#include "HtmlTagScan.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

namespace kivo {

// The attribute that marks a start tag of the page given to the viewer
// with the source line of its "<" (0-based), so that the viewer can find
// the element of a line and the line of an element. It is only ever in the
// copy of the text the viewer shows, never in the document.
inline constexpr QLatin1String PreviewLineAttribute("data-kivo-line");

// A start tag to mark: the line of its "<" and the column just after its name.
struct PreviewLineMark {
    int line = 0;
    int column = 0;
    friend bool operator==(const PreviewLineMark &, const PreviewLineMark &) = default;
};

// How the lines of a page map to the elements the viewer shows.
struct PreviewLineMap {
    // For every line: the line of the marked start tag of the element that
    // the line starts (its first marked start tag), else of the tag that
    // the line is part of, else of the element it is inside. -1 for a line
    // before BODY, after it, or in no element shown.
    QList<int> elementLine;
    // The start tags of the elements shown from BODY on, in text order.
    // Tags inside comments, quoted values and SCRIPT or STYLE content are
    // no tags; SCRIPT, STYLE and the elements of the head are not shown.
    QList<PreviewLineMark> marks;
    // Every tag read, in text order, with where it starts and ends.
    QList<HtmlTag> tags;

    // elementLine of `line`; -1 for a line out of range.
    int elementLineOf(int line) const;
};

PreviewLineMap mapPreviewLines(const HtmlLineSource &source);

// `lines` joined by "\n", each marked start tag given PreviewLineAttribute
// with its line as the value. `marks` are in text order, as
// mapPreviewLines gives them.
QString markPreviewLines(const QStringList &lines, const QList<PreviewLineMark> &marks);

// Line `line` of the text, `text`, with PreviewLineAttribute after each of
// `marks` (the marks of that line, in column order).
QString markPreviewLine(const QString &text, int line, std::span<const PreviewLineMark> marks);

} // namespace kivo
