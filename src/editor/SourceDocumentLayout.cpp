#include "SourceDocumentLayout.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

namespace kivo {

SourceDocumentLayout::SourceDocumentLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void SourceDocumentLayout::takeNewColours(int from, int to)
{
    // New formats of a line's layout are noted by the document as a change
    // still to report. Reporting it here keeps it out of the next edit,
    // which would otherwise reach from these lines to the edit.
    const QScopedValueRollback taking(m_colourLines, std::pair(from, to));
    document()->markContentsDirty(from, to - from);
}

// Only these lines' new colours: not a change of the text still waiting to
// be laid out (the document reports them together), which the base class
// must take, as any change larger than the span asked for.
bool SourceDocumentLayout::isColourChange(int from, int charsAdded) const
{
    // A line's new formats reach up to its end, separator included.
    return m_colourLines.first >= 0 && from >= m_colourLines.first
        && from + charsAdded <= m_colourLines.second + 1
        && document()->blockCount() == m_blockCount;
}

void SourceDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (isColourChange(from, charsAdded) && charsRemoved == charsAdded) {
        const int end = from + charsAdded;
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < end;
             block = block.next())
            block.clearLayout();
        return;
    }
    m_blockCount = document()->blockCount();
    // At least one character, so that a removal still names the line it
    // happened in rather than the one before it.
    QPlainTextDocumentLayout::documentChanged(from, 0, qMax(1, charsAdded));
}

} // namespace kivo
