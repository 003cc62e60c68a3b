#include "ParameterWords.h"

namespace kivo {

namespace {

constexpr QChar SingleQuote = u'\'';
constexpr QChar DoubleQuote = u'"';

// The single quote that closes the group opened at `open`: the next one that
// ends a word. -1 when there is none.
qsizetype closingSingleQuote(const QString &text, qsizetype open)
{
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == SingleQuote && (i + 1 == text.size() || text.at(i + 1).isSpace()))
            return i;
    }
    return -1;
}

// Whether a single quote here may open a group: at a word's start or after
// a "=" in it ("--title='My page'").
bool mayOpenGroup(const QString &word)
{
    return word.isEmpty() || word.endsWith(u'=');
}

} // namespace

QStringList splitParameterWords(const QString &text)
{
    QStringList words;
    QString word;
    int pendingQuotes = 0;   // double quotes seen in a row, not yet acted on
    bool inDoubleQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == DoubleQuote) {
            if (++pendingQuotes == 3) {
                pendingQuotes = 0;
                word += c;
            }
            continue;
        }
        if (pendingQuotes == 1)
            inDoubleQuotes = !inDoubleQuotes;
        pendingQuotes = 0;
        if (!inDoubleQuotes && c == SingleQuote && mayOpenGroup(word)) {
            const qsizetype close = closingSingleQuote(text, i);
            if (close > i) {
                word += text.mid(i + 1, close - i - 1);
                i = close;
                continue;
            }
        }
        if (!inDoubleQuotes && c.isSpace()) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

} // namespace kivo
