/*
 * Fills up to two slots of a format string in one pass from left to right.
 */
#include "TwoStringFormat.h"

namespace kivo {

QString FillTwoStrings(const QString &format, const QString &first, const QString &second)
{
    const QLatin1String slot("%s");
    QString result;
    qsizetype from = 0;
    for (const QString *value : {&first, &second}) {
        const qsizetype at = format.indexOf(slot, from);
        if (at < 0)
            break;
        result += QStringView(format).mid(from, at - from);
        result += *value;
        // Continues behind the slot in `format`, so a "%s" inside an inserted value is not filled.
        from = at + slot.size();
    }
    result += QStringView(format).mid(from);
    return result;
}

} // namespace kivo
