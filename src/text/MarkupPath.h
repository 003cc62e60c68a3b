#pragma once

#include <QString>

namespace kivo {

// How a local file is written into SRC, HREF and BACKGROUND attributes, seen
// from the document `documentFileName` (empty for an unsaved document).
//
// A name without a folder part comes back unchanged. Otherwise the result is
// the name relative to the document's folder ("images/b.gif", "../b.gif"),
// or, when the two share no folder, the absolute "file:///" form.
//
// Windows-style names (with "\" or a drive colon) are lower-cased, compared
// without regard to case, written with "/" and get their drive colon as "|":
// "D:\Pics\B.GIF" becomes "file:///d|/pics/b.gif". POSIX names ("/home/u/a.htm")
// keep their case, compare case-sensitively, and their absolute form is
// "file://" + the path; the root "/" counts as a common folder, as "c:\" does.
QString MakeRelativePath(const QString &fileName, const QString &documentFileName);

} // namespace kivo
