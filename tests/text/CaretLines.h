#pragma once

// Lines of a test case with the caret written into them as "|": the lines
// without it and where it stood; and the scanner's state at each line start.
#include "HtmlLineTokens.h"

#include <QList>
#include <QStringList>

struct CaretLines {
    QStringList lines;
    int line = -1;
    int column = -1;
};

inline CaretLines caretLines(const QStringList &marked)
{
    CaretLines out;
    for (const QString &text : marked) {
        const qsizetype at = text.indexOf(QLatin1Char('|'));
        if (at >= 0 && out.line < 0) {
            out.line = int(out.lines.size());
            out.column = int(at);
            out.lines.append(QString(text).remove(at, 1));
        } else {
            out.lines.append(text);
        }
    }
    return out;
}

// The state the scanner is in at the start of each line, and after the last.
inline QList<int> scannedStates(const QStringList &lines)
{
    QList<int> states{kivo::HtmlLineStart};
    for (const QString &line : lines)
        states << kivo::tokenizeHtmlLine(line, states.last()).endState;
    return states;
}
