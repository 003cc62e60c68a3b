#include "PreviewLineMap.h"

#include "AsciiCase.h"
#include "HtmlTagScan.h"
#include "HtmlVocabulary.h"

#include <optional>

namespace kivo {

namespace {

// Elements that the viewer does not show as boxes of the body.
bool isUnshown(const QString &name)
{
    static const QStringList unshown = {
        QStringLiteral("html"),  QStringLiteral("head"), QStringLiteral("title"),
        QStringLiteral("meta"),  QStringLiteral("link"), QStringLiteral("base"),
        QStringLiteral("script"), QStringLiteral("style"),
    };
    return unshown.contains(name);
}

struct OpenElement {
    QString name;
    int line = 0;
};

// The elements open while the tags are read in order, from the start of
// the body on.
class ElementStack {
public:
    // Takes one tag; true when it is a start tag to mark.
    bool take(const HtmlTag &tag, const QString &name)
    {
        if (!m_inBody) {
            if (tag.isEnd || (name != QLatin1String("body") && isUnshown(name)))
                return false;
            m_inBody = true;
        }
        if (tag.isEnd) {
            close(name);
            return false;
        }
        if (isUnshown(name))
            return false;
        if (!isVoidElement(name))
            m_open.append({name, tag.line});
        return true;
    }

    int innermostLine() const { return m_open.isEmpty() ? -1 : m_open.last().line; }

private:
    // An end tag closes the nearest open element of its name and all inside
    // it; an end tag of no open element is ignored, as a browser does.
    void close(const QString &name)
    {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open.at(i).name == name) {
                m_open.resize(i);
                return;
            }
        }
    }

    bool m_inBody = false;
    QList<OpenElement> m_open;
};

QList<HtmlTag> allTags(const HtmlLineSource &source)
{
    QList<HtmlTag> tags;
    if (source.lineCount > 0)
        forEachHtmlTag(source, 0, source.lineCount - 1, HtmlLineStart, 0, [&](const HtmlTag &tag) {
            tags.append(tag);
            return true;
        });
    return tags;
}

} // namespace

int PreviewLineMap::elementLineOf(int line) const
{
    return line >= 0 && line < elementLine.size() ? elementLine.at(line) : -1;
}

PreviewLineMap mapPreviewLines(const HtmlLineSource &source)
{
    PreviewLineMap map;
    map.elementLine.fill(-1, source.lineCount);
    map.tags = allTags(source);
    const QList<HtmlTag> &tags = map.tags;
    ElementStack stack;
    qsizetype next = 0;
    // The marked start tag taken last, while a line may still be part of it.
    std::optional<HtmlTag> lastMarked;
    for (int line = 0; line < source.lineCount; ++line) {
        const bool partOfTag = lastMarked && lastMarked->endLine >= line;
        const int inside = partOfTag ? lastMarked->line : stack.innermostLine();
        bool starts = false;
        for (; next < tags.size() && tags.at(next).line <= line; ++next) {
            const HtmlTag &tag = tags.at(next);
            if (!stack.take(tag, asciiLower(tag.name)))
                continue;
            map.marks.append({tag.line, tag.column + 1 + int(tag.name.size())});
            lastMarked = tag;
            starts = true;
        }
        map.elementLine[line] = starts ? line : inside;
    }
    return map;
}

QString markPreviewLine(const QString &text, int line, std::span<const PreviewLineMark> marks)
{
    QString marked;
    marked.reserve(text.size() + qsizetype(marks.size()) * 24);
    int from = 0;
    for (const PreviewLineMark &mark : marks) {
        const int column = qBound(from, mark.column, int(text.size()));
        marked += QStringView(text).mid(from, column - from);
        marked += QLatin1Char(' ') + PreviewLineAttribute + QStringLiteral("=\"%1\"").arg(line);
        from = column;
    }
    marked += QStringView(text).mid(from);
    return marked;
}

QString markPreviewLines(const QStringList &lines, const QList<PreviewLineMark> &marks)
{
    QString page;
    qsizetype total = lines.size();
    for (const QString &line : lines)
        total += line.size();
    page.reserve(total + marks.size() * 24);
    qsizetype mark = 0;
    for (int n = 0; n < lines.size(); ++n) {
        if (n > 0)
            page += QLatin1Char('\n');
        const qsizetype first = mark;
        while (mark < marks.size() && marks.at(mark).line == n)
            ++mark;
        if (first == mark)
            page += lines.at(n);
        else
            page += markPreviewLine(lines.at(n), n, std::span(marks.constData() + first, size_t(mark - first)));
    }
    return page;
}

} // namespace kivo
