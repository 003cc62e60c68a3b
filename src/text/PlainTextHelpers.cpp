/*
 * Works through text one character at a time, to drop tags or to cut fields. Only the tag state
 * outlives a call, in the caller's variable.
 */
#include "PlainTextHelpers.h"

#include "BlankTest.h"

namespace kivo {

QString StripTags(const QString &line, bool &inTag)
{
    QString result;
    result.reserve(line.size());
    for (const QChar c : line) {
        if (!inTag && c == QLatin1Char('<'))
            inTag = true;
        else if (inTag && c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag && c != QLatin1Char('>'))
            result.append(c);
    }
    return result;
}

void SplitOnChar(const QString &text, QStringList &fields, QChar separator)
{
    if (isBlank(text))
        return;
    QString field;
    for (const QChar c : text) {
        if (c == separator) {
            fields.append(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // The last field has no separator behind it; "a," therefore gives "a" and an empty field.
    fields.append(field);
}

} // namespace kivo
