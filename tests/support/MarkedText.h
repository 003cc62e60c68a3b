#pragma once

#include <QString>

namespace kivo::test {

// A document written with its selection in brackets ("see [above]") or its
// caret as "|"; without either the caret is at the start.
struct MarkedText {
    QString text;
    int start = 0;
    int length = 0;
};

inline MarkedText unmark(const QString &marked)
{
    const qsizetype open = marked.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = marked.indexOf(u']', open);
        QString text = marked;
        text.remove(close, 1).remove(open, 1);
        return {text, int(open), int(close - open - 1)};
    }
    const qsizetype caret = marked.indexOf(u'|');
    QString text = marked;
    if (caret >= 0)
        text.remove(caret, 1);
    return {text, int(qMax<qsizetype>(caret, 0)), 0};
}

} // namespace kivo::test
