#include "PreviewPage.h"

#include "HtmlLineSource.h"

#include <algorithm>
#include <optional>

namespace kivo {

namespace {

// One line's text changed in one stretch: columns [start, end) of the old
// line became `inserted`.
struct LineEdit {
    int line = 0;
    int start = 0;
    int end = 0;
    QString removed;
    QString inserted;
};

// The edit that takes `before` to `after` where they differ in one line only.
std::optional<LineEdit> oneLineEdit(const QStringList &before, const QStringList &after)
{
    const qsizetype count = after.size();
    if (before.size() != count)
        return std::nullopt;
    qsizetype first = 0;
    while (first < count && before.at(first) == after.at(first))
        ++first;
    if (first == count)
        return std::nullopt;
    qsizetype last = count - 1;
    while (last > first && before.at(last) == after.at(last))
        --last;
    if (last != first)
        return std::nullopt;
    const QString &old = before.at(first);
    const QString &now = after.at(first);
    const qsizetype shorter = std::min(old.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && old.at(prefix) == now.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
        ++suffix;
    return LineEdit{int(first), int(prefix), int(old.size() - suffix), old.mid(prefix, old.size() - suffix - prefix),
                    now.mid(prefix, now.size() - suffix - prefix)};
}

// Characters that take part in tags, comments and the end of raw text.
bool isMarkupCharacter(QChar c)
{
    return QStringView(u"<>\"'-!/?=]").contains(c);
}

bool holdsMarkup(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), isMarkupCharacter);
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(':') || c == QLatin1Char('.');
}

// Whether the edit could join what is around it into markup: after a markup
// character other than ">" (a "<" would take a letter into a tag name), in
// a word right after "<", "</", "<!" or "<?" (as "</scrip" with a "t"
// typed), or just before a "-" (a comment's end).
bool touchesMarkupAround(const QString &old, const QString &now, const LineEdit &edit)
{
    if (edit.start > 0 && old.at(edit.start - 1) != QLatin1Char('>') && isMarkupCharacter(old.at(edit.start - 1)))
        return true;
    if (edit.end < old.size() && old.at(edit.end) == QLatin1Char('-'))
        return true;
    for (const QString *line : {&old, &now}) {
        qsizetype word = edit.start;
        while (word > 0 && isNameCharacter(line->at(word - 1)))
            --word;
        if (word > 0 && isMarkupCharacter(line->at(word - 1)) && line->at(word - 1) != QLatin1Char('>'))
            return true;
    }
    return false;
}

bool before(int line, int column, int otherLine, int otherColumn)
{
    return line < otherLine || (line == otherLine && column < otherColumn);
}

// Whether the edit is inside a tag or overlaps one: an insertion strictly
// between its "<" and just after its ">", a removal that takes any of it.
// A tag left open reaches to the end of the text.
bool touchesTag(const QList<HtmlTag> &tags, const LineEdit &edit)
{
    return std::any_of(tags.cbegin(), tags.cend(), [&](const HtmlTag &tag) {
        return before(tag.line, tag.column, edit.line, edit.end)
            && (!tag.closed || before(edit.line, edit.start, tag.endLine, tag.endColumn));
    });
}

// The map of the old text for the new one: columns after the edit on its
// line move by what it added.
void moveColumnsAfter(PreviewLineMap &map, const LineEdit &edit)
{
    const int delta = int(edit.inserted.size()) - (edit.end - edit.start);
    for (PreviewLineMark &mark : map.marks)
        if (mark.line == edit.line && mark.column > edit.start)
            mark.column += delta;
    for (HtmlTag &tag : map.tags) {
        if (tag.line == edit.line && tag.column >= edit.end)
            tag.column += delta;
        if (tag.endLine == edit.line && tag.endColumn > edit.start)
            tag.endColumn += delta;
    }
}

QList<PreviewLineMark> marksOfLine(const QList<PreviewLineMark> &marks, int line)
{
    const auto first = std::lower_bound(marks.cbegin(), marks.cend(), line,
                                        [](const PreviewLineMark &mark, int l) { return mark.line < l; });
    auto end = first;
    while (end != marks.cend() && end->line == line)
        ++end;
    return QList<PreviewLineMark>(first, end);
}

} // namespace

PreviewPage makePreviewPage(const QStringList &lines)
{
    PreviewPage page;
    page.lines = lines;
    page.map = mapPreviewLines(htmlLineSource(lines));
    page.markedLines.reserve(lines.size());
    qsizetype mark = 0;
    const QList<PreviewLineMark> &marks = page.map.marks;
    for (int n = 0; n < lines.size(); ++n) {
        const qsizetype first = mark;
        while (mark < marks.size() && marks.at(mark).line == n)
            ++mark;
        page.markedLines.append(first == mark ? lines.at(n)
                                              : markPreviewLine(lines.at(n), n,
                                                                std::span(marks.constData() + first,
                                                                          size_t(mark - first))));
    }
    return page;
}

std::optional<PreviewPage> previewPageWithMovedMarks(const PreviewPage &previous, const QStringList &lines)
{
    if (previous.lines == lines)
        return previous;
    const std::optional<LineEdit> edit = oneLineEdit(previous.lines, lines);
    if (!edit || holdsMarkup(edit->removed) || holdsMarkup(edit->inserted)
        || touchesMarkupAround(previous.lines.at(edit->line), lines.at(edit->line), *edit)
        || touchesTag(previous.map.tags, *edit))
        return std::nullopt;
    PreviewPage page = previous;
    page.lines = lines;
    moveColumnsAfter(page.map, *edit);
    const QList<PreviewLineMark> marks = marksOfLine(page.map.marks, edit->line);
    page.markedLines[edit->line] = markPreviewLine(lines.at(edit->line), edit->line,
                                                   std::span(marks.constData(), size_t(marks.size())));
    return page;
}

PreviewPage updatePreviewPage(const PreviewPage &previous, const QStringList &lines)
{
    std::optional<PreviewPage> moved = previewPageWithMovedMarks(previous, lines);
    return moved ? *std::move(moved) : makePreviewPage(lines);
}

} // namespace kivo
