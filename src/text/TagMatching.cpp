#include "TagMatching.h"

#include "HtmlVocabulary.h"

namespace kivo {

namespace {

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Counts the tags of `name` from the one whose partner is sought: a tag of
// the same kind goes one level in, one of the other kind one level out; the
// partner takes the count back to zero.
class NestingCounter {
public:
    NestingCounter(const HtmlTag &from, TagMatch &match) : m_from(from), m_match(match) {}

    bool operator()(const HtmlTag &tag)
    {
        if (tag.selfClosed || !sameName(tag.name, m_from.name))
            return true;
        m_depth += tag.isEnd == m_from.isEnd ? 1 : -1;
        if (m_depth > 0)
            return true;
        m_match.kind = TagPartner::Found;
        m_match.partner = tag;
        return false;
    }

private:
    const HtmlTag &m_from;
    TagMatch &m_match;
    int m_depth = 1;
};

} // namespace

std::optional<TagMatch> matchTagAt(const HtmlLineSource &source, int line, int column, int limit)
{
    HtmlLineStates states(source, line - limit);
    const std::optional<HtmlTag> tag = htmlTagAt(source, states, line, column, limit);
    if (!tag)
        return std::nullopt;
    TagMatch match;
    match.tag = *tag;
    if (tag->selfClosed || isVoidElement(tag->name)) {
        match.kind = TagPartner::Void;
        return match;
    }
    NestingCounter counter(match.tag, match);
    if (tag->isEnd) {
        if (!forEachHtmlTagBefore(source, states, tag->line, tag->column, std::ref(counter)))
            match.kind = states.first() == 0 ? TagPartner::Unmatched : TagPartner::BeyondLimit;
        return match;
    }
    const int last = qMin(source.lineCount - 1, line + limit);
    if (!forEachHtmlTag(source, tag->line, last, states.startState(tag->line), tag->column + 1, std::ref(counter)))
        match.kind = last == source.lineCount - 1 ? TagPartner::Missing : TagPartner::BeyondLimit;
    return match;
}

} // namespace kivo
