#pragma once

#include <QString>

namespace kivo {

// Case conversions that touch only the letters a-z and A-Z, so accented
// letters and every other character stay exactly as they are.
QString asciiUpper(const QString &text);
QString asciiLower(const QString &text);

// The position of `needle` in `text` at or after `from`, comparing a-z and
// A-Z without regard to case and every other character exactly; -1 if absent.
qsizetype indexOfIgnoringAsciiCase(const QString &text, const QString &needle, qsizetype from = 0);

} // namespace kivo
