#pragma once

#include <QLatin1String>

// Every section and key name of the settings file KIVO.INI, spelled as the
// file spells them. Use: readInteger(settings, ini::Table::Section,
// ini::Table::Top, -5000).
namespace kivo::ini {

// The four keys of a stored font are the font prefix followed by these.
namespace Font {
inline constexpr QLatin1String Name(" Name");
inline constexpr QLatin1String Size(" Size");
inline constexpr QLatin1String Colour(" Color");
inline constexpr QLatin1String Style(" Style");
} // namespace Font

namespace Windows {
inline constexpr QLatin1String Section("Windows");
inline constexpr QLatin1String Top("Top");
inline constexpr QLatin1String Left("Left");
inline constexpr QLatin1String Height("Height");
inline constexpr QLatin1String Width("Width");
inline constexpr QLatin1String WinState("WinState");
inline constexpr QLatin1String AutoSave("AutoSave");
} // namespace Windows

namespace Editor {
inline constexpr QLatin1String Section("Editor");
inline constexpr QLatin1String AutoLineBreak("AutoLineBreak");
inline constexpr QLatin1String WordWrap("WordWrap");
inline constexpr QLatin1String ShowDir("ShowDir");
inline constexpr QLatin1String Colouring("Colouring");
inline constexpr QLatin1String CloseTags("CloseTags");
inline constexpr QLatin1String MatchTag("MatchTag");
inline constexpr QLatin1String Completion("Completion");
inline constexpr QLatin1String LineNumbers("LineNumbers");
inline constexpr QLatin1String HideCfgBtn("HIDECFGBTN");  // read only
inline constexpr QLatin1String SetExe("SetExe");          // read only
inline constexpr QLatin1String FontPrefix("TEXT");        // "TEXT Name" ...
// The spelling marks and the language used when the page names none installed.
inline constexpr QLatin1String Spelling("Spelling");
inline constexpr QLatin1String SpellLanguage("SpellLanguage");
} // namespace Editor

namespace Preview {
inline constexpr QLatin1String Section("PREVIEW");
inline constexpr QLatin1String Image("Image");
inline constexpr QLatin1String FixFontName("FixFontName");
inline constexpr QLatin1String FontPrefix("TEXT");
inline constexpr QLatin1String Browser("Browser");
// The preview beside the text, and the text's share of the width in per mille.
inline constexpr QLatin1String Beside("Beside");
inline constexpr QLatin1String BesideSplit("BesideSplit");
} // namespace Preview

// The recent-file list: a numbered list "H0" ... "H4".
namespace History {
inline constexpr QLatin1String Section("History");
inline constexpr QLatin1String Prefix("H");
inline constexpr int Count = 5;
} // namespace History

// Placement of the table editor window.
namespace Table {
inline constexpr QLatin1String Section("Table");
inline constexpr QLatin1String Top("Top");
inline constexpr QLatin1String Left("Left");
inline constexpr QLatin1String Height("Height");
inline constexpr QLatin1String Width("Width");
} // namespace Table

// Placement of the user tags window.
namespace UserTag {
inline constexpr QLatin1String Section("UserTag");
inline constexpr QLatin1String Top("Top");
inline constexpr QLatin1String Left("Left");
inline constexpr QLatin1String Height("Height");
inline constexpr QLatin1String Width("Width");
} // namespace UserTag

// The link dialog's preselected protocol.
namespace RemoteLink {
inline constexpr QLatin1String Section("Remote Link");
inline constexpr QLatin1String Default("Default");
} // namespace RemoteLink

// The launch bar's programs: "PROG1" ... "PROG8", each "pass flag,path,parameters".
namespace Application {
inline constexpr QLatin1String Section("Application");
inline constexpr QLatin1String Prefix("PROG");
inline constexpr int FirstNumber = 1;
inline constexpr int Count = 8;
} // namespace Application

// The directory bar's buttons: "Button0" ... "Button6", each "file,caption,local flag".
namespace Directory {
inline constexpr QLatin1String Section("Directory");
inline constexpr QLatin1String Prefix("Button");
inline constexpr int FirstNumber = 0;
inline constexpr int Count = 7;
} // namespace Directory

} // namespace kivo::ini
