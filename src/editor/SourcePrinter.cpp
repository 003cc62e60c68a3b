#include "SourcePrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace kivo {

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
    const int lineHeight = qMax(1, metrics.lineSpacing());
    int y = 0;
    for (const QString &line : lines) {
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QPoint(0, y + metrics.ascent()), expandTabs(line));
        y += lineHeight;
    }
    return painter.end();
}

} // namespace kivo
