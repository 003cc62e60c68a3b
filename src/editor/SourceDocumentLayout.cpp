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
    const QScopedValueRollback taking(m_takingColours, true);
    document()->markContentsDirty(from, to - from);
}

void SourceDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    if (m_takingColours) {
        const int end = from + charsAdded;
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= end;
             block = block.next())
            block.clearLayout();
        return;
    }
    // At least one character, so that a removal still names the line it
    // happened in rather than the one before it.
    QPlainTextDocumentLayout::documentChanged(from, 0, qMax(1, charsAdded));
}

} // namespace kivo
