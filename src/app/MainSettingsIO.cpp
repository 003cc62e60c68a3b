// Reading and writing the main window's own settings: placement, options,
// fonts and the browser.
#include "Mainfrm.h"

#include "BrowserLaunch.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "PreviewController.h"
#include "MainSettings.h"
#include "ProfileFile.h"
#include "Prompts.h"
#include "TagCommands.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace kivo {

namespace {

void applyFont(QWidget *widget, const FontSetting &setting, QPalette::ColorRole role)
{
    widget->setFont(setting.font);
    if (setting.colour.isValid()) {
        QPalette palette = widget->palette();
        palette.setColor(role, setting.colour);
        widget->setPalette(palette);
    }
}

FontSetting fontOf(const QWidget *widget, QPalette::ColorRole role)
{
    return {widget->font(), widget->palette().color(role)};
}

} // namespace

void TFM_MainForm::LoadSettings()
{
    const MainSettings s = readMainSettings(m_settingsFile);
    applySpellingSettings(s);
    if (!s.fileExisted) {
        // Design placement, centred, and word wrap on; nothing else changes.
        placeWindowAtDesign();
        setWordWrap(true);
        applyBesideSettings(false, m_besideSplit);
        return;
    }
    if (s.winState == 0) {
        setOuterPlacement(*this, QRect(s.left, s.top, s.width, s.height));
    } else {
        // The placement the window returns to when it leaves that state.
        placeWindowAtDesign();
        setWindowState(s.winState == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
    }
    MNU_ShowImage->setChecked(s.showImages);
    ViewPage->setViewImages(s.showImages);
    m_fixFontName = s.fixFontName;
    MNU_AutoBR->setChecked(s.autoLineBreak);
    m_tags->setAutoLineBreak(s.autoLineBreak);
    setWordWrap(s.wordWrap);
    BT_CfgDirBtn->setVisible(!s.hideCfgBtn);
    MNU_DirBtn->setChecked(s.showDir);
    PA_DIRBTN->setVisible(s.showDir);
    MNU_Colouring->setChecked(s.colouring);
    HTML_WINDOW->setColouring(s.colouring);
    MNU_CloseTags->setChecked(s.closeTags);
    HTML_WINDOW->setCloseTags(s.closeTags);
    MNU_MatchTag->setChecked(s.matchTag);
    HTML_WINDOW->setMatchTag(s.matchTag);
    MNU_Completion->setChecked(s.completion);
    HTML_WINDOW->setCompletion(s.completion);
    MNU_LineNumbers->setChecked(s.lineNumbers);
    HTML_WINDOW->setLineNumbers(s.lineNumbers);
    BT_PullDownAppList->setVisible(s.setExe);
    BT_Preview->setVisible(s.setExe);
    MNU_SetBrowser->setVisible(s.setExe);
    MNU_AutoSave->setChecked(s.autoSave);
    if (s.editorFont)
        applyFont(HTML_WINDOW, *s.editorFont, QPalette::Text);
    if (s.previewFont)
        applyFont(LB_VFONT, *s.previewFont, QPalette::WindowText);
    m_browser->setBrowserPath(s.browserPath);
    m_preview->applyViewerFonts(m_fixFontName);
    applyBesideSettings(s.besideText, s.besideSplit);
}

MainSettings TFM_MainForm::currentSettings() const
{
    MainSettings s;
    s.fileExisted = true;
    const QRect placement = outerPlacement(*this);
    s.left = placement.x();
    s.top = placement.y();
    s.width = placement.width();
    s.height = placement.height();
    s.winState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    s.autoSave = MNU_AutoSave->isChecked();
    s.autoLineBreak = m_tags->autoLineBreak();
    s.wordWrap = wordWrap();
    s.showDir = MNU_DirBtn->isChecked();
    s.colouring = MNU_Colouring->isChecked();
    s.closeTags = MNU_CloseTags->isChecked();
    s.matchTag = MNU_MatchTag->isChecked();
    s.completion = MNU_Completion->isChecked();
    s.lineNumbers = MNU_LineNumbers->isChecked();
    s.editorFont = fontOf(HTML_WINDOW, QPalette::Text);
    s.showImages = MNU_ShowImage->isChecked();
    s.previewFont = fontOf(LB_VFONT, QPalette::WindowText);
    s.fixFontName = m_fixFontName;
    s.browserPath = m_browser->BrowserPath();
    s.besideText = previewBeside();
    s.besideSplit = besideSplit();
    storeSpellingSettings(s);
    return s;
}

bool TFM_MainForm::SaveSettings()
{
    if (writeMainSettings(m_settingsFile, currentSettings()))
        return true;
    showError(m_prompts, unableToWriteMessage(m_settingsFile));
    return false;
}

// Any write that makes the settings file (the recent files, a dialog's
// choice) first writes the current settings, so that the next start looks
// like this one instead of taking the defaults of a file that exists.
void TFM_MainForm::seedSettingsFile()
{
    m_settingsSeed = std::make_unique<ProfileSeed>(
        m_settingsFile, [this](ProfileText &text) { return writeMainSettings(text, currentSettings()); });
}

void TFM_MainForm::Mnu_SaveSettingsClick()
{
    SaveSettings();
}

} // namespace kivo
