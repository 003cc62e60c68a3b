#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// Removes markup from one line. `inTag` carries an open tag from one line to
// the next, so a tag spanning lines goes as a whole. A "<" always opens a tag;
// a ">" outside a tag is dropped.
QString StripTags(const QString &line, bool &inTag);

// Appends the fields of `text` separated by `separator` to `fields` (not
// cleared first). Fields are not trimmed and empty fields stay; a text that
// is empty by the blank test appends nothing.
void SplitOnChar(const QString &text, QStringList &fields, QChar separator);

} // namespace kivo
