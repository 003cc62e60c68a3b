#include "SourceDocumentLayout.h"

namespace kivo {

SourceDocumentLayout::SourceDocumentLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

void SourceDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    // At least one character, so that a removal still names the line it
    // happened in rather than the one before it.
    QPlainTextDocumentLayout::documentChanged(from, 0, qMax(1, charsAdded));
}

} // namespace kivo
