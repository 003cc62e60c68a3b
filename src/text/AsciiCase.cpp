/*
 * Changes or ignores the case of ASCII letters by flipping bit 0x20, the only bit in which the two
 * cases differ: "A" is 0x41, "a" is 0x61. The range test comes first because the flip would turn
 * other characters into different ones.
 */
#include "AsciiCase.h"

namespace kivo {

namespace {

QString convert(const QString &text, char16_t from, char16_t to)
{
    QString result = text;
    // The non-const data() detaches the copy, so the writes below do not reach the caller's
    // string.
    QChar *data = result.data();
    for (qsizetype i = 0, n = result.size(); i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= from && c <= to)
            data[i] = QChar(char16_t(c ^ 0x20));
    }
    return result;
}

} // namespace

namespace {

char16_t foldAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c ^ 0x20) : c;
}

} // namespace

qsizetype indexOfIgnoringAsciiCase(const QString &text, const QString &needle, qsizetype from)
{
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    // Returns before pin[0] is read, which an empty needle does not have.
    if (m == 0)
        return from <= n ? from : -1;
    const char16_t *hay = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *pin = reinterpret_cast<const char16_t *>(needle.constData());
    const char16_t first = foldAscii(pin[0]);
    // The last start tried is n - m, so hay[i + k] stays inside the text; a needle longer than the
    // text skips the loop.
    for (qsizetype i = qMax<qsizetype>(0, from); i + m <= n; ++i) {
        if (foldAscii(hay[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && foldAscii(hay[i + k]) == foldAscii(pin[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

QString asciiUpper(const QString &text)
{
    return convert(text, u'a', u'z');
}

QString asciiLower(const QString &text)
{
    return convert(text, u'A', u'Z');
}

} // namespace kivo
