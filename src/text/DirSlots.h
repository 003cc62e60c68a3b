#pragma once

#include <QString>

#include <array>

namespace kivo {

// One button of the directory bar: its caption (blank hides the button), the
// HTML file it opens and whether that file is a bare name inside the program
// folder.
struct DirSlot {
    QString caption;
    QString file;
    bool local = false;

    bool operator==(const DirSlot &) const = default;
};

inline constexpr int DirSlotCount = 7;
using DirSlots = std::array<DirSlot, DirSlotCount>;

// The stored form "file,caption,local flag" ("1" or "0"). A stored value is
// taken only when it splits at "," into exactly three fields; anything else
// reads as an empty slot.
DirSlot dirSlotFromStored(const QString &value);
QString storedDirSlot(const DirSlot &slot);

// Whether the slot's button shows: it has a caption (the blank test).
bool dirSlotShown(const DirSlot &slot);

// The button's hint: Open "file".
QString dirSlotHint(const DirSlot &slot);

// The slot as the maintenance dialog's fields give it: with the local flag
// set, the file is cut to its file-name part.
DirSlot appliedDirSlot(const QString &caption, const QString &file, bool local);

// Whether a caption or file can be stored: the stored form has no escape for
// the field separator ",", so a text holding one would make the slot
// unreadable at the next start; a line break cannot be stored at all.
bool storableDirField(const QString &text);

// The main-window bar's geometry: button i at left i * width + 5, and the
// configuration button behind the visible ones, at 5 + their widths + 5.
inline constexpr int DirButtonWidth = 95;
inline constexpr int DirButtonHeight = 25;
inline constexpr int DirButtonTop = 3;
int dirButtonLeft(int slot);
int dirConfigButtonLeft(const DirSlots &table);

// The width of each of the dialog's seven slot buttons: (dialog width - 15) / 7.
int dirDialogButtonWidth(int dialogWidth);

} // namespace kivo
