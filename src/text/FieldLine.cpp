#include "FieldLine.h"

namespace kivo {

QStringList SplitFields(const QString &line, QChar quote)
{
    QStringList fields;
    QString field;
    bool quoting = false;
    bool endedByComma = false;
    for (const QChar c : line) {
        endedByComma = false;
        if (c == quote) {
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
