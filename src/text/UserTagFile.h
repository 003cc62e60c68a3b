#pragma once

#include "GridCells.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// The user tag list "usertags.lst": one entry a line, its start tag, end tag
// and description as comma-delimited fields, each enclosed in backquotes.
// The list always has `Entries` rows under its header row; the file
// holds one line per row, empty rows included.
namespace usertags {

inline constexpr QChar Quote(u'`');
inline constexpr int Entries = 254;
inline constexpr int Columns = 3;

// The file's lines from its bytes. The text ends at the first NUL byte; it is
// read as UTF-8 when valid, else as Windows-1252. Lines end at CR LF, LF or a
// lone CR; a line break at the very end starts no further line, and an empty
// file has no line.
QStringList fileLines(const QByteArray &bytes);

// The list as its grid shows it: one fixed header row ("Start Tag", "End
// Tag", "Description"), no fixed column, and one row per line below it, up
// to Entries rows. A blank line gives an empty row; a line of more than three
// fields widens the grid for every row. Lines past the last row stay outside
// the grid and are not written back.
GridCells grid(const QStringList &lines);

// The file's lines for the grid: every row below the header, every column,
// each cell in backquotes. A row of empty cells gives ``,``,``.
QStringList lines(const GridCells &grid);

// A cell of the grid, as the user counts it: row 1 is the first entry.
struct CellPlace {
    int col = 0;
    int row = 0;
    bool operator==(const CellPlace &) const = default;
};

// The first cell, row by row, whose text holds a backquote. The file has no
// way to store one: it would vanish when the list is read back and could
// merge the fields behind it, so such a list must not be saved.
std::optional<CellPlace> firstUnstorableCell(const GridCells &grid);

// Why the list cannot be saved, naming the cell by its row and column.
QString unstorableCellMessage(const GridCells &grid, CellPlace place);

} // namespace usertags

} // namespace kivo
