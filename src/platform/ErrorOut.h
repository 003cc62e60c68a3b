#pragma once

#include <QString>

namespace kivo {

// Every `QString *error` out-parameter in this program is optional: a caller
// that only needs to know whether the call worked passes nullptr.
inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace kivo
