#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kivo {

// What the editor knows of HTML for typing help: the elements (those of the
// HTML living standard and the older ones pages still hold), the attributes
// of each, the values of attributes that take one of a fixed list, and the
// named character references. Element and attribute names are matched
// without regard to letter case and given in lower case; reference names
// are case-sensitive, as in HTML.

struct HtmlEntity {
    QString name;  // without "&" and ";"
    QString text;  // the character or two it stands for
    friend bool operator==(const HtmlEntity &, const HtmlEntity &) = default;
};

// Every element name, sorted.
QStringList htmlElementNames();
// The element names that begin with `prefix`, sorted.
QStringList elementsStartingWith(QStringView prefix);
bool isKnownElement(QStringView name);
// An element that is no longer in the living standard (FONT, CENTER...).
bool isObsoleteElement(QStringView name);
// An element without end tag or content (BR, IMG...); the one list that the
// closing and matching of tags go by.
bool isVoidElement(QStringView name);

// The attributes every element has, sorted.
QStringList globalAttributes();
// The element's own attributes and the global ones, sorted; the global ones
// alone for an element the table does not know.
QStringList attributesOf(QStringView element);
// The values the attribute allows when they are a fixed list, in the order
// offered; empty when any value goes.
QStringList valuesOf(QStringView element, QStringView attribute);

// The named character references whose names begin with `prefix`, sorted by
// name (all of them for an empty prefix).
QList<HtmlEntity> entitiesStartingWith(QStringView prefix);

} // namespace kivo
