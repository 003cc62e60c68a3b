#pragma once

#include <QString>

namespace kivo {

// Where the file-name part of `path` starts: just after its last "\", ":"
// or "/", or 0 when it has none. Windows names ("c:\web\a.htm", "c:a.htm")
// and POSIX names ("/home/u/a.htm") alike; "path.left(start)" is then the
// folder part with its separator, "path.mid(start)" the file name.
qsizetype fileNameStart(const QString &path);

} // namespace kivo
