#include "SourcePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace kivo {

namespace {

// Starts a new page when the next printed line would not fit on this one.
class PageCursor {
public:
    PageCursor(QPrinter &printer, int pageHeight, int lineHeight)
        : m_printer(printer), m_pageHeight(pageHeight), m_lineHeight(lineHeight)
    {
    }
    // The top of the next printed line.
    int nextLine()
    {
        if (m_y + m_lineHeight > m_pageHeight) {
            m_printer.newPage();
            m_y = 0;
        }
        const int top = m_y;
        m_y += m_lineHeight;
        return top;
    }

private:
    QPrinter &m_printer;
    int m_pageHeight;
    int m_lineHeight;
    int m_y = 0;
};

// Prints `text`, wider than `width`, in pieces on successive printed lines,
// each piece after the first behind the continuation mark. Pieces end at a
// blank where one is near, else anywhere.
void printWrapped(QPainter &painter, PageCursor &cursor, const QString &text, int width)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int indent = metrics.horizontalAdvance(ContinuationMark);
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        const int left = piece.lineNumber() == 0 ? 0 : indent;
        piece.setLineWidth(qMax(1, width - left));
        piece.setPosition(QPointF(left, 0));
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const int top = cursor.nextLine();
        if (i > 0)
            painter.drawText(QPoint(0, top + metrics.ascent()), ContinuationMark);
        layout.lineAt(i).draw(&painter, QPointF(0, top));
    }
}

} // namespace

QString expandTabs(const QString &line)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString result;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            result.append(QString(8 - result.size() % 8, QLatin1Char(' ')));
        else
            result.append(c);
    }
    return result;
}

bool printSourceLines(QPrinter &printer, const QStringList &lines, const QFont &font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(QFont(font, painter.device()));
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect page = painter.viewport();
    PageCursor cursor(printer, page.height(), qMax(1, metrics.lineSpacing()));
    for (const QString &line : lines) {
        const QString text = expandTabs(line);
        if (metrics.horizontalAdvance(text) > page.width())
            printWrapped(painter, cursor, text, page.width());
        else
            painter.drawText(QPoint(0, cursor.nextLine() + metrics.ascent()), text);
    }
    return painter.end();
}

} // namespace kivo
