/*
 * Supplies the scanner state at the start of a line, so that a reader can begin in the middle of a
 * document. A list of lines is wrapped as a source of single lines, and a state the source can't
 * tell is found by running tokenizeHtmlLine over the lines above, the end state of each being the
 * start state of the next. States found on the way are kept in the object, so later questions
 * about nearby lines scan little or nothing. Nothing clears them, so one object serves only while
 * the text stays as it is.
 */
#include "HtmlLineSource.h"

#include "HtmlLineTokens.h"

namespace kivo {

HtmlLineSource htmlLineSource(const QStringList &lines)
{
    HtmlLineSource source;
    source.lineCount = int(lines.size());
    // The list is captured by reference, not copied, and n must be within 0 to lineCount - 1, as
    // QList::at requires. knownStartState stays empty, so every state over such a source comes
    // from scanning.
    source.lineText = [&lines](int n) { return lines.at(n); };
    return source;
}

HtmlLineStates::HtmlLineStates(const HtmlLineSource &source, int first)
    : m_source(source), m_first(qMax(0, first))
{
}

int HtmlLineStates::known(int line) const
{
    // An empty std::function throws when called, hence the test; -1 stands for "not known" in both
    // cases.
    const int state = m_source.knownStartState ? m_source.knownStartState(line) : -1;
    return state < 0 && line == 0 ? HtmlLineStart : state;
}

// Tries the cheap answers first, the source and then the kept states, and scans only when both
// fail. The line asked for is not scanned itself, only those above it.
int HtmlLineStates::startState(int line)
{
    if (line <= m_first) {
        const int state = known(line);
        return state < 0 ? HtmlLineStart : state;
    }
    const int state = known(line);
    if (state >= 0)
        return state;
    // Slot 0 belongs to m_first. A slot of -1 has not been worked out; real states are never
    // negative.
    const int index = line - m_first;
    if (index < m_scanned.size() && m_scanned.at(index) >= 0)
        return m_scanned.at(index);
    // Up to the nearest line whose state is known or was worked out.
    int from = line - 1;
    while (from > m_first && known(from) < 0
           && !(from - m_first < m_scanned.size() && m_scanned.at(from - m_first) >= 0))
        --from;
    // Goes one call deep: the line found is m_first, known to the source or already kept, so this
    // call returns without reaching the loop below.
    int carried = startState(from);
    if (m_scanned.size() <= index)
        m_scanned.resize(index + 1, -1);
    // Scanning line n yields the state that line n + 1 starts in, hence the slot one further on.
    // After the last round carried is the state at the start of the line asked for.
    for (int n = from; n < line; ++n) {
        carried = tokenizeHtmlLine(m_source.lineText(n), carried).endState;
        m_scanned[n + 1 - m_first] = carried;
    }
    return carried;
}

} // namespace kivo
