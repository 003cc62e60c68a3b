#pragma once

#include <QString>

namespace kivo {

// Both functions work on the text of one tag ("<BODY TEXT=\"#000000\">") and
// find an attribute only where it stands as a whole attribute name: after a
// blank, tab or line break, outside quoted values, never the tag's own name.
// So LINK is not found inside VLINK, nor TEXT inside ALT="TEXT here".

// The value of the attribute `name` (letter case compared exactly), or empty
// text. A value in double or single quotes is read whole, to its closing
// quote, and comes without the quotes: "BACKGROUND" in
// <BODY BACKGROUND="my bg.gif" TEXT="#000000"> gives "my bg.gif". Any other
// value runs from behind the "=" to the next blank or to the tag's last
// character, without double quotes and ">": "BGCOLOR" in <BODY BGCOLOR=#FFFFFF>
// gives "#FFFFFF". A blank between the name and its "=" gives empty text.
QString GetTagAttribute(const QString &name, const QString &tagText);

// As GetTagAttribute, with the name's letter case compared as `cs` says
// (browsers read "bgcolor" as BGCOLOR).
QString tagAttributeValue(const QString &name, const QString &tagText, Qt::CaseSensitivity cs);

// `tagText` with the attribute `name` (letter case ignored) replaced by
// `newAttributeText`, which the caller supplies complete with one blank in
// front and one behind (" TEXT=\"#00FF00\" "). The old attribute is removed
// with its value and the blanks on both sides; a quoted value is removed
// whole, blanks inside it too. Without such an attribute the new text goes in
// front of the tag's last character: <BODY> becomes <BODY TEXT="#FF0000" >.
QString ReplaceTagAttribute(const QString &tagText, const QString &name,
                            const QString &newAttributeText);

} // namespace kivo
