#pragma once

#include <QString>

namespace kivo {

class TextControl;

enum class ReplaceScope { First, All };

// Replaces by `replacement` the occurrence of `searchText` that FindInLines
// finds from the line of `start`, and with ReplaceScope::All every later one
// to the end of the document. Each search resumes behind the previous hit, so
// every occurrence that was in the text is replaced once, even when the
// replacement contains the search text or joins a new occurrence. The last
// replacement is left selected; all of it is one undo step. Returns how many
// were replaced.
int ReplaceOccurrences(TextControl &control, const QString &searchText, const QString &replacement,
                       int start, bool matchCase, ReplaceScope scope);

} // namespace kivo
