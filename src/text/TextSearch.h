#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kivo {

// The options of a search, as the find dialogs offer them.
struct SearchOptions {
    bool matchCase = false;
    bool regularExpression = false;
    bool wholeWords = false;

    bool operator==(const SearchOptions &) const = default;
    // Plain text, as the search has always been: no pattern, no word test.
    bool isPlain() const { return !regularExpression && !wholeWords; }
};

// One match: where it starts in the searched string, its length, and (for a
// regular expression) the texts of groups 0 to 9.
struct TextMatch {
    qsizetype start = -1;
    qsizetype length = 0;
    QStringList captures;

    bool found() const { return start >= 0; }
};

// A search text with its options, ready to match strings.
//
// Plain text compares the letters a-z without regard to case unless the case
// must match, as the document search does. A regular expression has
// QRegularExpression's syntax and is case-insensitive unless the case must
// match. Whole words take only matches that neither follow nor precede a
// letter, a digit or an underscore.
//
// A match of no characters (a bare "^", "x*" where there is no x) is passed
// over: there is nothing to select or replace.
class SearchPattern {
public:
    SearchPattern(const QString &text, const SearchOptions &options);

    const QString &text() const { return m_text; }
    const SearchOptions &options() const { return m_options; }

    // False for a regular expression Qt refuses; such a pattern matches nothing.
    bool isValid() const;
    // Qt's reason with the position in the pattern, counted from 1:
    // "missing closing parenthesis at position 5".
    QString errorMessage() const;

    // A regular expression that names a line break ("\n"): it is matched over
    // a whole text whose lines are separated by "\n", where "^" and "$" stand
    // at each line's ends. Every other search is matched one line at a time.
    bool spansLines() const;

    // The first match in `subject` that starts at or after `from`.
    TextMatch match(const QString &subject, qsizetype from = 0) const;

    // Every match from `from` on, each behind the previous one; up to
    // `limit` of them when it is above 0. One pass over the subject.
    QList<TextMatch> matchAll(const QString &subject, qsizetype from = 0, qsizetype limit = 0) const;

    // What replaces `match`: the replace text as it stands for plain text;
    // for a regular expression "\0" to "\9" stand for the groups' texts
    // (empty for a group that took no part), "\n" for a line break, "\t" for
    // a tab and "\\" for a backslash. Any other backslash stays as typed.
    QString replacementFor(const TextMatch &match, const QString &replaceText) const;

private:
    TextMatch matchPlain(const QString &subject, qsizetype from) const;
    TextMatch matchExpression(const QString &subject, qsizetype from) const;
    TextMatch fromFound(const QRegularExpressionMatch &found) const;

    QString m_text;
    SearchOptions m_options;
    QRegularExpression m_expression;
    QString m_error;
};

// Whether a character counts as part of a word for the whole-word test.
bool isWordCharacter(QChar c);

} // namespace kivo
