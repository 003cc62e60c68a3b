/*
 * Changes case by code unit, independent of locale, for one letter range at a time.
 */
#include "AsciiCase.h"

namespace kivo {

namespace {

QString convert(const QString &text, char16_t from, char16_t to)
{
    QString result = text;
    QChar *data = result.data();
    for (qsizetype i = 0, n = result.size(); i < n; ++i) {
        const char16_t c = data[i].unicode();
        // Upper and lower case differ only in bit 0x20: "a" 0x61 becomes "A" 0x41.
        if (c >= from && c <= to)
            data[i] = QChar(char16_t(c ^ 0x20));
    }
    return result;
}

} // namespace

QString asciiUpper(const QString &text)
{
    return convert(text, u'a', u'z');
}

QString asciiLower(const QString &text)
{
    return convert(text, u'A', u'Z');
}

} // namespace kivo
