#pragma once

#include "DirSlots.h"

#include <QString>

namespace kivo {

// The directory bar's slots in the settings file, section "Directory",
// keys "Button0" ... "Button6".

// Reads all seven; a missing or unreadable value gives an empty slot.
DirSlots ReadDirSlots(const QString &settingsFile);

// Writes all seven, empty ones as ",,0", as one write of the file. False
// when the file could not be written; `error` then receives the reason.
bool WriteDirSlots(const QString &settingsFile, const DirSlots &table, QString *error = nullptr);

} // namespace kivo
