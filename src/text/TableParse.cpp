#include "TableParse.h"

#include "AsciiCase.h"

#include <algorithm>
#include <limits>

namespace kivo {

namespace {

constexpr qsizetype MaxAttrValueLength = 50;

// Cuts elements from a line one after another, as repeated CutElement calls
// would, without shortening a copy of the line at every cut (which made a
// line of many cells quadratic). The text still standing is `kept` followed
// by `source` from `pos` on. `kept` never holds a whole opening or closing
// text, so an occurrence can only start in its last characters (reaching
// across into `source`) or lie in `source`.
class ElementCutter {
public:
    ElementCutter(const QString &source, const QString &opening, const QString &closing)
        : m_source(source), m_opening(opening), m_closing(closing) {}

    bool cutNext(QString &content);

private:
    qsizetype find(const QString &needle) const;
    qsizetype toSource(qsizetype at) const { return m_pos + at - m_kept.size(); }

    const QString &m_source;
    const QString &m_opening;
    const QString &m_closing;
    QString m_kept;
    qsizetype m_pos = 0;
};

// The first occurrence of `needle` in the standing text, as an index into it; -1 if none.
qsizetype ElementCutter::find(const QString &needle) const
{
    const qsizetype reach = std::min(needle.size() - 1, m_kept.size());
    const QStringView rest = QStringView(m_source).mid(m_pos);
    for (qsizetype start = m_kept.size() - reach; start < m_kept.size(); ++start) {
        const qsizetype inKept = m_kept.size() - start;
        if (QStringView(m_kept).mid(start) == QStringView(needle).left(inKept)
            && rest.startsWith(QStringView(needle).mid(inKept)))
            return start;
    }
    const qsizetype at = m_source.indexOf(needle, m_pos);
    return at < 0 ? -1 : m_kept.size() + (at - m_pos);
}

bool ElementCutter::cutNext(QString &content)
{
    const qsizetype open = find(m_opening);
    if (open < 0)
        return false;
    // The opening text ends in `source`, since `kept` holds no whole one.
    const qsizetype tagEnd = m_source.indexOf(u'>', toSource(open + m_opening.size() - 1));
    const qsizetype close = find(m_closing);
    if (tagEnd < 0 || close < 0 || toSource(close) <= tagEnd)
        return false;
    content = m_source.mid(tagEnd + 1, toSource(close) - tagEnd - 1);
    const qsizetype next = toSource(close) + m_closing.size();
    if (open < m_kept.size())
        m_kept.truncate(open);
    else
        m_kept += QStringView(m_source).mid(m_pos, toSource(open) - m_pos);
    m_pos = next;
    return true;
}

// Whether `text` is written as a whole number: a sign or none, then ASCII
// digits only (blanks around it allowed, as QString::toInt allows them).
bool isWholeNumberText(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u'+') || text.startsWith(u'-'))
        text = text.sliced(1);
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A setting's text as its field reads it: a whole number, else 0. A whole
// number beyond the range of int reads as the nearest int, so that the
// table editor caps it as it caps every value too large for its fields.
int wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    if (!isWholeNumberText(text))
        return 0;
    return text.trimmed().startsWith(u'-') ? std::numeric_limits<int>::min()
                                           : std::numeric_limits<int>::max();
}

CaptionAlignment captionAlign(const QString &captionLine)
{
    const QString align = asciiUpper(AttrValue(QStringLiteral("Align"), captionLine));
    if (align == QLatin1String("TOP"))
        return CaptionAlignment::Top;
    if (align == QLatin1String("BOTTOM"))
        return CaptionAlignment::Bottom;
    return CaptionAlignment::Default;
}

void readTableAttributes(const QString &tableLine, ParsedTable &table)
{
    table.settings.borderWidth = wholeNumber(AttrValue(QStringLiteral("Border"), tableLine));
    table.settings.tableWidth = wholeNumber(AttrValue(QStringLiteral("Width"), tableLine));
    table.settings.tableHeight = wholeNumber(AttrValue(QStringLiteral("Height"), tableLine));
    table.settings.cellPadding = wholeNumber(AttrValue(QStringLiteral("CellPadding"), tableLine));
    table.settings.cellSpacing = wholeNumber(AttrValue(QStringLiteral("CellSpacing"), tableLine));
}

void readCaption(QString captionLine, ParsedTable &table)
{
    table.settings.captionAlignment = captionAlign(captionLine);
    CutElement(captionLine, table.settings.captionText, QStringLiteral("<CAPTION"),
               QStringLiteral("</CAPTION>"));
}

// The rows from line `first` on. Heading columns are taken only from the
// third row line, when it starts with as many heading cells as the last
// earlier line that had any.
void readRows(const QStringList &lines, qsizetype first, ParsedTable &table)
{
    const QString th = QStringLiteral("<TH>"), thEnd = QStringLiteral("</TH>");
    const QString td = QStringLiteral("<TD>"), tdEnd = QStringLiteral("</TD>");
    QList<QStringList> rows;
    qsizetype columns = 1;
    qsizetype lastHeadingCount = 0;
    for (qsizetype i = first; i < lines.size(); ++i) {
        QStringList cells;
        CollectCells(lines[i], cells, th, thEnd);
        const qsizetype headings = cells.size();
        if (headings > 0) {
            if (i == first + 2 && headings == lastHeadingCount)
                table.settings.headingColumns = int(headings);
            lastHeadingCount = headings;
        }
        CollectCells(lines[i], cells, td, tdEnd);
        if (cells.isEmpty())
            continue;
        if (headings == cells.size())
            ++table.settings.headingRows;
        columns = std::max(columns, cells.size());
        rows << cells;
    }
    if (rows.isEmpty())
        rows << QStringList();
    for (QStringList &row : rows)
        row.resize(columns);
    table.cells = rows;
    table.settings.dataColumns = int(columns);
    table.settings.dataRows = int(rows.size());
}

} // namespace

QString AttrValue(const QString &name, const QString &line)
{
    const QString key = name + u'=';
    const qsizetype found = asciiUpper(line).indexOf(asciiUpper(key));
    if (found < 0)
        return QStringLiteral("0");
    const qsizetype start = found + key.size();
    qsizetype end = start;
    while (end < line.size() - 1 && end - start < MaxAttrValueLength && line[end] != u' '
           && line[end] != u'>')
        ++end;
    return end > start ? line.mid(start, end - start) : QStringLiteral("0");
}

bool CutElement(QString &line, QString &content, const QString &opening, const QString &closing)
{
    if (opening.isEmpty() || closing.isEmpty())
        return false;
    const qsizetype open = line.indexOf(opening);
    if (open < 0)
        return false;
    const qsizetype tagEnd = line.indexOf(u'>', open + opening.size() - 1);
    const qsizetype close = line.indexOf(closing);
    if (tagEnd < 0 || close <= tagEnd)
        return false;
    content = line.mid(tagEnd + 1, close - tagEnd - 1);
    line.remove(open, close + closing.size() - open);
    return true;
}

bool CollectCells(const QString &line, QStringList &list, const QString &opening,
                  const QString &closing)
{
    if (!opening.isEmpty() && !closing.isEmpty()) {
        ElementCutter cutter(line, opening, closing);
        QString content;
        while (cutter.cutNext(content))
            list << content;
    }
    return !list.isEmpty();
}

ParsedTable ParseTable(const QStringList &lines)
{
    ParsedTable table;
    const QString tableLine = lines.value(0);
    const QString captionLine = lines.value(1);
    const bool hasCaption = asciiUpper(captionLine).contains(QLatin1String("<CAPTION"));
    readRows(lines, hasCaption ? 2 : 1, table);
    readTableAttributes(tableLine, table);
    if (hasCaption)
        readCaption(captionLine, table);
    return table;
}

} // namespace kivo
