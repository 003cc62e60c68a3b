#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace kivo {

class Prompts;

// Six uppercase hexadecimal digits, red, green, blue, without "#":
// red 0x12, green 0x34, blue 0x56 give "123456".
QString ColorToHex(const QColor &colour);

// Runs the colour dialog, starting at black. The colour text of the chosen
// colour, or std::nullopt when the user cancels.
std::optional<QString> PickColorHex(Prompts &prompts);

} // namespace kivo
