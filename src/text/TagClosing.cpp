#include "TagClosing.h"

#include "HtmlTagScan.h"
#include "HtmlVocabulary.h"

#include <QHash>

namespace kivo {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A name an end tag can be written for: a letter, then letters, digits and
// the "-", "_", ":", "." of custom and prefixed elements.
bool isPlainElementName(QStringView name)
{
    if (name.isEmpty() || !isAsciiLetter(name.front()))
        return false;
    for (QChar c : name)
        if (!isAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-')
            && c != QLatin1Char('_') && c != QLatin1Char(':') && c != QLatin1Char('.'))
            return false;
    return true;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when the tags behind the caret end `name` before they open another.
bool endTagFollows(const QList<HtmlLineTag> &tags, int caret, QStringView name)
{
    int depth = 0;
    for (const HtmlLineTag &tag : tags) {
        if (tag.start < caret || !sameName(tag.name, name) || tag.selfClosed)
            continue;
        if (!tag.isEnd)
            ++depth;
        else if (depth-- == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> endTagAfterGreaterThan(const HtmlLineSource &source, int line, int caret)
{
    if (line < 0 || line >= source.lineCount)
        return std::nullopt;
    const QString text = source.lineText(line);
    if (caret < 1 || caret > text.size() || text.at(caret - 1) != QLatin1Char('>'))
        return std::nullopt;
    HtmlLineStates states(source, line - TypingHelpLineLimit);
    const QList<HtmlLineTag> tags = htmlLineTags(text, tokenizeHtmlLine(text, states.startState(line)).spans);
    for (const HtmlLineTag &piece : tags) {
        if (piece.end != caret)
            continue;
        if (piece.selfClosed)
            return std::nullopt;
        HtmlLineTag tag = piece;
        if (piece.start < 0) {
            const std::optional<HtmlTag> opener = htmlTagOpenedAbove(source, states, line);
            if (!opener)
                return std::nullopt;
            tag.name = opener->name;
            tag.isEnd = opener->isEnd;
        }
        if (tag.isEnd || !isPlainElementName(tag.name) || isVoidElement(tag.name) || endTagFollows(tags, caret, tag.name))
            return std::nullopt;
        return QStringLiteral("</") + tag.name + QLatin1Char('>');
    }
    return std::nullopt;
}

std::optional<QString> endTagAfterGreaterThan(const QString &line, int caret, int lineStartState)
{
    const QStringList lines{line};
    HtmlLineSource source = htmlLineSource(lines);
    source.knownStartState = [lineStartState](int) { return lineStartState; };
    return endTagAfterGreaterThan(source, 0, caret);
}

std::optional<QString> innermostOpenElement(const HtmlLineSource &source, int line, int column, int limit)
{
    if (line < 0 || line >= source.lineCount)
        return std::nullopt;
    HtmlLineStates states(source, line - limit);
    const QString text = source.lineText(line);
    const HtmlScanPlace place =
        htmlScanPlace(tokenizeHtmlLine(QStringView(text).left(column), states.startState(line)).endState);
    if (place != HtmlScanPlace::Text && place != HtmlScanPlace::ScriptText && place != HtmlScanPlace::StyleText)
        return std::nullopt;
    // End tags read so far whose start tags are still to come, the innermost last.
    QStringList ended;
    std::optional<QString> open;
    forEachHtmlTagBefore(source, states, line, column, [&](const HtmlTag &tag) {
        if (tag.selfClosed || isVoidElement(tag.name))
            return true;
        const QString name = tag.name.toLower();
        if (tag.isEnd) {
            ended.append(name);
            return true;
        }
        if (ended.isEmpty()) {
            open = tag.name;
            return false;
        }
        // A start tag answers the end tag of its name read last, and drops
        // the end tags read after that one: they stood inside its element
        // with no start tag there. A start tag no end tag waits for was
        // opened inside an element ended below, and closed with it.
        const qsizetype at = ended.lastIndexOf(name);
        if (at >= 0)
            ended.resize(at);
        return true;
    });
    return open;
}

std::optional<QString> completionAfterSlash(const HtmlLineSource &source, int line, int caret)
{
    if (line < 0 || line >= source.lineCount)
        return std::nullopt;
    const QString text = source.lineText(line);
    if (caret < 2 || caret > text.size() || QStringView(text).mid(caret - 2, 2) != QLatin1String("</"))
        return std::nullopt;
    if (caret < text.size() && isAsciiLetter(text.at(caret)))
        return std::nullopt;
    const std::optional<QString> name = innermostOpenElement(source, line, caret - 2);
    if (!name || !isPlainElementName(*name))
        return std::nullopt;
    const bool closed = caret < text.size() && text.at(caret) == QLatin1Char('>');
    return closed ? *name : *name + QLatin1Char('>');
}

} // namespace kivo
