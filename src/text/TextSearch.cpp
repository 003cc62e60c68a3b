/*
 * Turns a search text and its options into a matcher, finds matches in strings and builds the text
 * that replaces them. The constructor settles once whether the pattern is usable; match() and
 * matchAll() test that before they branch into the plain or the regular expression search. Both
 * expression paths go through fromFound(), whose captures replacementFor() later reads by number.
 * Positions are UTF-16 indexes from 0, and a start of -1 means no match.
 */
#include "TextSearch.h"

#include "AsciiCase.h"

namespace kivo {

namespace {

// Lookarounds that keep a regular expression's match off the inside of words.
const QLatin1String WordStartGuard("(?<![\\p{L}\\p{M}\\p{N}_])(?:");
// Closes the group that WordStartGuard opens. Without that group, "a|b" would have the front guard
// on "a" only and the back guard on "b" only. The group is non-capturing, so the user's group
// numbers do not shift.
const QLatin1String WordEndGuard(")(?![\\p{L}\\p{M}\\p{N}_])");

// Group 0, the whole match, plus nine more: as many as the single digit after a backslash can name
// in replacementFor().
constexpr int CaptureCount = 10;

// Whether the pattern has "\n" outside a backslash pair ("\\n" is a
// backslash and an n).
bool namesLineBreak(const QString &pattern)
{
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != QLatin1Char('\\'))
            continue;
        if (pattern[i + 1] == QLatin1Char('n'))
            return true;
        // Steps over the escaped character, so the second backslash of a pair is not taken as the
        // start of a new escape.
        ++i;
    }
    return false;
}

bool standsAlone(const QString &subject, qsizetype start, qsizetype length)
{
    const qsizetype end = start + length;
    // The tests for the string's ends come first, so neither index leaves the subject.
    return (start == 0 || !isWordCharacter(subject[start - 1]))
        && (end >= subject.size() || !isWordCharacter(subject[end]));
}

// The position after `at`, stepping over a whole surrogate pair.
qsizetype nextCharacter(const QString &subject, qsizetype at)
{
    if (at + 1 < subject.size() && subject[at].isHighSurrogate() && subject[at + 1].isLowSurrogate())
        return at + 2;
    return at + 1;
}

} // namespace

bool isWordCharacter(QChar c)
{
    // Combining marks count, so a letter with a separate accent behind it is not cut off as a
    // whole word. The guards use the same classes.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

SearchPattern::SearchPattern(const QString &text, const SearchOptions &options)
    : m_text(text), m_options(options)
{
    if (!options.regularExpression)
        return;
    QRegularExpression::PatternOptions patternOptions = QRegularExpression::NoPatternOption;
    if (!options.matchCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    if (spansLines())
        patternOptions |= QRegularExpression::MultilineOption;
    // The user's pattern alone first, so the reported position is theirs.
    const QRegularExpression alone(text, patternOptions);
    if (!alone.isValid()) {
        m_error = alone.errorString() + QStringLiteral(" at position ")
            + QString::number(alone.patternErrorOffset());
        // m_expression stays unset here; the non-empty m_error makes the match functions return
        // before they use it.
        return;
    }
    m_expression = options.wholeWords
        ? QRegularExpression(WordStartGuard + text + WordEndGuard, patternOptions)
        : alone;
    m_expression.optimize();
}

bool SearchPattern::isValid() const
{
    return m_error.isEmpty();
}

QString SearchPattern::errorMessage() const
{
    return m_error;
}

bool SearchPattern::spansLines() const
{
    return m_options.regularExpression && namesLineBreak(m_text);
}

TextMatch SearchPattern::match(const QString &subject, qsizetype from) const
{
    if (!isValid() || m_text.isEmpty())
        return {};
    return m_options.regularExpression ? matchExpression(subject, from) : matchPlain(subject, from);
}

TextMatch SearchPattern::matchPlain(const QString &subject, qsizetype from) const
{
    const qsizetype length = m_text.size();
    // When the subject is shorter than the text the bound is negative and nothing is searched.
    // After a failed word test the search resumes one position on: "cat" as a whole word in
    // "concat cat" is refused at 3 and taken at 7.
    for (qsizetype at = from; at <= subject.size() - length; ++at) {
        at = m_options.matchCase ? subject.indexOf(m_text, at)
                                 : indexOfIgnoringAsciiCase(subject, m_text, at);
        if (at < 0)
            break;
        if (!m_options.wholeWords || standsAlone(subject, at, length))
            return {at, length, {}};
    }
    return {};
}

TextMatch SearchPattern::matchExpression(const QString &subject, qsizetype from) const
{
    // The subject is passed whole with an offset, so lookbehinds still see what precedes `at`.
    for (qsizetype at = from; at <= subject.size();) {
        const QRegularExpressionMatch found = m_expression.match(subject, at);
        if (!found.hasMatch())
            break;
        if (found.capturedLength() > 0)
            return fromFound(found);
        // Counts on from the empty match, which may lie beyond `at`; otherwise the loop could find
        // it again. "x*" in "abx" is empty at 0 and 1, then matches at 2.
        at = nextCharacter(subject, found.capturedStart());
    }
    return {};
}

TextMatch SearchPattern::fromFound(const QRegularExpressionMatch &found) const
{
    TextMatch result{found.capturedStart(), found.capturedLength(), {}};
    // captureCount() leaves out group 0, hence the 1 added.
    const int groups = qMin(CaptureCount, m_expression.captureCount() + 1);
    for (int i = 0; i < groups; ++i)
        result.captures.append(found.captured(i));
    return result;
}

// A regular expression goes through a global match: QRegularExpression
// checks the subject's UTF-16 once for all matches instead of once a match,
// which on a long line is most of the time spent.
QList<TextMatch> SearchPattern::matchAll(const QString &subject, qsizetype from, qsizetype limit) const
{
    QList<TextMatch> matches;
    // An empty text must stop here: the plain loop moves on by the match length and would never
    // advance.
    if (!isValid() || m_text.isEmpty())
        return matches;
    if (!m_options.regularExpression) {
        for (TextMatch found = matchPlain(subject, from); found.found();
             found = matchPlain(subject, found.start + found.length)) {
            matches.append(found);
            // The list holds at least one match by now, so a limit of 0 is never met and means no
            // limit.
            if (matches.size() == limit)
                break;
        }
        return matches;
    }
    for (QRegularExpressionMatchIterator it = m_expression.globalMatch(subject, from); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        if (found.capturedLength() == 0)
            continue;
        matches.append(fromFound(found));
        if (matches.size() == limit)
            break;
    }
    return matches;
}

QString SearchPattern::replacementFor(const TextMatch &match, const QString &replaceText) const
{
    if (!m_options.regularExpression)
        return replaceText;
    QString result;
    result.reserve(replaceText.size());
    for (qsizetype i = 0; i < replaceText.size(); ++i) {
        const QChar c = replaceText[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == replaceText.size()) {
            result += c;
            continue;
        }
        const QChar next = replaceText[++i];
        // isDigit() also accepts digits of other scripts; the upper bound leaves 0 to 9. One digit
        // is read, so "\12" is group 1 followed by "2".
        if (next.isDigit() && next.unicode() <= u'9') {
            const int group = next.unicode() - u'0';
            if (group < match.captures.size())
                result += match.captures[group];
        } else if (next == QLatin1Char('n')) {
            result += QLatin1Char('\n');
        } else if (next == QLatin1Char('t')) {
            result += QLatin1Char('\t');
        } else if (next == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
        } else {
            result += c;
            result += next;
        }
    }
    return result;
}

} // namespace kivo
