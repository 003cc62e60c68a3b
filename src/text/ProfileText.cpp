/*
 * Keeps a settings file as a list of lines, each with its raw bytes and with the kind, name and
 * value parsed from them. Lookups use the parsed parts, while toBytes() writes the raw bytes, so
 * the two must agree in every line. parseLine() makes them from bytes and keyLine() from a key and
 * value. Reading and writing share findSection() and findKey(), so setValue() changes the same
 * line that value() reads. Sections are not stored as such: a section is the run of lines from its
 * header to the next header.
 */
#include "ProfileText.h"

#include "TextFileFormat.h"

#include <QSet>
#include <QStringDecoder>

namespace kivo {

namespace {

bool isBlankChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankChar(text.at(first)))
        ++first;
    while (last > first && isBlankChar(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// A single quote character is not a pair, though it is both the first and the last character.
bool isQuoted(const QString &text)
{
    if (text.size() < 2)
        return false;
    const QChar first = text.front();
    return (first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first;
}

// A stored value reads back without its outer blanks and without one pair of
// matching quotes; quote the values that would otherwise come back changed.
QString quotedForWrite(const QString &value)
{
    if (value.isEmpty())
        return value;
    // Reading takes off just one pair, so quotes inside need no escaping: 'a' is stored as "'a'"
    // and comes back as 'a'.
    if (isBlankChar(value.front()) || isBlankChar(value.back()) || isQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// Blanks go first, then the quotes, so blanks inside the quotes survive.
QString valueAsRead(const QString &stored)
{
    const QString trimmed = trimBlanks(stored);
    return isQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

// Decoding line by line lets one file mix both encodings. Stateless makes a sequence cut off at
// the line's end count as an error, and hasError() tells something only after the text has been
// decoded.
QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    return text;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Why a key cannot be stored as one line that reads back the same; empty
// when it can.
QString entryProblem(const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(section) || section.contains(QLatin1Char(']')))
        return QStringLiteral("The section name \"%1\" cannot be stored").arg(section);
    // Each of these would make parseLine() see another line: key "a=b" would read back as key "a",
    // and a leading "[" or ";" as a section or a comment.
    if (key.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('='))
        || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')))
        return QStringLiteral("The key name \"%1\" cannot be stored").arg(key);
    if (hasLineBreak(value))
        return QStringLiteral("The value of \"%1\" holds a line break").arg(key);
    return {};
}

} // namespace

// ---- ProfileText -----------------------------------------------------------

ProfileText ProfileText::fromBytes(const QByteArray &bytes)
{
    ProfileText text;
    // split() gives at least one piece, even for empty input, so last() is valid and an empty file
    // ends up with no lines.
    QList<QByteArray> pieces = bytes.split('\n');
    if (pieces.last().isEmpty())
        pieces.removeLast();  // the break that ends the last line opens no new one
    text.m_lines.reserve(pieces.size());
    for (QByteArray &piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        text.m_lines.append(parseLine(piece));
    }
    return text;
}

QByteArray ProfileText::toBytes() const
{
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.bytes + "\r\n";
    return bytes;
}

// Lines that are neither a section nor a key stay Other and keep only their bytes, among them
// comments, a "[" without "]" and a line that begins with "=". Text behind the "]" of a section
// line is ignored but kept in the bytes.
ProfileText::Line ProfileText::parseLine(const QByteArray &bytes)
{
    Line line;
    line.bytes = bytes;
    const QString text = trimBlanks(decodeLine(bytes));
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.mid(1, close - 1));
        }
        return line;
    }
    if (text.startsWith(QLatin1Char(';')))
        return line;  // a comment
    // The first "=" divides the line: "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals > 0) {
        line.name = trimBlanks(text.left(equals));
        line.value = valueAsRead(text.mid(equals + 1));
        line.kind = line.name.isEmpty() ? LineKind::Other : LineKind::Key;
    }
    return line;
}

// The value is kept unquoted, as a reader gets it, and only the bytes carry the quotes. Callers
// must pass a key and value that entryProblem() accepts.
ProfileText::Line ProfileText::keyLine(const QString &key, const QString &value)
{
    Line line;
    line.kind = LineKind::Key;
    line.name = key;
    line.value = value;
    line.bytes = (key + QLatin1Char('=') + quotedForWrite(value)).toUtf8();
    return line;
}

ProfileText::Range ProfileText::findSection(const QString &section) const
{
    Range range;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).kind != LineKind::Section)
            continue;
        // This test comes before the name test, so any next header ends the range, even one with
        // the same name. When no section matches, header stays -1.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(m_lines.at(i).name, section))
            range.header = i;
    }
    range.end = m_lines.size();
    return range;
}

// Accepts the range of a missing section, so callers need not test for it first. Gives -1 when
// there is no such key.
qsizetype ProfileText::findKey(const Range &range, const QString &key) const
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == LineKind::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileText::value(const QString &section, const QString &key) const
{
    const qsizetype index = findKey(findSection(trimBlanks(section)), trimBlanks(key));
    if (index < 0)
        return std::nullopt;
    return m_lines.at(index).value;
}

QStringList ProfileText::keys(const QString &section) const
{
    const Range range = findSection(trimBlanks(section));
    QStringList names;
    if (range.header < 0)
        return names;
    QSet<QString> seen;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind != LineKind::Key)
            continue;
        // The set compares exactly, so it holds case-folded names; the list gets the spelling of
        // the first occurrence.
        const QString folded = line.name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        names.append(line.name);
    }
    return names;
}

bool ProfileText::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    // All checks come before the first change, so a refused call leaves the lines as they were. A
    // successful call clears the last error.
    m_error = entryProblem(sectionName, keyName, value);
    if (!m_error.isEmpty())
        return false;

    const Range range = findSection(sectionName);
    if (range.header < 0) {
        // The header goes through parseLine(), so its kind and name are those a reread would give.
        m_lines.append(parseLine((QLatin1Char('[') + sectionName + QLatin1Char(']')).toUtf8()));
        m_lines.append(keyLine(keyName, value));
        return true;
    }
    const qsizetype existing = findKey(range, keyName);
    if (existing >= 0) {
        // The key keeps the spelling it has in the file; blanks around it and the old quotes are
        // not kept.
        m_lines[existing] = keyLine(m_lines.at(existing).name, value);
        return true;
    }
    // A new key goes behind the section's last key, so comments and blank
    // lines in front of the next section stay in front of it.
    qsizetype insertAt = range.header + 1;
    // With the header at index 3, keys at 4 and 5 and a blank line at 6, the new key goes in at 6.
    // Without keys it goes right behind the header.
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (m_lines.at(i).kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, keyLine(keyName, value));
    return true;
}

bool ProfileText::eraseSection(const QString &section)
{
    const QString sectionName = trimBlanks(section);
    bool erasing = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    // The state changes only at section lines, so lines before the first section stay, and
    // comments in front of the next header go with the erased section.
    for (const Line &line : std::as_const(m_lines)) {
        if (line.kind == LineKind::Section)
            erasing = sameName(line.name, sectionName);
        if (!erasing)
            kept.append(line);
    }
    m_lines = std::move(kept);
    m_error.clear();
    return true;
}

} // namespace kivo
