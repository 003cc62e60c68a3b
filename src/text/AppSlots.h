#pragma once

#include <QString>

#include <array>
#include <optional>

namespace kivo {

// One button of the application launch bar: the program it starts, the
// parameter text put after the program, and whether the document being
// edited is passed as one more argument. A blank program means the button
// is unassigned.
struct AppSlot {
    bool passFile = false;
    QString program;
    QString parameter;

    bool operator==(const AppSlot &) const = default;
};

inline constexpr int AppSlotCount = 8;
// Slot n (1 to 8) is at index n - 1.
using AppSlotTable = std::array<AppSlot, AppSlotCount>;

// Reads a stored slot "pass flag,program,parameter": the pass flag is on
// only for the field "1"; fields past the third are ignored, and a missing
// program or parameter field (a hand-edited value) reads as empty. A blank
// value, or one without ",", is no slot.
std::optional<AppSlot> appSlotFromStored(const QString &value);

// The stored form of `slot`: "1" or "0", the program and the parameter,
// joined by ",". A "," inside the program or the parameter does not survive
// a reading back.
QString appSlotToStored(const AppSlot &slot);

// The slot's command as the user reads it: the program, one blank and the
// parameter. Failure messages name it.
QString appSlotCommandText(const AppSlot &slot);

// The command line that starts the slot's program for a runner that splits
// it as QProcess::splitCommand does: the program in double quotes (each
// quote in it written as three, which splitCommand reads as one), so that it
// stays one word whatever blanks it holds, then the parameter's words as
// splitParameterWords() finds them (single quotes group as well as double
// ones), each quoted the same way, so that the runner reads back exactly
// those words.
QString appSlotStartCommand(const AppSlot &slot);

} // namespace kivo
