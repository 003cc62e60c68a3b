#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "TableSettings.h"

namespace kivo {

// What reading a table's markup back yields: the table settings it finds and
// the cells of its data rows. Numeric settings are whole numbers; a value in
// the markup that is not one (Width=80%, BORDER="3") reads as 0. Reading
// starts from no settings at all (every number 0, no caption) and a grid of
// one empty cell, not from the values a new table starts with.
struct ParsedTable {
    static TableSettings nothingRead()
    {
        TableSettings none;
        none.dataColumns = 1;
        none.dataRows = 1;
        none.borderWidth = 0;
        return none;
    }

    // dataColumns is the length of every row of `cells`, dataRows the number
    // of rows in it.
    TableSettings settings = nothingRead();
    // cells[r][c] is data cell (c + 1, r + 1) of the grid: the fixed row and
    // column are not included. Never empty: a table without cells gives one
    // empty cell.
    QList<QStringList> cells{QStringList{QString()}};
};

// The value of the attribute `name` in `line`, "0" when absent or empty.
// The name followed by "=" is looked up ignoring ASCII case, anywhere in the
// line (inside a longer word too). The value runs to the first blank or ">"
// and keeps its case and quotes; it never takes the line's last character
// and holds at most 50 characters.
QString AttrValue(const QString &name, const QString &line);

// Cuts the first element framed by `opening` ... `closing` (letter case
// compared exactly) out of `line` and puts its content in `content`. The
// content starts behind the first ">" from the last character of `opening`
// on, so "<CAPTION" also skips the start tag's attributes.
// True when an element was cut. An `opening` with no `closing` behind its
// ">" frames nothing: the line and `content` stay as they are and the result
// is false, so that a loop over a line always ends.
bool CutElement(QString &line, QString &content, const QString &opening, const QString &closing);

// Cuts elements from a copy of `line` with CutElement for as long as one is
// cut, appending each content to `list`. Reading ends at the first opening
// text that frames nothing; the cells cut before it are kept. True when
// `list` is not empty afterwards, counting entries it held before the call.
bool CollectCells(const QString &line, QStringList &list, const QString &opening,
                  const QString &closing);

// Reads the lines of a table as the table editor writes them: line 0 the
// TABLE line with its attributes, line 1 the caption line when it holds
// "<CAPTION" in any case, then one row per line of exact "<TH>" or "<TD>"
// cells. Every line that holds a cell adds a row, also after "</TABLE>";
// in a row the heading cells come first, then the data cells.
ParsedTable ParseTable(const QStringList &lines);

} // namespace kivo
