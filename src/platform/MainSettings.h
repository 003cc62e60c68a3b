#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace kivo {

class Profile;

// A font as the settings file stores it: the font and its colour.
struct FontSetting {
    QFont font;
    QColor colour;
};

// Everything the main window keeps in the settings file, with the values it
// has when the file holds no key for them. The main window applies the
// struct to its widgets after reading and fills it from them before writing.
struct MainSettings {
    bool fileExisted = false;  // false: centre the window (word wrap is then on)

    // [Windows]; the placement is read only when winState is 0.
    int top = 157;
    int left = 132;
    int height = 388;
    int width = 600;
    int winState = 0;  // 0 normal, 1 minimized, 2 maximized
    bool autoSave = true;

    // [Editor]
    bool autoLineBreak = false;
    bool wordWrap = false;
    bool showDir = true;
    bool colouring = true;    // the source colouring of the text control
    bool closeTags = true;    // end tags put in as start tags are typed
    bool matchTag = true;     // the marks of the caret's tag and its partner
    bool completion = true;   // the list of elements, attributes, values and entities while typing
    bool lineNumbers = true;  // the line number column of the text control
    bool hideCfgBtn = false;  // read only: never written
    bool setExe = true;       // read only: never written
    std::optional<FontSetting> editorFont;  // read: only when stored; write: skipped when empty
    // The spelling marks: read only when stored (a file without the key means
    // on when a dictionary is installed, which the main window knows);
    // written when set.
    std::optional<bool> spelling;
    QString spellLanguage;  // empty: the desktop's language; written when set

    // [PREVIEW]
    bool showImages = true;
    QString fixFontName = QStringLiteral("Courier New");
    std::optional<FontSetting> previewFont;
    QString browserPath;
    // The preview beside the text: off unless the file says on; the text's
    // share of the width, in per mille.
    bool besideText = false;
    int besideSplit = 500;
};

// The range a stored split is held to: neither side vanishes.
inline constexpr int BesideSplitMin = 100;
inline constexpr int BesideSplitMax = 900;

// The viewer's proportional font when none is stored: Arial, 12 pixels, black.
FontSetting designPreviewFont();

// Reads the main window's settings from the file at `path`. A stored font
// is applied over a default QFont (editor; colour: the palette's text
// colour) or over designPreviewFont() (preview).
MainSettings readMainSettings(const QString &path);

// Writes [Windows] Top, Left, Height, Width, WinState, AutoSave; [Editor]
// AutoLineBreak, WordWrap, ShowDir, Colouring, CloseTags, MatchTag,
// Completion, LineNumbers, the editor font ("TEXT ..."), Spelling and
// SpellLanguage (each when set); [PREVIEW] Image,
// the preview font, FixFontName, Browser, Beside, BesideSplit; in that
// order and as one replacement of the file. False when the file could not be written (show
// unableToWriteMessage(path)).
bool writeMainSettings(const QString &path, const MainSettings &settings);

// The same keys written into `text` (for instance a settings file's text
// before its first write).
bool writeMainSettings(Profile &text, const MainSettings &settings);

} // namespace kivo
