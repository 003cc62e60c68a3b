/*
 * Finds anchors by plain text search, one line at a time, so an anchor start broken over two lines
 * is not found.
 */
#include "BookmarkList.h"

#include "AsciiCase.h"
#include "BlankTest.h"
#include "TextPieces.h"

namespace kivo {

std::optional<Bookmark> BookmarkInLine(const QString &line)
{
    static const QLatin1String anchorStart("<A NAME=");
    // Only the search uses the upper-case copy; the pieces come from `line` itself, so names keep
    // their letter case.
    const qsizetype found = asciiUpper(line).indexOf(anchorStart);
    if (found < 0)
        return std::nullopt;
    // indexOf() counts from 0 and ExtractBetween() from 1: a match at the very start of the line
    // gives 1.
    const int from = int(found) + 1;
    const QChar quote(u'"');
    Bookmark bookmark{ExtractBetween(line, from, quote, quote),
                      ExtractBetween(line, from, u'>', u'<').left(MaxBookmarkDescription)};
    if (isBlank(bookmark.name))
        return std::nullopt;
    return bookmark;
}

QList<Bookmark> BookmarksFromLines(const QStringList &lines)
{
    QList<Bookmark> bookmarks;
    for (const QString &line : lines) {
        if (std::optional<Bookmark> bookmark = BookmarkInLine(line))
            bookmarks.append(*bookmark);
    }
    return bookmarks;
}

} // namespace kivo
