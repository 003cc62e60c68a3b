#pragma once

#include <QString>

namespace kivo {

// The program's test for an empty name, caption, value or file name: a text
// counts as empty when it compares less than or equal to a single blank, so
// "", " " and any text whose first character is a control character (a tab)
// are empty.
inline bool isBlank(const QString &text)
{
    return text.isEmpty() || text.at(0).unicode() < 32 || text == QLatin1String(" ");
}

} // namespace kivo
