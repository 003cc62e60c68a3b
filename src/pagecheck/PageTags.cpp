#include "PageTags.h"

#include "AsciiCase.h"

namespace kivo {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameEnd(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n') || c == QLatin1Char('>') || c == QLatin1Char('/');
}

// The index of the ">" that closes the tag beginning at `start`, or -1.
qsizetype startTagEnd(const QString &page, qsizetype start)
{
    QChar quote;
    for (qsizetype i = start + 1; i < page.size(); ++i) {
        const QChar c = page.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Only a quote that opens a value (behind "=") starts a quoted run.
            qsizetype before = i - 1;
            while (before > start && page.at(before).isSpace())
                --before;
            if (page.at(before) == QLatin1Char('='))
                quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

// Where the markup that is not a start tag, beginning at `start`, ends (the
// index behind it), or the page's end.
qsizetype skipOtherMarkup(const QString &page, qsizetype start)
{
    if (page.mid(start, 4) == QLatin1String("<!--")) {
        const qsizetype close = page.indexOf(QLatin1String("-->"), start + 4);
        return close < 0 ? page.size() : close + 3;
    }
    const qsizetype close = page.indexOf(QLatin1Char('>'), start + 1);
    return close < 0 ? page.size() : close + 1;
}

// The index behind the raw text of a SCRIPT or STYLE element that begins at
// `from`: at its end tag, or the page's end.
qsizetype skipRawText(const QString &page, qsizetype from, const QString &name)
{
    const qsizetype close =
        page.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
    return close < 0 ? page.size() : close;
}

// Counts lines and columns as the scan moves forward through the page.
class PositionCounter {
public:
    explicit PositionCounter(const QString &page) : m_page(page) {}

    void moveTo(qsizetype index)
    {
        for (; m_index < index; ++m_index) {
            if (m_page.at(m_index) == QLatin1Char('\n')) {
                ++m_line;
                m_lineStart = m_index + 1;
            }
        }
    }
    int line() const { return m_line; }
    int column() const { return int(m_index - m_lineStart) + 1; }

private:
    const QString &m_page;
    qsizetype m_index = 0;
    qsizetype m_lineStart = 0;
    int m_line = 1;
};

} // namespace

QList<PageTag> pageStartTags(const QString &page)
{
    QList<PageTag> tags;
    PositionCounter position(page);
    qsizetype i = page.indexOf(QLatin1Char('<'));
    while (i >= 0 && i + 1 < page.size()) {
        const QChar after = page.at(i + 1);
        if (!isAsciiLetter(after)) {
            const bool markup = after == QLatin1Char('!') || after == QLatin1Char('?')
                || after == QLatin1Char('/');
            // A "<" before anything else is text ("1 < 2").
            i = page.indexOf(QLatin1Char('<'), markup ? skipOtherMarkup(page, i) : i + 1);
            continue;
        }
        const qsizetype end = startTagEnd(page, i);
        if (end < 0)
            break;
        qsizetype nameEnd = i + 1;
        while (nameEnd < end && !isNameEnd(page.at(nameEnd)))
            ++nameEnd;
        position.moveTo(i);
        PageTag tag{asciiUpper(page.mid(i + 1, nameEnd - i - 1)), page.mid(i, end - i + 1),
                    position.line(), position.column()};
        qsizetype next = end + 1;
        if (tag.name == QLatin1String("SCRIPT") || tag.name == QLatin1String("STYLE"))
            next = skipRawText(page, next, tag.name);
        tags.append(std::move(tag));
        i = page.indexOf(QLatin1Char('<'), next);
    }
    return tags;
}

} // namespace kivo
