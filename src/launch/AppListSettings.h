#pragma once

#include "AppSlots.h"

namespace kivo {

class Profile;
class ProfileFile;

// The launch bar's slots in the settings file: [Application] PROG1 ... PROG8.

// What an opening of the bar does to the slot table: every slot's program is
// cleared, and each slot with a valid stored value takes it whole. A slot
// without one keeps its pass flag and parameter from earlier in the run.
void reloadAppSlots(const Profile &settings, AppSlotTable &table);

// Writes every slot whose program is not blank, as one write; slots emptied
// are not written, so their earlier stored values stay. False when the
// write failed (settings.errorString() says why).
bool storeAppSlots(ProfileFile &settings, const AppSlotTable &table);

} // namespace kivo
