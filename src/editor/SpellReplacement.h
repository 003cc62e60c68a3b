#pragma once

#include "SpellTextRuns.h"

#include <QList>
#include <QString>

namespace kivo {

// One edit of a line: `length` characters from `start` become `text`.
struct LineEdit {
    int start = 0;
    int length = 0;
    QString text;
    friend bool operator==(const LineEdit &, const LineEdit &) = default;
};

// The edits of a word's line that make the word read `replacement`: the
// beginning and the end the two have in common stay, only the part between
// changes, and the text between the word's pieces (the tags of
// "mis<b>spelt</b>") stays as it is. The part that differs goes into the
// first piece it touches and is taken out of the others. The edits come
// last first, so that each leaves the positions of the next as they were.
QList<LineEdit> spellReplacementEdits(const SpellWord &word, const QString &replacement);

} // namespace kivo
