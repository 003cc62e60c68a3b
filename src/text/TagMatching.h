#pragma once

#include "HtmlLineSource.h"
#include "HtmlTagScan.h"

#include <optional>

namespace kivo {

// What the search for a tag's partner found.
enum class TagPartner {
    Found,        // `partner` holds it
    Void,         // a void element, or a tag ended by "/>": it has none
    Missing,      // a start tag whose end tag is not there (many may leave it out)
    Unmatched,    // an end tag with no start tag: an error
    BeyondLimit,  // the search stopped at its line limit before it knew
};

struct TagMatch {
    HtmlTag tag;  // the tag at the caret
    TagPartner kind = TagPartner::Missing;
    HtmlTag partner;
};

// The start or end tag that (line, column) is in or at the edge of (of a tag
// ending and one starting there, the one starting), and its partner: for a
// start tag the end tag of the same name that ends it below, for an end tag
// the start tag above; names match whatever their letter case, and the same
// element inside itself is counted. Tags in comments, quoted values and
// SCRIPT or STYLE content are none. Reads at most `limit` lines up and
// `limit` down from `line`. None when the caret is in no tag.
std::optional<TagMatch> matchTagAt(const HtmlLineSource &source, int line, int column,
                                   int limit = TypingHelpLineLimit);

} // namespace kivo
