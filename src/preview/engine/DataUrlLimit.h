#pragma once

#include <QByteArray>
#include <cstring>

namespace kivo::engine {

// A text shown with loadHtml or setHtml travels as a data: URL, which the
// engine refuses beyond 2 MB after percent-encoding.
inline bool fitsInDataUrl(const QByteArray &utf8)
{
    constexpr qsizetype maxDataUrlLength = 2 * 1024 * 1024;
    static const qsizetype prefix = qsizetype(strlen("data:text/html;charset=UTF-8,"));
    // Every byte takes at most three characters, so most documents need no count.
    if (prefix + 3 * utf8.size() < maxDataUrlLength)
        return true;
    return prefix + utf8.toPercentEncoding().size() < maxDataUrlLength;
}

} // namespace kivo::engine
