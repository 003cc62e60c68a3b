#pragma once

#include <QString>

namespace kivo {

// Turns a filter written "HTML files|*.htm;*.html|All files|*.*" into Qt's
// form "HTML files (*.htm *.HTM *.html *.HTML);;All files (*)": each
// pattern also in lower and upper case, since Linux names are case-sensitive.
// "*.exe" becomes "*" (see isProgramFilter()).
QString toQtFilter(const QString &pipeFilter);

// The 1-based index of `qtFilter` among the pairs of `pipeFilter`, 0 if none.
int filterIndexOf(const QString &pipeFilter, const QString &qtFilter);

// The Qt form of the pair with 1-based `index`, empty when out of range.
QString qtFilterAt(const QString &pipeFilter, int index);

// Whether the pair with 1-based `index` lists program files: its pattern
// "*.exe" (any letter case) stands for every file with an executable bit,
// so toQtFilter() writes it "*" and the dialog hides the other files.
bool isProgramFilter(const QString &pipeFilter, int index);

// "*.TXT", ".txt" and "txt" all give "txt" (case kept): the suffix a save
// dialog adds to a name typed without one.
QString defaultSuffix(const QString &defaultExt);

// The suffix of the pair with 1-based `index`: its first pattern's extension
// ("HTML files|*.htm" gives "htm"); empty for one that stands for any name
// ("*.*", "*", the program files' "*.exe") and when out of range. A save
// dialog without a default extension adds it to a name typed without one.
QString filterSuffix(const QString &pipeFilter, int index);

} // namespace kivo
