#include "PreviewFragment.h"

#include <QList>

#include <algorithm>

namespace kivo {

namespace {

// How far a fragment may reach from the change, in lines, either way.
constexpr int MaxReach = 200;

bool isBlockName(const QString &name)
{
    static const QStringList names{QStringLiteral("p"), QStringLiteral("h1"), QStringLiteral("h2"),
                                   QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
                                   QStringLiteral("h6")};
    return names.contains(name);
}

bool isInlineName(const QString &name)
{
    static const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("i"),
                                   QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("span"),
                                   QStringLiteral("code"), QStringLiteral("u"), QStringLiteral("s"),
                                   QStringLiteral("small"), QStringLiteral("sub"), QStringLiteral("sup"),
                                   QStringLiteral("br"), QStringLiteral("img")};
    return names.contains(name);
}

bool isVoidName(const QString &name)
{
    return name == QLatin1String("br") || name == QLatin1String("img");
}

// Reads paragraphs and headings line by line, as the HTML parser would read
// them in BODY, and fails on anything whose parse could depend on what is
// around it (comments, other elements, an end tag left out).
class BlockScanner {
public:
    bool feed(const QString &line)
    {
        if (m_failed)
            return false;
        m_line = line;
        m_pos = 0;
        while (m_pos < m_line.size() && !m_failed)
            step();
        return !m_failed;
    }
    bool atTopLevel() const { return !m_failed && m_open.isEmpty(); }
    QString firstBlock() const { return m_firstBlock; }

private:
    void step()
    {
        const QChar c = m_line.at(m_pos);
        if (c == QLatin1Char('<')) {
            tag();
            return;
        }
        ++m_pos;
    }

    QString name()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && m_line.at(m_pos).isLetterOrNumber() && m_line.at(m_pos).unicode() < 128)
            ++m_pos;
        return m_line.mid(start, m_pos - start).toLower();
    }

    // Skips the attributes up to and past ">"; false where the tag does not
    // end on this line or holds a "<" outside quotes.
    bool attributes()
    {
        QChar quote;
        for (; m_pos < m_line.size(); ++m_pos) {
            const QChar c = m_line.at(m_pos);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('<')) {
                return false;
            } else if (c == QLatin1Char('>')) {
                ++m_pos;
                return true;
            }
        }
        return false;
    }

    void tag()
    {
        ++m_pos;
        const bool end = m_pos < m_line.size() && m_line.at(m_pos) == QLatin1Char('/');
        if (end)
            ++m_pos;
        const QString tagName = name();
        if (tagName.isEmpty() || !tagName.at(0).isLetter() || !attributes()) {
            m_failed = true;
            return;
        }
        end ? endTag(tagName) : startTag(tagName);
    }

    void startTag(const QString &tagName)
    {
        const bool fits = m_open.isEmpty() ? isBlockName(tagName) : isInlineName(tagName);
        if (!fits || (tagName == QLatin1String("a") && m_open.contains(tagName))) {
            m_failed = true;
            return;
        }
        if (m_firstBlock.isEmpty())
            m_firstBlock = tagName;
        if (!isVoidName(tagName))
            m_open.append(tagName);
    }

    void endTag(const QString &tagName)
    {
        if (m_open.isEmpty() || m_open.constLast() != tagName)
            m_failed = true;
        else
            m_open.removeLast();
    }

    QString m_line;
    qsizetype m_pos = 0;
    QList<QString> m_open;
    QString m_firstBlock;
    bool m_failed = false;
};

// A line that starts with a start tag of a paragraph or a heading.
bool startsBlock(const QString &line)
{
    if (!line.startsWith(QLatin1Char('<')))
        return false;
    qsizetype n = 1;
    while (n < line.size() && line.at(n).isLetterOrNumber())
        ++n;
    if (n < line.size() && line.at(n) != QLatin1Char('>') && !line.at(n).isSpace())
        return false;
    return isBlockName(line.mid(1, n - 1).toLower());
}

bool startsElement(const QString &line)
{
    return line.size() > 1 && line.at(0) == QLatin1Char('<') && line.at(1).isLetter();
}

// Lines [first, end) of `lines` as one run of blocks; their first block's name, or empty.
QString scanRun(const QStringList &lines, int first, int end)
{
    BlockScanner scanner;
    for (int n = first; n < end; ++n)
        if (!scanner.feed(lines.at(n) + QLatin1Char('\n')))
            return {};
    return scanner.atTopLevel() ? scanner.firstBlock() : QString();
}

// A FRAMESET start tag replaces the body unless text or certain elements
// came before it, so whether it does depends on the whole page.
bool mayHoldFrameset(const QStringList &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(QLatin1String("<frameset"), Qt::CaseInsensitive);
    });
}

} // namespace

std::optional<PreviewFragment> findPreviewFragment(const QStringList &before, const QStringList &after)
{
    const int count = int(after.size());
    if (before.size() != after.size() || mayHoldFrameset(after))
        return std::nullopt;
    int changed = 0;
    while (changed < count && before.at(changed) == after.at(changed))
        ++changed;
    if (changed == count)
        return std::nullopt;
    int changedEnd = count;
    while (changedEnd > changed && before.at(changedEnd - 1) == after.at(changedEnd - 1))
        --changedEnd;
    int first = changed;
    while (first >= 0 && changed - first <= MaxReach && !startsBlock(after.at(first)))
        --first;
    if (first < 0 || changed - first > MaxReach)
        return std::nullopt;
    // The run ends at the first line at or after the change that starts an
    // element with every block before it closed.
    BlockScanner scanner;
    int end = first;
    for (; end < count && end - changedEnd <= MaxReach; ++end) {
        if (end >= changedEnd && end > first && scanner.atTopLevel() && startsElement(after.at(end)))
            break;
        if (!scanner.feed(after.at(end) + QLatin1Char('\n')))
            return std::nullopt;
    }
    if (end >= count || end - changedEnd > MaxReach)
        return std::nullopt;
    const QString firstBlock = scanRun(after, first, end);
    if (firstBlock.isEmpty() || scanRun(before, first, end) != firstBlock)
        return std::nullopt;
    PreviewFragment fragment{first, end, {}};
    for (int n = first; n < end; ++n)
        fragment.html += after.at(n) + QLatin1Char('\n');
    return fragment;
}

} // namespace kivo
