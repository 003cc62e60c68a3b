#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// A named anchor of the document: the name a link refers to ("#name") and
// the text between the anchor's ">" and the next "<".
struct Bookmark {
    QString name;
    QString description;

    friend bool operator==(const Bookmark &, const Bookmark &) = default;
};

// Descriptions are cut to this many characters. Names are kept whole: a cut
// name would give a link to an anchor that does not exist.
inline constexpr int MaxBookmarkDescription = 200;

// The first bookmark of one line: the first `<A NAME=` (any letter case,
// exactly one blank, none around "="), its name the text between the next
// two double quotes and its description the text between the next ">" and
// "<", both searched from the "<" of the match on, to the end of the line.
// None when the line has no such match or the name is blank.
std::optional<Bookmark> BookmarkInLine(const QString &line);

// The bookmarks of the document's lines, in line order, at most one a line.
QList<Bookmark> BookmarksFromLines(const QStringList &lines);

} // namespace kivo
