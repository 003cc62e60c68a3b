#pragma once

#include "ReplaceText.h"

namespace kivo {

class SearchPattern;
class TextControl;

// A match in the text control, in its offsets (a line break counts two).
struct ControlMatch {
    int start = -1;
    int length = 0;
    QString replacement;   // filled by the replace search only
};

// FindInLines for a pattern: from the line of `startOffset` to the end, each
// line searched from its start, except the line where a non-empty selection
// ends, which is searched behind it. A pattern that spans lines is matched
// over the text from there on. Selects the first match; without one the
// selection is unchanged.
bool FindPattern(TextControl &control, const SearchPattern &pattern, int startOffset);

// ReplaceOccurrences for a pattern: the match FindPattern finds from
// `start`, and with ReplaceScope::All every later one, each search resuming
// behind the previous match in the text as it was. Group references in the
// replace text are filled from each match. One undo step; the last
// replacement is left selected. Returns how many were replaced.
int ReplacePattern(TextControl &control, const SearchPattern &pattern, const QString &replaceText,
                   int start, ReplaceScope scope);

} // namespace kivo
