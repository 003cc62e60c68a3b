#include "SpellTextRuns.h"

#include "HtmlVocabularyData.h"
#include "TextFileFormat.h"


#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace kivo {

namespace {

// One character of the text a reader sees, and the stretch of the line it
// comes from: itself, or the whole of the entity that stands for it.
struct ReadChar {
    char32_t code = 0;
    int start = 0;
    int end = 0;
    bool fromEntity = false;
};

bool isLetterOrMark(char32_t c)
{
    return QChar::isLetter(c) || QChar::isMark(c);
}

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019';
}

// Invisible characters inside words (a soft hyphen, a zero-width joiner):
// part of the word's stretch of the line, not of its text.
bool isInvisible(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

void appendCode(QString &text, char32_t code)
{
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(char16_t(code));
    }
}

std::optional<QString> namedEntityText(QStringView name)
{
    using vocabulary::Entities;
    using vocabulary::EntityCount;
    const QByteArray key = name.toLatin1();
    const auto *end = Entities + EntityCount;
    const auto *it = std::lower_bound(Entities, end, key, [](const vocabulary::EntityEntry &entry, const QByteArray &k) {
        return std::strcmp(entry.name, k.constData()) < 0;
    });
    if (it == end || key != it->name)
        return std::nullopt;
    QString text;
    appendCode(text, it->first);
    if (it->second)
        appendCode(text, it->second);
    return text;
}

// What "&#...;" stands for, as a browser reads it: 128 to 159 are the
// characters of Windows-1252 ("&#146;" is an apostrophe).
std::optional<QString> numericEntityText(QStringView digits)
{
    const bool hex = digits.startsWith(u'x') || digits.startsWith(u'X');
    bool ok = false;
    const qulonglong value = (hex ? digits.mid(1) : digits).toULongLong(&ok, hex ? 16 : 10);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    if (value >= 0x80 && value <= 0x9F)
        return decodeWindows1252(QByteArray(1, char(value)));
    QString text;
    appendCode(text, char32_t(value));
    return text;
}

bool isAsciiHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// An entity "&name;", "&#233;" or "&#xE9;" at `at` in `text`, as the line
// scanner recognises them in text: its length, or 0 when there is none.
qsizetype entityLength(QStringView text, qsizetype at)
{
    const auto charAt = [&](qsizetype k) { return k < text.size() ? text.at(k) : QChar(); };
    qsizetype i = at + 1;
    if (charAt(i) == u'#') {
        ++i;
        const bool hex = charAt(i) == u'x' || charAt(i) == u'X';
        if (hex)
            ++i;
        const qsizetype digits = i;
        while (hex ? isAsciiHexDigit(charAt(i)) : (charAt(i) >= u'0' && charAt(i) <= u'9'))
            ++i;
        if (i == digits)
            return 0;
    } else {
        const QChar first = charAt(i);
        if (!((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z')))
            return 0;
        while (isAsciiLetterOrDigit(charAt(i)))
            ++i;
    }
    return charAt(i) == u';' ? i + 1 - at : 0;
}

// The characters an entity stands for; an unknown one reads as a mark that
// belongs to no word.
QString entityText(QStringView entity)
{
    const QStringView inner = entity.mid(1, entity.size() - 2);
    const std::optional<QString> text =
        inner.startsWith(u'#') ? numericEntityText(inner.mid(1)) : namedEntityText(inner);
    return text ? *text : QStringLiteral("&");
}

QStringView unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A run of text without white space that a reader does not read as words:
// a URL, an e-mail address, a file or host name ("pic.png", "example.com").
bool isSkippedToken(const QString &token)
{
    if (token.contains(QLatin1String("://")))
        return true;
    qsizetype first = 0;
    while (first < token.size() && !token.at(first).isLetterOrNumber())
        ++first;
    if (QStringView(token).mid(first).startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    for (qsizetype i = 1; i + 1 < token.size(); ++i) {
        const QChar c = token.at(i);
        if ((c == u'.' || c == u'@') && token.at(i - 1).isLetterOrNumber() && token.at(i + 1).isLetterOrNumber())
            return true;
    }
    return false;
}

// Gathers the characters of one run without white space and turns it into
// words once it ends.
class TokenWords {
public:
    explicit TokenWords(QList<SpellWord> &out) : m_out(out) {}

    void add(const ReadChar &c)
    {
        if (isInvisible(c.code)) {
            if (!m_chars.isEmpty() && m_chars.last().end == c.start)
                m_chars.last().end = c.end;
            return;
        }
        if (QChar::isSpace(c.code)) {
            finish();
            return;
        }
        m_mayBeName = m_mayBeName || c.code == U'.' || c.code == U'@' || c.code == U':';
        m_chars.append(c);
    }

    void addText(QStringView text, int start, int end, bool fromEntity)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t code = text.at(i).unicode();
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                ++i;
            }
            add({code, start, end, fromEntity});
        }
    }

    void finish()
    {
        if (!m_chars.isEmpty() && !(m_mayBeName && isSkippedToken(tokenText())))
            splitIntoWords();
        m_chars.clear();
        m_mayBeName = false;
    }

private:
    QString tokenText() const
    {
        QString text;
        for (const ReadChar &c : m_chars)
            appendCode(text, c.code);
        return text;
    }

    bool joinsAt(qsizetype i, qsizetype wordStart) const
    {
        const char32_t c = m_chars.at(i).code;
        if (isLetterOrMark(c) || QChar::isDigit(c))
            return true;
        return isApostrophe(c) && i > wordStart && isLetterOrMark(m_chars.at(i - 1).code)
            && i + 1 < m_chars.size() && QChar::isLetter(m_chars.at(i + 1).code);
    }

    void splitIntoWords()
    {
        qsizetype i = 0;
        while (i < m_chars.size()) {
            const char32_t c = m_chars.at(i).code;
            if (!isLetterOrMark(c) && !QChar::isDigit(c)) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < m_chars.size() && joinsAt(i, start))
                ++i;
            emitWord(start, i);
        }
    }

    // A word with a digit is a code or a name ("mp3"), and one made of
    // entities alone is no word of the text's.
    void emitWord(qsizetype start, qsizetype end)
    {
        SpellWord word;
        word.text.reserve(end - start);
        bool allEntities = true;
        for (qsizetype i = start; i < end; ++i) {
            const ReadChar &c = m_chars.at(i);
            if (QChar::isDigit(c.code))
                return;
            allEntities = allEntities && c.fromEntity;
            appendCode(word.text, c.code);
            if (!word.pieces.isEmpty() && c.start <= word.pieces.last().start + word.pieces.last().length) {
                SpellPiece &last = word.pieces.last();
                last.length = std::max(last.length, c.end - last.start);
            } else {
                word.pieces.append({c.start, c.end - c.start});
            }
        }
        if (!allEntities)
            m_out.append(word);
    }

    QList<SpellWord> &m_out;
    QList<ReadChar> m_chars;
    bool m_mayBeName = false;  // holds a character a URL, an address or a file name needs
};

// Elements whose tags sit inside a word without splitting it. Looked up
// without making a string: a line's every tag asks.
bool isPhrasingElement(QStringView name)
{
    static constexpr std::array<QLatin1StringView, 30> names = {
        QLatin1StringView("a"),      QLatin1StringView("abbr"),   QLatin1StringView("b"),
        QLatin1StringView("bdi"),    QLatin1StringView("bdo"),    QLatin1StringView("big"),
        QLatin1StringView("cite"),   QLatin1StringView("code"),   QLatin1StringView("data"),
        QLatin1StringView("del"),    QLatin1StringView("dfn"),    QLatin1StringView("em"),
        QLatin1StringView("font"),   QLatin1StringView("i"),      QLatin1StringView("ins"),
        QLatin1StringView("kbd"),    QLatin1StringView("mark"),   QLatin1StringView("q"),
        QLatin1StringView("s"),      QLatin1StringView("samp"),   QLatin1StringView("small"),
        QLatin1StringView("span"),   QLatin1StringView("strike"), QLatin1StringView("strong"),
        QLatin1StringView("sub"),    QLatin1StringView("sup"),    QLatin1StringView("time"),
        QLatin1StringView("tt"),     QLatin1StringView("u"),      QLatin1StringView("var"),
    };
    if (name.size() > 6)
        return false;
    return std::any_of(names.begin(), names.end(), [name](QLatin1StringView candidate) {
        return name.compare(candidate, Qt::CaseInsensitive) == 0;
    });
}

bool isRawTextElement(QStringView name)
{
    return name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0;
}

bool isReadValueAttribute(QStringView name)
{
    return name.compare(QLatin1String("alt"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0;
}

// Whether a tag the line begins inside of (its start on a line before) is
// the start tag of a SCRIPT or STYLE element: what the scanner reads after
// the tag's end tells.
bool tagOpensRawText(int state)
{
    const HtmlScanPlace place = htmlScanPlace(state);
    const QStringView close = place == HtmlScanPlace::DoubleQuotedValue ? u"\">"
        : place == HtmlScanPlace::SingleQuotedValue                     ? u"'>"
                                                                        : u">";
    const HtmlScanPlace after = htmlScanPlace(tokenizeHtmlLine(close, state).endState);
    return after == HtmlScanPlace::ScriptText || after == HtmlScanPlace::StyleText;
}

// Reads the words of one line along the scanner's spans: the plain stretches
// between tags are text, SCRIPT and STYLE content is not, and the tags of
// phrasing elements join the text on either side.
class LineWordReader {
public:
    LineWordReader(QStringView line, int state) : m_line(line), m_text(m_words)
    {
        switch (htmlScanPlace(state)) {
        case HtmlScanPlace::Text: m_place = Place::Text; break;
        case HtmlScanPlace::Comment:
        case HtmlScanPlace::Declaration: m_place = Place::Markup; break;
        case HtmlScanPlace::ScriptText:
        case HtmlScanPlace::StyleText: m_place = Place::RawText; break;
        case HtmlScanPlace::Tag:
        case HtmlScanPlace::AfterAttribute:
        case HtmlScanPlace::BeforeValue:
        case HtmlScanPlace::DoubleQuotedValue:
        case HtmlScanPlace::SingleQuotedValue:
            m_place = Place::Tag;
            m_tagOpensRawText = tagOpensRawText(state);
            break;
        }
        m_tokens = tokenizeHtmlLine(line, state);
    }

    SpellLineWords read()
    {
        int pos = 0;
        for (const HtmlSpan &span : std::as_const(m_tokens.spans)) {
            readGap(pos, span.start);
            readSpan(span);
            pos = span.start + span.length;
        }
        readGap(pos, int(m_line.size()));
        m_text.finish();
        const auto byStart = [](const SpellWord &a, const SpellWord &b) {
            return a.pieces.first().start < b.pieces.first().start;
        };
        if (!std::is_sorted(m_words.cbegin(), m_words.cend(), byStart))
            std::stable_sort(m_words.begin(), m_words.end(), byStart);
        return {m_words, m_tokens.endState};
    }

private:
    enum class Place { Text, Markup, Tag, RawText };

    void readGap(int from, int to)
    {
        if (m_place == Place::Text)
            readText(from, to);
    }

    void readText(int from, int to)
    {
        for (int i = from; i < to; ++i) {
            const QChar c = m_line.at(i);
            if (c.isHighSurrogate() && i + 1 < to && m_line.at(i + 1).isLowSurrogate()) {
                m_text.add({QChar::surrogateToUcs4(c, m_line.at(i + 1)), i, i + 2, false});
                ++i;
            } else {
                m_text.add({c.unicode(), i, i + 1, false});
            }
        }
    }

    void readSpan(const HtmlSpan &span)
    {
        const QStringView text = m_line.mid(span.start, span.length);
        switch (span.kind) {
        case HtmlSpanKind::TagName:
            if (text.startsWith(u'<'))
                openTag(text);
            else
                closeTag(text);
            break;
        case HtmlSpanKind::AttributeName:
            m_valueAttribute = text;
            m_valueAttributeEnd = span.start + span.length;
            return;
        case HtmlSpanKind::AttributeValue:
            if (isValueOf(m_valueAttribute, span) && isReadValueAttribute(m_valueAttribute))
                readValue(span);
            break;
        case HtmlSpanKind::Entity:
            if (m_place == Place::Text)
                m_text.addText(entityText(text), span.start, span.start + span.length, true);
            break;
        case HtmlSpanKind::Comment:
        case HtmlSpanKind::Doctype:
            m_text.finish();
            m_place = Place::Text;
            break;
        case HtmlSpanKind::Count: break;
        }
        m_valueAttribute = {};
    }

    // Only blanks and one "=" stand between an attribute's name and its value.
    bool isValueOf(QStringView attribute, const HtmlSpan &value) const
    {
        return !attribute.isEmpty()
            && m_line.mid(m_valueAttributeEnd, value.start - m_valueAttributeEnd).trimmed() == u"=";
    }

    void openTag(QStringView text)
    {
        const bool endTag = text.startsWith(u"</");
        const QStringView name = text.mid(endTag ? 2 : 1);
        if (!isPhrasingElement(name))
            m_text.finish();
        m_tagOpensRawText = !endTag && isRawTextElement(name);
        m_place = Place::Tag;
    }

    void closeTag(QStringView text)
    {
        m_place = text == u">" && m_tagOpensRawText ? Place::RawText : Place::Text;
        m_tagOpensRawText = false;
    }

    // An alt or title value is text of its own, without its quotes.
    void readValue(const HtmlSpan &span)
    {
        int from = span.start;
        int to = span.start + span.length;
        const QChar quote = m_line.at(from);
        if (quote == u'"' || quote == u'\'') {
            ++from;
            if (to > from && m_line.at(to - 1) == quote)
                --to;
        }
        TokenWords value(m_words);
        for (int i = from; i < to;) {
            const qsizetype entity = m_line.at(i) == u'&' ? entityLength(m_line.first(to), i) : 0;
            if (entity > 0) {
                value.addText(entityText(m_line.mid(i, entity)), i, i + int(entity), true);
                i += int(entity);
            } else {
                const bool pair = m_line.at(i).isHighSurrogate() && i + 1 < to && m_line.at(i + 1).isLowSurrogate();
                value.addText(m_line.mid(i, pair ? 2 : 1), i, i + (pair ? 2 : 1), false);
                i += pair ? 2 : 1;
            }
        }
        value.finish();
    }

    QStringView m_line;
    HtmlLineTokens m_tokens;
    QList<SpellWord> m_words;
    TokenWords m_text;
    Place m_place = Place::Text;
    bool m_tagOpensRawText = false;
    QStringView m_valueAttribute;  // the attribute name just read, whose value may follow
    int m_valueAttributeEnd = 0;
};

} // namespace

SpellLineWords spellWordsOfLine(QStringView line, int state)
{
    return LineWordReader(line, state).read();
}

QString pageLanguage(QStringView text)
{
    constexpr qsizetype LookedAt = 64 * 1024;
    const QStringView head = text.first(std::min(text.size(), LookedAt));
    int state = HtmlLineStart;
    bool inHtmlTag = false;
    qsizetype lineStart = 0;
    while (lineStart <= head.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < head.size() && head.at(lineEnd) != u'\n' && head.at(lineEnd) != u'\r'
               && head.at(lineEnd) != QChar::ParagraphSeparator)
            ++lineEnd;
        const QStringView line = head.mid(lineStart, lineEnd - lineStart);
        const HtmlLineTokens tokens = tokenizeHtmlLine(line, state);
        QStringView attribute;
        qsizetype attributeEnd = 0;
        for (const HtmlSpan &span : tokens.spans) {
            const QStringView spanText = line.mid(span.start, span.length);
            const bool isValue = span.kind == HtmlSpanKind::AttributeValue && !attribute.isEmpty()
                && line.mid(attributeEnd, span.start - attributeEnd).trimmed() == u"=";
            if (span.kind == HtmlSpanKind::TagName && spanText.startsWith(u'<')) {
                const QStringView name = spanText.mid(1);
                if (name.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
                    return {};
                inHtmlTag = name.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
            } else if (span.kind == HtmlSpanKind::TagName && inHtmlTag) {
                return {};  // the HTML start tag ends without a language
            } else if (inHtmlTag && isValue && attribute.compare(QLatin1String("lang"), Qt::CaseInsensitive) == 0) {
                return unquoted(spanText).trimmed().toString();
            }
            attribute = span.kind == HtmlSpanKind::AttributeName ? spanText : QStringView();
            attributeEnd = span.start + span.length;
        }
        state = tokens.endState;
        lineStart = lineEnd + 1;
    }
    return {};
}

} // namespace kivo
