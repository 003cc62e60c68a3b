#pragma once

#include "HtmlLineSource.h"
#include "HtmlLineTokens.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace kivo {

// A tag as one line shows it, from the scanner's spans: its "<" and name,
// its ">" or "/>", or both. Tags inside comments, quoted values and SCRIPT
// or STYLE content are none: the scanner reads those as something else.
struct HtmlLineTag {
    int start = -1;  // column of "<"; -1 when the tag began on a line above
    int end = -1;    // column just after ">" or "/>"; -1 when it goes on past the line
    QString name;    // as written; empty when the tag began above
    bool isEnd = false;       // "</name"
    bool selfClosed = false;  // ended by "/>"
};

QList<HtmlLineTag> htmlLineTags(QStringView line, const QList<HtmlSpan> &spans);

// A whole tag in a document: from its "<" to just after its ">".
struct HtmlTag {
    QString name;
    bool isEnd = false;
    bool selfClosed = false;
    bool closed = false;  // its ">" was read; else the end is where reading stopped
    int line = 0;
    int column = 0;
    int endLine = 0;
    int endColumn = 0;
};

// Reads the tags of lines first..last in order, line `first` starting in
// `state`, and hands each one whose "<" is at or after (first, fromColumn)
// to `visit` once its end is read; stops when `visit` returns false. A tag
// that is still open at `last` is handed over unclosed. True when `visit`
// stopped it.
bool forEachHtmlTag(const HtmlLineSource &source, int first, int last, int state, int fromColumn,
                    const std::function<bool(const HtmlTag &)> &visit);

// Hands the tags whose "<" comes before (line, column) to `visit`, the
// nearest first, reading up to line states.first() at the furthest; stops
// when `visit` returns false. True when `visit` stopped it. With the states
// known to the source it reads a few lines at a time from the position up,
// so that a near tag is found quickly; else all of them at once, as working
// the states out reads every line anyway.
bool forEachHtmlTagBefore(const HtmlLineSource &source, HtmlLineStates &states, int line, int column,
                          const std::function<bool(const HtmlTag &)> &visit);

// The tag that (line, column) is in or at the edge of ("<" <= column <=
// just after ">"), reading up to `limit` lines up for its "<" and down for
// its ">". Of a tag ending and one starting at the column, the one starting.
std::optional<HtmlTag> htmlTagAt(const HtmlLineSource &source, HtmlLineStates &states, int line, int column,
                                 int limit = TypingHelpLineLimit);

// Where the tag that line `line` starts inside (its state is a tag's)
// begins: its "<" and name, reading up to `limit` lines up.
std::optional<HtmlTag> htmlTagOpenedAbove(const HtmlLineSource &source, HtmlLineStates &states, int line,
                                          int limit = TypingHelpLineLimit);

// True for a scanner place inside a tag (its attributes and values).
bool isInsideTag(HtmlScanPlace place);

} // namespace kivo
