/*
 * Splits a line in one pass, with a flag that tells whether a comma is text or ends the field
 * being gathered.
 */
#include "FieldLine.h"

namespace kivo {

QStringList SplitFields(const QString &line, QChar quote, QuoteInText quoteInText)
{
    const bool doubledIsText = quoteInText == QuoteInText::Doubled;
    QStringList fields;
    QString field;
    bool quoting = false;
    bool endedByComma = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        endedByComma = false;
        // Must come before the plain quote test, which would end the quoting; the extra step skips
        // the second quote of the pair.
        if (c == quote && quoting && doubledIsText && i + 1 < line.size() && line.at(i + 1) == quote) {
            field += c;
            ++i;
        } else if (c == quote) {
            quoting = !quoting;
        } else if (c == QLatin1Char(',') && !quoting) {
            fields << field;
            field.clear();
            endedByComma = true;
        } else {
            field += c;
        }
    }
    if (!line.isEmpty() && !endedByComma)
        fields << field;
    return fields;
}

} // namespace kivo
