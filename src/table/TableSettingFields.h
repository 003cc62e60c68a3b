#pragma once

#include "Settable.h"
#include "TableSettings.h"

#include <iterator>

namespace kivo {

// One numeric field of the table editor: the setting it holds, the dialog's
// member and its object name, the label beside it, its hint, and its least
// value (every field's greatest is the 16-bit top, 65,535).
struct TableSettingField {
    int TableSettings::*setting;
    QSpinBox *TFM_SetTable::*field;
    const char *name;
    const char *label;
    const char *hint;
    int minimum;
    // The field's own change handler; the fields without one go to SPINChange.
    void (TFM_SetTable::*change)(int) = nullptr;
    // Run when the field receives the focus, where the field has such a handler.
    void (TFM_SetTable::*enter)() = nullptr;
};

inline constexpr int TableSettingFieldsPerRow = 3;

// The dialog's numeric fields, which it lays out, fills (load) and reads
// (settings) from this one table. Three rows of three fields, each column one
// kind of measure (counts, heading counts, table size) and the spacing in the
// last row: narrow enough for a small screen. The fields are made in this
// order, which is their Tab order.
inline constexpr TableSettingField TableSettingFields[] = {
    {&TableSettings::dataColumns, &TFM_SetTable::SCOL, "SCOL", "Columns", "", 1,
     &TFM_SetTable::SCOLChange},
    {&TableSettings::headingColumns, &TFM_SetTable::SHCOL, "SHCOL", "Heading Cols", "", 0,
     nullptr, &TFM_SetTable::SHCOLEnter},
    {&TableSettings::tableWidth, &TFM_SetTable::SWidth, "SWidth", "Width", "", 0},
    {&TableSettings::dataRows, &TFM_SetTable::SROW, "SROW", "Rows", "", 1,
     &TFM_SetTable::SROWChange},
    {&TableSettings::headingRows, &TFM_SetTable::SHROW, "SHROW", "Heading Rows", "", 0,
     nullptr, &TFM_SetTable::SHROWEnter},
    {&TableSettings::tableHeight, &TFM_SetTable::SHeight, "SHeight", "Height", "", 0},
    {&TableSettings::cellPadding, &TFM_SetTable::SCP, "SCP", "Cell Padding", "", 0},
    {&TableSettings::cellSpacing, &TFM_SetTable::SCS, "SCS", "Cell Spacing", "", 0},
    {&TableSettings::borderWidth, &TFM_SetTable::SBS, "SBS", "Border Width", "", 0},
};

// One of the caption's alignment buttons: the alignment it stands for, the
// dialog's member, its object name and its caption.
struct CaptionAlignmentButton {
    CaptionAlignment alignment;
    QRadioButton *TFM_SetTable::*button;
    const char *name;
    const char *caption;
};

// The alignment buttons, which the dialog lays out after the caption field in
// this order, fills (load) and reads (settings) from this one table.
inline constexpr CaptionAlignmentButton CaptionAlignmentButtons[] = {
    {CaptionAlignment::Top, &TFM_SetTable::RB_ATOP, "RB_ATOP", "Align Top"},
    {CaptionAlignment::Bottom, &TFM_SetTable::RB_ABOT, "RB_ABOT", "Align Bottom"},
    {CaptionAlignment::Default, &TFM_SetTable::RB_ADefault, "RB_ADefault", "Default"},
};
static_assert(std::size(CaptionAlignmentButtons) == std::size_t(CaptionAlignment::Count),
              "every caption alignment has its button");

} // namespace kivo
