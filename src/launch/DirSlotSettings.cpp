/*
 * Moves the whole slot table between memory and the settings file. Reading loads the file once and
 * looks up each slot in that text; writing sets the values inside one update callback. Both
 * directions build their keys with the same helper, so a slot returns to the index it was stored
 * from.
 */
#include "DirSlotSettings.h"

#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "SettingsValues.h"

namespace kivo {

namespace {

QString slotKey(int slot)
{
    return ini::Directory::Prefix + QString::number(ini::Directory::FirstNumber + slot);
}

} // namespace

DirSlots ReadDirSlots(const QString &settingsFile)
{
    const ProfileText text = ProfileFile(settingsFile).load();
    DirSlots table;
    for (int i = 0; i < DirSlotCount; ++i)
        table[i] = dirSlotFromStored(readText(text, ini::Directory::Section, slotKey(i)));
    return table;
}

bool WriteDirSlots(const QString &settingsFile, const DirSlots &table, QString *error)
{
    ProfileFile file(settingsFile);
    const bool written = file.update([&](ProfileText &text) {
        for (int i = 0; i < DirSlotCount; ++i) {
            if (!text.setValue(ini::Directory::Section, slotKey(i), storedDirSlot(table[i])))
                return false;
        }
        return true;
    });
    // `error` may be null, and a successful write leaves it untouched.
    if (!written && error)
        *error = file.errorString();
    return written;
}

} // namespace kivo
