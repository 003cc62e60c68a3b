#include "TagAttributes.h"

#include "AsciiCase.h"

namespace kivo {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

qsizetype skipSeparators(const QString &text, qsizetype i)
{
    while (i < text.size() && isSeparator(text.at(i)))
        ++i;
    return i;
}

// The end of a word of the tag: its name or an attribute name.
qsizetype skipWord(const QString &text, qsizetype i)
{
    while (i < text.size() && !isSeparator(text.at(i)) && text.at(i) != QLatin1Char('=')
           && text.at(i) != QLatin1Char('>'))
        ++i;
    return i;
}

// The end of the attribute value starting at `i`: a quoted value runs to its
// closing quote (to the end when it has none), any other to a separator or ">".
qsizetype skipValue(const QString &text, qsizetype i)
{
    if (i < text.size() && isQuote(text.at(i))) {
        const qsizetype close = text.indexOf(text.at(i), i + 1);
        return close < 0 ? text.size() : close + 1;
    }
    while (i < text.size() && !isSeparator(text.at(i)) && text.at(i) != QLatin1Char('>'))
        ++i;
    return i;
}

// Where the attribute `name` begins, or -1. Reads the tag word by word so that
// values and the tag's own name are never taken for an attribute name.
qsizetype findAttribute(const QString &tag, const QString &name, Qt::CaseSensitivity cs)
{
    if (name.isEmpty())
        return -1;
    const QString wanted = cs == Qt::CaseSensitive ? name : asciiUpper(name);
    qsizetype i = 0;
    if (tag.startsWith(QLatin1Char('<')))
        i = skipWord(tag, skipSeparators(tag, 1));
    while (i < tag.size()) {
        const qsizetype start = skipSeparators(tag, i);
        const qsizetype end = skipWord(tag, start);
        if (end == start) {
            i = start + 1;
            continue;
        }
        const QString word = tag.mid(start, end - start);
        const bool matches = (cs == Qt::CaseSensitive ? word : asciiUpper(word)) == wanted;
        if (matches && start > 0 && isSeparator(tag.at(start - 1)))
            return start;
        i = skipSeparators(tag, end);
        if (i < tag.size() && tag.at(i) == QLatin1Char('='))
            i = skipValue(tag, skipSeparators(tag, i + 1));
    }
    return -1;
}

// The end of the attribute that begins at `start`: its name, an "=" with
// blanks around it, and its value; the tag's last character is never part
// of it. The blank behind the attribute is included.
qsizetype attributeEnd(const QString &tag, qsizetype start, qsizetype nameLength)
{
    const qsizetype last = tag.size() - 1;
    qsizetype i = start + nameLength;
    const qsizetype equals = skipSeparators(tag, i);
    if (equals < last && tag.at(equals) == QLatin1Char('=')) {
        i = skipSeparators(tag, equals + 1);
        if (i < last && isQuote(tag.at(i))) {
            const qsizetype close = tag.indexOf(tag.at(i), i + 1);
            i = close < 0 ? i + 1 : qMin(close + 1, last);
        }
    }
    while (i < last && !isSeparator(tag.at(i)))
        ++i;
    if (i <= last && isSeparator(tag.at(i)))
        ++i;
    return i;
}

} // namespace

QString GetTagAttribute(const QString &name, const QString &tagText)
{
    return tagAttributeValue(name, tagText, Qt::CaseSensitive);
}

QString tagAttributeValue(const QString &name, const QString &tagText, Qt::CaseSensitivity cs)
{
    const qsizetype start = findAttribute(tagText, name, cs);
    if (start < 0)
        return {};
    // The tag's last character (normally its ">") is never part of a value.
    const qsizetype last = tagText.size() - 1;
    const qsizetype valueStart = start + name.size() + 1;
    if (valueStart < last && tagText.at(valueStart - 1) == QLatin1Char('=')
        && isQuote(tagText.at(valueStart))) {
        // A quoted value is read whole, blanks inside it too, so that a
        // picture name like "my bg.gif" survives being read and written back.
        const qsizetype close = tagText.indexOf(tagText.at(valueStart), valueStart + 1);
        const qsizetype end = close < 0 ? last : qMin(close, last);
        return tagText.mid(valueStart + 1, end - valueStart - 1);
    }
    QString value;
    bool pastEquals = false;
    for (qsizetype i = start; i < last && !isSeparator(tagText.at(i)); ++i) {
        const QChar c = tagText.at(i);
        if (!pastEquals)
            pastEquals = c == QLatin1Char('=');
        else if (c != QLatin1Char('>') && c != QLatin1Char('"'))
            value += c;
    }
    return value;
}

QString ReplaceTagAttribute(const QString &tagText, const QString &name,
                            const QString &newAttributeText)
{
    const qsizetype start = findAttribute(tagText, name, Qt::CaseInsensitive);
    if (start < 0) {
        if (tagText.isEmpty())
            return newAttributeText;
        return tagText.left(tagText.size() - 1) + newAttributeText + tagText.right(1);
    }
    const qsizetype end = attributeEnd(tagText, start, name.size());
    return tagText.left(start - 1) + newAttributeText + tagText.mid(end);
}

} // namespace kivo
