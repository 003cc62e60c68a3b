#pragma once

#include <QList>
#include <QString>

namespace kivo {

// A start tag as it stands in a page: its name in capitals ("IMG"), its whole
// text from "<" to ">", and where its "<" is (line and column from 1).
struct PageTag {
    QString name;
    QString text;
    int line = 0;
    int column = 0;
};

// The start tags of `page`, whose lines are separated by "\n". Comments,
// declarations (<!DOCTYPE>), processing instructions, end tags and the
// content of SCRIPT and STYLE elements are passed over; a ">" inside a
// quoted attribute value does not end a tag. A tag that has no ">" before the
// end of the page ends the list.
QList<PageTag> pageStartTags(const QString &page);

} // namespace kivo
