#include "HtmlHighlighter.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <limits>

namespace kivo {

namespace {

// The colour runs of a coloured line.
struct LineColours : QTextBlockUserData {
    QList<QTextLayout::FormatRange> runs;
};

int incomingState(const QTextBlock &block)
{
    const QTextBlock above = block.previous();
    return above.isValid() ? above.userState() : HtmlLineStart;
}

bool isBlankRun(QStringView text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// The line's spans as few coloured runs as show the same: a span of the
// previous one's kind joins it, and blanks between two spans take the
// colour of the one before (a blank shows no colour). Each run boundary
// costs the layout a separately shaped and drawn item, so "<B>" as one run
// instead of "<B" and ">" makes typing in a coloured line cheaper.
QList<HtmlSpan> colourRuns(QStringView line, const QList<HtmlSpan> &spans)
{
    QList<HtmlSpan> runs;
    runs.reserve(spans.size());
    for (const HtmlSpan &span : spans) {
        if (!runs.isEmpty()) {
            HtmlSpan &last = runs.last();
            const int lastEnd = last.start + last.length;
            if (isBlankRun(line.mid(lastEnd, span.start - lastEnd))) {
                last.length = span.start - last.start;
                if (last.kind == span.kind) {
                    last.length += span.length;
                    continue;
                }
            }
        }
        runs.append(span);
    }
    return runs;
}

} // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument *document)
    : QObject(document), m_document(document), m_blockCount(document->blockCount())
{
    QTextLayout::FormatRange hidden;
    hidden.start = 0;
    // Past the end of any line, so that the line keeps it while it grows.
    hidden.length = std::numeric_limits<int>::max() / 2;
    hidden.format.setForeground(QColor(Qt::transparent));
    m_hiddenText = {hidden};
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &HtmlHighlighter::colourIdleSlice);
    connect(document, &QTextDocument::contentsChange, this, &HtmlHighlighter::noteChange);
}

bool HtmlHighlighter::isComplete() const
{
    return !m_enabled || m_frontier >= m_document->blockCount();
}

void HtmlHighlighter::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    if (on) {
        colourFromTop();
    } else {
        m_idle.stop();
        clearAll();
        emit completed();
    }
}

void HtmlHighlighter::setColours(const SourceColours &colours)
{
    if (colours == m_colours)
        return;
    m_colours = colours;
    for (HtmlSpanKind kind : allHtmlSpanKinds())
        m_formats[std::size_t(kind)].setForeground(colours.of(kind));
    if (m_enabled)
        colourFromTop();
}

void HtmlHighlighter::colourFromTop()
{
    m_frontier = 0;
    colourIdleSlice();
}

// Lines below the change that were current stay current, moved by the
// lines the change added or removed; the changed lines are coloured now
// when the line above them is current.
void HtmlHighlighter::noteChange(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    const int blocks = m_document->blockCount();
    const int first = m_document->findBlock(from).blockNumber();
    const QTextBlock lastChanged = m_document->findBlock(from + charsAdded);
    const int last = lastChanged.isValid() ? lastChanged.blockNumber() : blocks - 1;
    if (first < m_frontier)
        m_frontier = qMax(m_frontier + blocks - m_blockCount, last + 1);
    m_frontier = qMin(m_frontier, blocks);
    m_blockCount = blocks;
    if (!m_enabled)
        return;
    if (first <= m_frontier) {
        // Within the change being reported: the layout takes these lines in
        // with it.
        const LineSpan recoloured = colourLines(first, last, LinesPerChange, last);
        if (!recoloured.isEmpty())
            m_document->markContentsDirty(recoloured.from, recoloured.to - recoloured.from);
    }
    if (!isComplete() && !m_idle.isActive())
        m_idle.start();
}

void HtmlHighlighter::colourIdleSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (m_frontier < m_document->blockCount() && clock.elapsed() < SliceMilliseconds)
        showNewColours(colourLines(m_frontier, m_frontier, LinesPerStep, -1));
    if (isComplete())
        emit completed();
    else
        m_idle.start();
}

// Colours the lines `first` to `last` (the line above `first` is current),
// then the lines below while the state a line hands on has changed, or up to
// the frontier and beyond it; `budget` lines at most. The frontier ends
// behind the last line coloured, or stays where it was when the lines below
// are still current. The lines up to `laidOut` are laid out anew by the
// document's layout anyway (they hold the change being reported); the
// result spans the lines below them whose colours changed.
HtmlHighlighter::LineSpan HtmlHighlighter::colourLines(int first, int last, int budget, int laidOut)
{
    QTextBlock block = m_document->findBlockByNumber(first);
    int state = incomingState(block);
    int line = first;
    int dirtyFrom = -1;
    int dirtyTo = -1;
    while (block.isValid()) {
        if (budget-- == 0) {
            m_frontier = line;
            break;
        }
        const int before = block.userState();
        if (colourLine(block, state) && line > laidOut) {
            dirtyFrom = dirtyFrom < 0 ? block.position() : dirtyFrom;
            // Up to the line's end, not into the next line: the layout then
            // redraws only the lines whose colours changed.
            dirtyTo = block.position() + block.length() - 1;
        }
        state = block.userState();
        ++line;
        m_frontier = qMax(m_frontier, line);
        if (line > last && line < m_frontier && state == before)
            break;
        block = block.next();
    }
    return {dirtyFrom, dirtyTo};
}

// New colours outside a change of the text. The view shows them when it
// listens; else the document's layout is told, which redraws the whole view
// for a span of several lines.
void HtmlHighlighter::showNewColours(const LineSpan &lines)
{
    if (lines.isEmpty())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&HtmlHighlighter::recoloured)))
        emit recoloured(lines.from, lines.to);
    else
        m_document->markContentsDirty(lines.from, lines.to - lines.from);
}

// Sets the line's colours and outgoing state; true when its colours changed.
//
// The runs are kept with the line, and the widget draws them over the text
// (paintColourRuns). The line's layout gets one format only, the text drawn
// invisibly, and keeps it while the line is edited: a format per run would
// cut the line into pieces that are shaped and drawn one by one, and a new
// format at every keystroke would make the layout shape the line anew.
bool HtmlHighlighter::colourLine(QTextBlock &block, int state)
{
    const QString text = block.text();
    const HtmlLineTokens tokens = tokenizeHtmlLine(text, state);
    const QList<HtmlSpan> runs = colourRuns(text, tokens.spans);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(runs.size());
    for (const HtmlSpan &run : runs)
        ranges.append({run.start, run.length, m_formats[std::size_t(run.kind)]});
    block.setUserState(tokens.endState);
    auto *kept = static_cast<LineColours *>(block.userData());
    const bool runsKept = kept ? kept->runs == ranges : ranges.isEmpty();
    QTextLayout *layout = block.layout();
    // An input method may have given the layout formats of its own.
    const QList<QTextLayout::FormatRange> wanted =
        ranges.isEmpty() ? QList<QTextLayout::FormatRange>() : m_hiddenText;
    const bool layoutKept = layout->formats() == wanted;
    if (runsKept && layoutKept)
        return false;
    if (ranges.isEmpty()) {
        block.setUserData(nullptr);
    } else {
        if (!kept)
            block.setUserData(kept = new LineColours);
        kept->runs = ranges;
    }
    if (!layoutKept)
        layout->setFormats(wanted);
    return true;
}

QList<QTextLayout::FormatRange> HtmlHighlighter::colourRunsOf(const QTextBlock &block)
{
    const auto *kept = static_cast<const LineColours *>(block.userData());
    if (!kept)
        return {};
    // Only a line whose own text is drawn invisibly shows its runs.
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    if (formats.size() != 1 || formats.first().format.foreground().color().alpha() != 0)
        return {};
    return kept->runs;
}

void HtmlHighlighter::clearAll()
{
    int dirtyFrom = -1;
    int dirtyTo = -1;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (!block.userData())
            continue;
        block.setUserData(nullptr);
        block.layout()->clearFormats();
        dirtyFrom = dirtyFrom < 0 ? block.position() : dirtyFrom;
        dirtyTo = block.position() + block.length() - 1;
    }
    showNewColours({dirtyFrom, dirtyTo});
    m_frontier = 0;
}

} // namespace kivo
