#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kivo {

// How far the typing help reads from the caret, up and down: the lines it
// scans per keystroke stay bounded on a page of any size.
inline constexpr int TypingHelpLineLimit = 2000;

// The lines of a document as the typing help reads them: one at a time, so
// that a QTextDocument's blocks serve without copying the text.
struct HtmlLineSource {
    int lineCount = 0;
    std::function<QString(int)> lineText;
    // The scanner state that line n starts in, when the caller knows it (the
    // colouring's state of the line above), else -1. May be left empty: the
    // states are then worked out by scanning.
    std::function<int(int)> knownStartState;
};

// A source over a list of lines, which must outlive it.
HtmlLineSource htmlLineSource(const QStringList &lines);

// The scanner state at the start of each line from `first` on, as the
// scanner reaches it: a state the source knows is taken as it is, any
// other is worked out by scanning down from the nearest line above whose
// state is known, from `first` at the furthest. A line at or above `first`
// whose state is unknown counts as starting in plain text (exact for line 0).
class HtmlLineStates {
public:
    HtmlLineStates(const HtmlLineSource &source, int first);

    int startState(int line);
    int first() const { return m_first; }

private:
    int known(int line) const;

    const HtmlLineSource &m_source;
    int m_first;
    QList<int> m_scanned;  // states worked out, from m_first on
};

} // namespace kivo
