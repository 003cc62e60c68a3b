#include "SpellReplacement.h"

#include <algorithm>

namespace kivo {

namespace {

int commonPrefix(QStringView a, QStringView b)
{
    const qsizetype most = qMin(a.size(), b.size());
    qsizetype n = 0;
    while (n < most && a[n] == b[n])
        ++n;
    return int(n);
}

int commonSuffix(QStringView a, QStringView b, int most)
{
    int n = 0;
    while (n < most && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// The line column of the word's character `offset`. At the boundary of two
// pieces an insertion goes at the end of the piece before, outside the tag
// that follows it.
int columnOf(const QList<SpellPiece> &pieces, int offset)
{
    int passed = 0;
    for (const SpellPiece &piece : pieces) {
        if (offset <= passed + piece.length)
            return piece.start + offset - passed;
        passed += piece.length;
    }
    return pieces.last().start + pieces.last().length;
}

} // namespace

QList<LineEdit> spellReplacementEdits(const SpellWord &word, const QString &replacement)
{
    if (word.pieces.isEmpty())
        return {};
    int total = 0;
    for (const SpellPiece &piece : word.pieces)
        total += piece.length;
    QList<LineEdit> edits;
    if (total != word.text.size()) {
        // The pieces do not spell the word: each piece goes, the first
        // taking the whole replacement.
        for (const SpellPiece &piece : word.pieces)
            edits.append({piece.start, piece.length, edits.isEmpty() ? replacement : QString()});
        std::reverse(edits.begin(), edits.end());
        return edits;
    }
    const int front = commonPrefix(word.text, replacement);
    const int back = commonSuffix(word.text, replacement,
                                  int(qMin(word.text.size(), replacement.size())) - front);
    const int from = front;
    const int to = int(word.text.size()) - back;
    const QString text = replacement.mid(front, replacement.size() - front - back);
    if (from == to) {
        if (!text.isEmpty())
            edits.append({columnOf(word.pieces, from), 0, text});
        return edits;
    }
    int passed = 0;
    for (const SpellPiece &piece : word.pieces) {
        const int a = qMax(from, passed);
        const int b = qMin(to, passed + piece.length);
        if (a < b)
            edits.append({piece.start + a - passed, b - a, edits.isEmpty() ? text : QString()});
        passed += piece.length;
    }
    std::reverse(edits.begin(), edits.end());
    return edits;
}

} // namespace kivo
