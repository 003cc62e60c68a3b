#pragma once

#include <QString>
#include <optional>

namespace kivo {

// The local file that an HREF, SRC or BACKGROUND value names, as a full path;
// none when the value names no local file that can be checked.
//
// A value with a scheme ("http:", "mailto:", "data:"), a host-relative value
// ("//host/a") and a fragment alone ("#top") name none; a "file:" URL names
// its path. The fragment and query ("a.htm#top", "a.cgi?x=1") are cut off,
// percent escapes ("my%20page.htm") and "&amp;" are decoded, and "\" counts
// as "/", as browsers read it. A relative name is resolved against `folder`;
// with no folder (an unsaved page) it names none.
std::optional<QString> localReferenceFile(const QString &value, const QString &folder);

} // namespace kivo
