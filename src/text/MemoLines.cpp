/*
 * Cuts the text at its line breaks, then drops one empty last piece.
 */
#include "MemoLines.h"

#include <QRegularExpression>

namespace kivo {

QStringList memoLines(const QString &rawText)
{
    // CR LF comes first, so the pair makes one break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    QStringList lines = rawText.split(lineBreak);
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace kivo
