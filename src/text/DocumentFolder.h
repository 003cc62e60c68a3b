#pragma once

#include <QString>

namespace kivo {

// The folder part of a document's file name, without its closing separator
// unless it is a root: "c:\web" for "c:\web\index.htm", "c:\" for
// "c:\index.htm", "/home/u/web" for "/home/u/web/a.htm", "/" for "/a.htm".
// Empty for an unsaved document (an empty name) and for a bare name.
QString documentFolder(const QString &documentFile);

} // namespace kivo
