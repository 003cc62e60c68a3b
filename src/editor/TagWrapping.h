#pragma once

#include <QString>

namespace kivo {

class TextControl;

// Puts "<tag>" before the selection and "</tag>" behind it and selects the
// wrapped text; with nothing selected both go in at the caret, which ends
// between them. The first "&" of `tagName` (a menu's access key) is removed.
void WrapSelection(TextControl &control, QString tagName);

// Surrounds the selected lines with "<list>" and "</list>" on lines of their
// own and puts "<item>" in front of each selected line.
void WrapLinesInList(TextControl &control, const QString &listTag, const QString &itemTag);

// Collapses the selection to its start and inserts `tag` there.
void InsertSingleTag(TextControl &control, const QString &tag);

} // namespace kivo
