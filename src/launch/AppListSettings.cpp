/*
 * Moves the launch bar's slot table between memory and the settings file, one key per slot, with
 * slotKey giving both directions the same names.
 */
#include "AppListSettings.h"

#include "BlankTest.h"
#include "ProfileFile.h"
#include "SettingsKeys.h"

namespace kivo {

namespace {

QString slotKey(int index)
{
    return ini::Application::Prefix + QString::number(ini::Application::FirstNumber + index);
}

} // namespace

void reloadAppSlots(const Profile &settings, AppSlotTable &table)
{
    for (int i = 0; i < AppSlotCount; ++i) {
        AppSlot &slot = table[i];
        // Cleared before reading, so that a program from an earlier opening cannot linger when no
        // valid value is stored.
        slot.program.clear();
        const std::optional<QString> stored = settings.value(ini::Application::Section, slotKey(i));
        if (const std::optional<AppSlot> read = appSlotFromStored(stored.value_or(QString())))
            slot = *read;
    }
}

bool storeAppSlots(ProfileFile &settings, const AppSlotTable &table)
{
    return settings.update([&table](ProfileText &text) {
        for (int i = 0; i < AppSlotCount; ++i) {
            if (isBlank(table[i].program))
                continue;
            // The first value that cannot be set ends the update with false, and the remaining
            // slots are not visited.
            if (!text.setValue(ini::Application::Section, slotKey(i), appSlotToStored(table[i])))
                return false;
        }
        return true;
    });
}

} // namespace kivo
