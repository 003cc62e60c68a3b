#pragma once

#include <QString>

namespace kivo {

// Case conversions that touch only the letters a-z and A-Z, so accented
// letters and every other character stay exactly as they are.
QString asciiUpper(const QString &text);
QString asciiLower(const QString &text);

} // namespace kivo
