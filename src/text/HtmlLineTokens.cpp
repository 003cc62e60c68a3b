/*
 * Splits one line of HTML into coloured spans and reports, as a single integer, the state in which
 * the line ends. Passing that integer in with the next line lets comments, tags, quoted values and
 * script or style content run over line ends. A LineScanner unpacks the state, then repeats one
 * step after another, each chosen by the current mode, until the line is used up. Its modes hand
 * over to each other by setting the mode and leaving the position on the character the next one
 * must read. Text that gets no span is plain. A second function turns a state into a place that
 * callers can ask about without knowing the packing.
 */
#include "HtmlLineTokens.h"

namespace kivo {

namespace {

// The state is the scanner's mode in its low four bits and, while a SCRIPT
// or STYLE start tag or its content is being read, which of the two in the
// bits above.
enum Mode {
    // The modes count up from 0 and must stay below 16 to fit the four low bits. ModeCount is the
    // bound for checking a state passed in, so new modes go before it.
    Text = 0,
    InComment,
    InDeclaration,
    InTag,           // between a tag's attributes
    AfterAttribute,  // behind an attribute name: "=" may follow
    BeforeValue,     // behind "="
    InDoubleQuoted,
    InSingleQuoted,
    InRawText,       // SCRIPT or STYLE content
    ModeCount
};

// Style must stay the highest value, because the LineScanner constructor accepts anything up to
// it.
enum RawElement { NoRaw = 0, Script = 1, Style = 2 };

// Script content packs as 8 | (1 << 4) = 24 and style content as 8 | (2 << 4) = 40.
constexpr int RawShift = 4;

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f')
        || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Ends an element or attribute name.
bool endsName(QChar c)
{
    return isBlank(c) || c == QLatin1Char('>') || c == QLatin1Char('/') || c == QLatin1Char('=');
}

RawElement rawElementNamed(QStringView name)
{
    if (name.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
        return Script;
    if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        return Style;
    return NoRaw;
}

class LineScanner {
public:
    // Takes a state apart: 24 gives mode 24 & 15 = 8, InRawText, and element 24 >> 4 = 1, Script.
    // A negative or out-of-range number, such as the -1 used for an unknown state, is dropped and
    // the line starts as plain text.
    LineScanner(QStringView line, int state) : m_line(line)
    {
        const int mode = state & ((1 << RawShift) - 1);
        const int raw = state >> RawShift;
        if (state >= 0 && mode < ModeCount && raw <= Style) {
            m_mode = Mode(mode);
            m_raw = RawElement(raw);
        }
        // Raw content without its element has no end tag to look for, so it is read as text.
        if (m_mode == InRawText && m_raw == NoRaw)
            m_mode = Text;
    }

    HtmlLineTokens scan()
    {
        // Every step must move m_pos or change to a mode that will; otherwise this loop never
        // ends.
        while (m_pos < m_line.size())
            step();
        return {m_spans, int(m_mode) | (int(m_raw) << RawShift)};
    }

private:
    void step()
    {
        switch (m_mode) {
        case Text: scanText(); break;
        case InComment: scanUpTo(QLatin1String("-->"), HtmlSpanKind::Comment); break;
        case InDeclaration: scanUpTo(QLatin1String(">"), HtmlSpanKind::Doctype); break;
        case InTag: scanTag(); break;
        case AfterAttribute: scanAfterAttribute(); break;
        case BeforeValue: scanBeforeValue(); break;
        case InDoubleQuoted: scanQuoted(QLatin1Char('"'), m_pos); break;
        case InSingleQuoted: scanQuoted(QLatin1Char('\''), m_pos); break;
        case InRawText: scanRawText(); break;
        // The constructor lets no such mode in; moving to the end keeps the loop finite all the
        // same.
        case ModeCount: m_pos = m_line.size(); break;
        }
    }

    void add(qsizetype start, qsizetype end, HtmlSpanKind kind)
    {
        if (end > start)
            m_spans.append({int(start), int(end - start), kind});
    }

    // Beyond the end this gives a null character, which is no letter, digit or punctuation mark,
    // so looking ahead needs no length checks. Only the upper end is tested: i must not be
    // negative.
    QChar at(qsizetype i) const { return i < m_line.size() ? m_line.at(i) : QChar(); }

    // A comment or declaration going on from m_pos: coloured up to and with
    // `end` (looked for from `from`), or to the end of the line when `end`
    // is not on it.
    void scanUpTo(QLatin1String end, HtmlSpanKind kind, qsizetype from = -1)
    {
        const qsizetype found = m_line.indexOf(end, from < 0 ? m_pos : from);
        const qsizetype stop = found < 0 ? m_line.size() : found + end.size();
        add(m_pos, stop, kind);
        m_pos = stop;
        // When the end mark is missing the mode stays, and the next line goes on with the same
        // comment or declaration.
        if (found >= 0)
            m_mode = Text;
    }

    void scanText()
    {
        qsizetype i = m_pos;
        while (i < m_line.size() && m_line.at(i) != QLatin1Char('<') && m_line.at(i) != QLatin1Char('&'))
            ++i;
        m_pos = i;
        if (i == m_line.size())
            return;
        if (m_line.at(i) == QLatin1Char('&'))
            scanEntity();
        else
            scanMarkupStart();
    }

    // Accepts a name, decimal digits behind "&#" or hex digits behind "&#x", each closed by ";".
    // In "&#x41;" the digits run from 3 to 4 and the ";" stands at 5, giving a span of six
    // characters. Names are not looked up, so any letters and digits starting with a letter will
    // do.
    void scanEntity()
    {
        qsizetype i = m_pos + 1;
        if (at(i) == QLatin1Char('#')) {
            ++i;
            const bool hex = at(i) == QLatin1Char('x') || at(i) == QLatin1Char('X');
            if (hex)
                ++i;
            const qsizetype digits = i;
            while (hex ? isHexDigit(at(i)) : isAsciiDigit(at(i)))
                ++i;
            if (i == digits)
                i = -1;
        } else if (isAsciiLetter(at(i))) {
            while (isAsciiLetter(at(i)) || isAsciiDigit(at(i)))
                ++i;
        } else {
            i = -1;
        }
        // A malformed entity has set i to -1, so the test for i > 0 must come before at(i). Moving
        // on by the "&" alone lets what follows be read afresh: in "&&lt;" the second "&" still
        // starts an entity.
        if (i > 0 && at(i) == QLatin1Char(';')) {
            add(m_pos, i + 1, HtmlSpanKind::Entity);
            m_pos = i + 1;
        } else {
            ++m_pos;  // a lone "&" is text
        }
    }

    void scanMarkupStart()
    {
        // The comment opener must be tried before "<!", which it also begins with.
        const QStringView rest = m_line.mid(m_pos);
        if (rest.startsWith(QLatin1String("<!--"))) {
            m_mode = InComment;
            scanUpTo(QLatin1String("-->"), HtmlSpanKind::Comment, m_pos + 4);
            return;
        }
        if (rest.startsWith(QLatin1String("<!"))) {
            m_mode = InDeclaration;
            scanUpTo(QLatin1String(">"), HtmlSpanKind::Doctype);
            return;
        }
        const bool endTag = at(m_pos + 1) == QLatin1Char('/');
        const qsizetype nameStart = m_pos + (endTag ? 2 : 1);
        // The name starts two characters on in "</p" and one in "<p". Without a letter there, only
        // the "<" is passed over, and the rest is read as text again.
        if (!isAsciiLetter(at(nameStart))) {
            ++m_pos;  // "<" before a blank, a digit...: text
            return;
        }
        qsizetype i = nameStart;
        while (i < m_line.size() && !endsName(m_line.at(i)))
            ++i;
        add(m_pos, i, HtmlSpanKind::TagName);
        // Remembered until the tag's ">", which may be lines away, because only there does the
        // script or style content begin. An end tag clears it, so "</script>" leads back to text.
        m_raw = endTag ? NoRaw : rawElementNamed(m_line.mid(nameStart, i - nameStart));
        m_pos = i;
        m_mode = InTag;
    }

    void skipBlanks()
    {
        while (m_pos < m_line.size() && isBlank(m_line.at(m_pos)))
            ++m_pos;
    }

    void scanTag()
    {
        skipBlanks();
        if (m_pos == m_line.size())
            return;
        const QChar c = m_line.at(m_pos);
        if (c == QLatin1Char('>')) {
            add(m_pos, m_pos + 1, HtmlSpanKind::TagName);
            ++m_pos;
            m_mode = m_raw == NoRaw ? Text : InRawText;
        } else if (c == QLatin1Char('/') && at(m_pos + 1) == QLatin1Char('>')) {
            add(m_pos, m_pos + 2, HtmlSpanKind::TagName);
            m_pos += 2;
            m_mode = Text;
            m_raw = NoRaw;
        } else if (c == QLatin1Char('/') || c == QLatin1Char('=')) {
            // These must be skipped here: both end a name, so the branch for attribute names would
            // find an empty one and never move on.
            ++m_pos;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quoted string without an attribute name is still read as a value, so that a ">"
            // inside it doesn't end the tag.
            scanQuoted(c, m_pos + 1);
        } else {
            qsizetype i = m_pos;
            while (i < m_line.size() && !endsName(m_line.at(i)))
                ++i;
            add(m_pos, i, HtmlSpanKind::AttributeName);
            m_pos = i;
            m_mode = AfterAttribute;
        }
    }

    void scanAfterAttribute()
    {
        skipBlanks();
        // The mode is kept at the end of the line, so the "=" may stand on the next one.
        if (m_pos == m_line.size())
            return;
        if (m_line.at(m_pos) == QLatin1Char('=')) {
            ++m_pos;
            m_mode = BeforeValue;
        } else {
            // The character is left in place for scanTag, which reads it as a new attribute or as
            // the end of the tag.
            m_mode = InTag;
        }
    }

    void scanBeforeValue()
    {
        skipBlanks();
        if (m_pos == m_line.size())
            return;
        const QChar c = m_line.at(m_pos);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            scanQuoted(c, m_pos + 1);
        } else if (c == QLatin1Char('>')) {
            // A missing value: the ">" is not consumed, so that scanTag closes the tag with it.
            m_mode = InTag;
        } else {
            qsizetype i = m_pos;
            // Only a blank or ">" ends an unquoted value, so the slashes in href=/a/b.html belong
            // to it.
            while (i < m_line.size() && !isBlank(m_line.at(i)) && m_line.at(i) != QLatin1Char('>'))
                ++i;
            add(m_pos, i, HtmlSpanKind::AttributeValue);
            m_pos = i;
            m_mode = InTag;
        }
    }

    // A quoted value from m_pos, its text from `from`: up to and with the
    // closing quote, or on to the next line.
    void scanQuoted(QChar quote, qsizetype from)
    {
        // An opening quote is passed over by giving from as m_pos + 1, else it would be found as
        // its own closing quote. On a line that starts inside the value, from is m_pos itself.
        const qsizetype close = m_line.indexOf(quote, from);
        const qsizetype stop = close < 0 ? m_line.size() : close + 1;
        add(m_pos, stop, HtmlSpanKind::AttributeValue);
        m_pos = stop;
        m_mode = close >= 0 ? InTag : quote == QLatin1Char('"') ? InDoubleQuoted : InSingleQuoted;
    }

    // SCRIPT or STYLE content: plain up to its end tag, which is read as a tag.
    void scanRawText()
    {
        const QLatin1String endTag(m_raw == Script ? "</script" : "</style");
        // A match counts only if the name ends there, at the end of the line included: "</script>"
        // does, "</scripting" does not, and the search goes on behind it. Tags and entities inside
        // the content are thus left alone.
        for (qsizetype i = m_line.indexOf(endTag, m_pos, Qt::CaseInsensitive); i >= 0;
             i = m_line.indexOf(endTag, i + 1, Qt::CaseInsensitive)) {
            const qsizetype after = i + endTag.size();
            if (after == m_line.size() || endsName(m_line.at(after))) {
                // Stops on the "<" and switches to text, so the next step reads the end tag like
                // any other and colours it.
                m_pos = i;
                m_mode = Text;
                m_raw = NoRaw;
                return;
            }
        }
        m_pos = m_line.size();
    }

    QStringView m_line;
    qsizetype m_pos = 0;
    Mode m_mode = Text;
    RawElement m_raw = NoRaw;
    QList<HtmlSpan> m_spans;
};

} // namespace

// The spans hold positions and lengths, not text, so the view need only last for this call.
HtmlLineTokens tokenizeHtmlLine(QStringView line, int state)
{
    return LineScanner(line, state).scan();
}

HtmlScanPlace htmlScanPlace(int state)
{
    // An empty line hands on the state it was given, made valid.
    switch (Mode(tokenizeHtmlLine(QStringView(), state).endState & ((1 << RawShift) - 1))) {
    case Text: return HtmlScanPlace::Text;
    case InComment: return HtmlScanPlace::Comment;
    case InDeclaration: return HtmlScanPlace::Declaration;
    case InTag: return HtmlScanPlace::Tag;
    case AfterAttribute: return HtmlScanPlace::AfterAttribute;
    case BeforeValue: return HtmlScanPlace::BeforeValue;
    case InDoubleQuoted: return HtmlScanPlace::DoubleQuotedValue;
    case InSingleQuoted: return HtmlScanPlace::SingleQuotedValue;
    // The element can be taken from the state as given: the mode is InRawText only if the
    // constructor accepted that state with Script or Style in it.
    case InRawText: return (state >> RawShift) == Script ? HtmlScanPlace::ScriptText : HtmlScanPlace::StyleText;
    case ModeCount: break;
    }
    return HtmlScanPlace::Text;
}

} // namespace kivo
