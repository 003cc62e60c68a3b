#include "HeadStart.h"

#include <QByteArrayView>

namespace kivo::engine {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool startsWithAt(const QByteArray &html, qsizetype at, QByteArrayView text)
{
    return QByteArrayView(html).sliced(at).startsWith(text);
}

// One past the end of the comment that starts at `at` (just after "<!--"
// there may be "->" or ">", which end it at once), or -1 when it never ends.
qsizetype commentEnd(const QByteArray &html, qsizetype at)
{
    const qsizetype body = at + 4;
    if (startsWithAt(html, body, ">"))
        return body + 1;
    if (startsWithAt(html, body, "->"))
        return body + 2;
    const qsizetype close = html.indexOf("-->", body);
    const qsizetype badClose = html.indexOf("--!>", body);
    if (badClose >= 0 && (close < 0 || badClose < close))
        return badClose + 4;
    return close < 0 ? -1 : close + 3;
}

// One past the end of the comment, doctype or processing instruction at
// `at`, or -1 when none starts there or it never ends. A doctype (and any
// other "<!" or "<?" markup) ends at its first ">", quoted or not.
qsizetype declarationEnd(const QByteArray &html, qsizetype at)
{
    if (startsWithAt(html, at, "<!--"))
        return commentEnd(html, at);
    if (!startsWithAt(html, at, "<!") && !startsWithAt(html, at, "<?"))
        return -1;
    const qsizetype close = html.indexOf('>', at + 2);
    return close < 0 ? -1 : close + 1;
}

// Past blanks and declarations from `at`.
qsizetype skipDeclarations(const QByteArray &html, qsizetype at)
{
    for (;;) {
        while (at < html.size() && isSpace(html.at(at)))
            ++at;
        const qsizetype end = declarationEnd(html, at);
        if (end < 0)
            return at;
        at = end;
    }
}

// One past the ">" of the start tag `name` at `at`, or -1 when there is
// none. A quote right after an "=" (blanks between) opens an attribute
// value, in which ">" does not end the tag.
qsizetype startTagEnd(const QByteArray &html, qsizetype at, QByteArrayView name)
{
    const qsizetype nameEnd = at + 1 + name.size();
    if (nameEnd >= html.size() || html.at(at) != '<'
        || QByteArrayView(html).sliced(at + 1, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return -1;
    const char next = html.at(nameEnd);
    if (!isSpace(next) && next != '>' && next != '/')
        return -1;
    char quote = 0;
    bool afterEquals = false;
    for (qsizetype i = nameEnd; i < html.size(); ++i) {
        const char c = html.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (afterEquals && (c == '"' || c == '\'')) {
            quote = c;
            afterEquals = false;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '=') {
            afterEquals = true;
        } else if (!isSpace(c)) {
            afterEquals = false;
        }
    }
    return -1;
}

} // namespace

qsizetype headStart(const QByteArray &html)
{
    qsizetype at = skipDeclarations(html, 0);
    const qsizetype htmlEnd = startTagEnd(html, at, "html");
    // Comments after <html> belong to it, before the head.
    if (htmlEnd >= 0)
        at = skipDeclarations(html, htmlEnd);
    const qsizetype headEnd = startTagEnd(html, at, "head");
    return headEnd >= 0 ? headEnd : at;
}

} // namespace kivo::engine
