/*
 * Moves the main window's settings between a MainSettings struct and the sections of the settings
 * file. Reading loads the file once and passes its text through one reader for each section, and
 * missing keys fall back to the struct's own initial values. Writing goes through a single chain
 * of calls, used both for a text in memory and for an update of the file. Optional values that
 * were not stored stay empty on reading and are skipped on writing, so a default does not turn
 * into a stored choice.
 */
#include "MainSettings.h"

#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "SettingsValues.h"
#include "WindowPlacement.h"

#include <QPalette>

namespace kivo {

namespace {

namespace W = ini::Windows;
namespace E = ini::Editor;
namespace P = ini::Preview;

void readWindows(const Profile &text, MainSettings &s)
{
    // A fresh struct supplies the fallbacks, so a default is changed in the struct's declaration
    // and not here.
    const MainSettings defaults;
    s.winState = readInteger(text, W::Section, W::WinState, defaults.winState);
    // For a minimized or maximized window the four numbers keep the values the struct came with,
    // whatever the file holds.
    if (s.winState == 0) {
        s.top = readInteger(text, W::Section, W::Top, defaults.top);
        s.left = readInteger(text, W::Section, W::Left, defaults.left);
        s.height = readInteger(text, W::Section, W::Height, defaults.height);
        s.width = readInteger(text, W::Section, W::Width, defaults.width);
    }
    s.autoSave = readFlag(text, W::Section, W::AutoSave, defaults.autoSave);
}

void readEditor(const Profile &text, MainSettings &s)
{
    const MainSettings defaults;
    s.autoLineBreak = readFlag(text, E::Section, E::AutoLineBreak, defaults.autoLineBreak);
    s.wordWrap = readFlag(text, E::Section, E::WordWrap, defaults.wordWrap);
    s.showDir = readFlag(text, E::Section, E::ShowDir, defaults.showDir);
    s.colouring = readFlag(text, E::Section, E::Colouring, defaults.colouring);
    s.closeTags = readFlag(text, E::Section, E::CloseTags, defaults.closeTags);
    s.matchTag = readFlag(text, E::Section, E::MatchTag, defaults.matchTag);
    s.completion = readFlag(text, E::Section, E::Completion, defaults.completion);
    s.lineNumbers = readFlag(text, E::Section, E::LineNumbers, defaults.lineNumbers);
    s.hideCfgBtn = readFlag(text, E::Section, E::HideCfgBtn, defaults.hideCfgBtn);
    s.setExe = readFlag(text, E::Section, E::SetExe, defaults.setExe);

    // The fallback font and colour are filled in first because ReadFontSetting() works on them in
    // place; its result decides whether editorFont is set at all.
    FontSetting font{QFont(), QPalette().color(QPalette::Text)};
    if (ReadFontSetting(text, font.font, font.colour, E::Section, E::FontPrefix))
        s.editorFont = font;
    // readFlag() alone could not tell a missing key from a stored one, so the raw text is looked
    // at first. An empty value counts as missing and leaves the choice to the main window.
    if (!readText(text, E::Section, E::Spelling).isEmpty())
        s.spelling = readFlag(text, E::Section, E::Spelling, true);
    s.spellLanguage = readText(text, E::Section, E::SpellLanguage);
}

void readPreview(const Profile &text, MainSettings &s)
{
    const MainSettings defaults;
    s.showImages = readFlag(text, P::Section, P::Image, defaults.showImages);
    s.fixFontName = readText(text, P::Section, P::FixFontName, defaults.fixFontName);

    FontSetting font = designPreviewFont();
    if (ReadFontSetting(text, font.font, font.colour, P::Section, P::FontPrefix))
        s.previewFont = font;

    // Kept whole: a cut program path would start another program or none.
    s.browserPath = readText(text, P::Section, P::Browser);
    s.besideText = readFlag(text, P::Section, P::Beside, defaults.besideText);
    // A stored 50 becomes 100 and a stored 950 becomes 900. The limits apply on reading;
    // writeAll() stores the number as it is given.
    s.besideSplit = qBound(BesideSplitMin,
                           readInteger(text, P::Section, P::BesideSplit, defaults.besideSplit),
                           BesideSplitMax);
}

// An unset font counts as success: a false here would end the chain in writeAll() and lose the
// keys after it.
bool writeFont(Profile &text, const std::optional<FontSetting> &font, const QString &section,
               const QString &prefix)
{
    return !font || WriteFontSetting(text, font->font, font->colour, section, prefix);
}

// The calls run from left to right, which fixes the order of the writes, and the first failure
// stops the rest. The text may then hold some of the new values, so a caller must not take it as
// complete when this returns false. Skipped optional keys are not touched.
bool writeAll(Profile &text, const MainSettings &s)
{
    // QRect takes x, y, width, height, while the struct declares top before left and height before
    // width.
    return writeWindowPlacement(text, W::Section, QRect(s.left, s.top, s.width, s.height))
        && writeInteger(text, W::Section, W::WinState, s.winState)
        && writeFlag(text, W::Section, W::AutoSave, s.autoSave)
        && writeFlag(text, E::Section, E::AutoLineBreak, s.autoLineBreak)
        && writeFlag(text, E::Section, E::WordWrap, s.wordWrap)
        && writeFlag(text, E::Section, E::ShowDir, s.showDir)
        && writeFlag(text, E::Section, E::Colouring, s.colouring)
        && writeFlag(text, E::Section, E::CloseTags, s.closeTags)
        && writeFlag(text, E::Section, E::MatchTag, s.matchTag)
        && writeFlag(text, E::Section, E::Completion, s.completion)
        && writeFlag(text, E::Section, E::LineNumbers, s.lineNumbers)
        && writeFont(text, s.editorFont, E::Section, E::FontPrefix)
        && (!s.spelling || writeFlag(text, E::Section, E::Spelling, *s.spelling))
        && (s.spellLanguage.isEmpty() || writeText(text, E::Section, E::SpellLanguage, s.spellLanguage))
        && writeFlag(text, P::Section, P::Image, s.showImages)
        && writeFont(text, s.previewFont, P::Section, P::FontPrefix)
        && writeText(text, P::Section, P::FixFontName, s.fixFontName)
        && writeText(text, P::Section, P::Browser, s.browserPath)
        && writeFlag(text, P::Section, P::Beside, s.besideText)
        && writeInteger(text, P::Section, P::BesideSplit, s.besideSplit);
}

} // namespace

FontSetting designPreviewFont()
{
    QFont font(QStringLiteral("Arial"));
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(12);
    return {font, QColor(Qt::black)};
}

MainSettings readMainSettings(const QString &path)
{
    MainSettings settings;
    const ProfileFile file(path);
    if (!file.exists()) {
        // Word wrap is on for a first start, but off when a file exists and lacks the key.
        settings.wordWrap = true;
        return settings;
    }
    settings.fileExisted = true;
    const ProfileText text = file.load();
    readWindows(text, settings);
    readEditor(text, settings);
    readPreview(text, settings);
    return settings;
}

// Changes the text alone; storing it is left to the caller.
bool writeMainSettings(Profile &text, const MainSettings &settings)
{
    return writeAll(text, settings);
}

bool writeMainSettings(const QString &path, const MainSettings &settings)
{
    ProfileFile file(path);
    // The keys are set in the text that update() hands over, so the file and in-memory forms
    // cannot drift apart.
    return file.update([&](ProfileText &text) { return writeAll(text, settings); });
}

} // namespace kivo
