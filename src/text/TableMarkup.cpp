/*
 * Writes table settings and grid texts as markup lines in the layout ParseTable reads back.
 * BuildTable fixes the order of the lines, and rowCells chooses TH or TD for each cell. ParseTable
 * looks for a caption only on the second line and matches the cell tags exactly, so order and
 * spelling here matter to it.
 */
#include "TableMarkup.h"

#include "TextPieces.h"

namespace kivo {

namespace {

void appendAttribute(QString &tag, QLatin1String name, int value)
{
    // An attribute left out here reads back as 0 in ParseTable, so a negative value returns as 0.
    if (value > 0)
        tag += QLatin1Char(' ') + name + QLatin1Char('=') + QString::number(value);
}

QString tableStartTag(const TableSettings &settings)
{
    QString tag = QStringLiteral("TABLE");
    appendAttribute(tag, QLatin1String("Border"), settings.borderWidth);
    appendAttribute(tag, QLatin1String("Width"), settings.tableWidth);
    appendAttribute(tag, QLatin1String("Height"), settings.tableHeight);
    appendAttribute(tag, QLatin1String("CELLPADDING"), settings.cellPadding);
    appendAttribute(tag, QLatin1String("CELLSPACING"), settings.cellSpacing);
    return QLatin1Char('<') + tag + QLatin1Char('>');
}

QString captionLine(const TableSettings &settings)
{
    QString line = WrapInTag(settings.captionText, QStringLiteral("CAPTION"));
    // The first closing bracket has to be the start tag's, which relies on WrapInTag putting that
    // tag ahead of the caption text.
    const qsizetype tagEnd = line.indexOf(QLatin1Char('>'));
    if (settings.captionAlignment == CaptionAlignment::Top)
        line.insert(tagEnd, QLatin1String(" ALIGN=TOP"));
    else if (settings.captionAlignment == CaptionAlignment::Bottom)
        line.insert(tagEnd, QLatin1String(" ALIGN=BOTTOM"));
    return line;
}

// The cells of one data row (1-based), each TH or TD, in the grid's column order.
QString rowCells(const TableSettings &settings, const GridCells &grid, int dataRow)
{
    const bool headingRow = dataRow <= settings.headingRows;
    // Data rows count from 1 and grid rows from 0: with one fixed row, data row 1 is grid row 1.
    const int gridRow = grid.fixedRows() + dataRow - 1;
    QString cells;
    for (int dataCol = 1; dataCol <= settings.dataColumns; ++dataCol) {
        // With one heading row and one heading column, row 1 is all TH, while row 2 has one TH and
        // then TD cells.
        const bool heading = headingRow || dataCol <= settings.headingColumns;
        const QString text = grid.cell(grid.fixedCols() + dataCol - 1, gridRow);
        cells += heading ? QLatin1String("<TH>") : QLatin1String("<TD>");
        cells += text;
        cells += heading ? QLatin1String("</TH>") : QLatin1String("</TD>");
    }
    return cells;
}

} // namespace

QStringList BuildTable(const TableSettings &settings, const GridCells &grid)
{
    QStringList lines;
    // The three extra lines are the start tag, the caption and the end tag; a negative row count
    // adds no rows.
    lines.reserve(qMax(settings.dataRows, 0) + 3);
    lines.append(tableStartTag(settings));
    if (!settings.captionText.isEmpty())
        lines.append(captionLine(settings));
    for (int dataRow = 1; dataRow <= settings.dataRows; ++dataRow)
        lines.append(WrapInTag(rowCells(settings, grid, dataRow), QStringLiteral("TR")));
    lines.append(QStringLiteral("</TABLE>"));
    return lines;
}

} // namespace kivo
