#pragma once

#include <QString>

namespace kivo::test {

// A text and its selection written as one string: "[" and "]" mark the
// selection, "|" the caret; with neither the caret is at the start. Offsets
// count CR LF as two, as the text control does.
struct Marked {
    QString text;
    int start = 0;
    int length = 0;
};

inline Marked parseMarked(QString marked)
{
    Marked m;
    const qsizetype caret = marked.indexOf(QLatin1Char('|'));
    if (caret >= 0) {
        m.start = int(caret);
        marked.remove(caret, 1);
    } else if (marked.contains(QLatin1Char('['))) {
        const qsizetype open = marked.indexOf(QLatin1Char('['));
        marked.remove(open, 1);
        const qsizetype close = marked.indexOf(QLatin1Char(']'));
        marked.remove(close, 1);
        m.start = int(open);
        m.length = int(close - open);
    }
    m.text = marked;
    return m;
}

} // namespace kivo::test
