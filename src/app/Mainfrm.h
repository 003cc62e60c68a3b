#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProcessEnvironment;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kivo {

class AppListCommands;
class DirectoryBar;
class EditCommands;
class FileCommands;
class FormCommands;
class BrowserCommands;
class ColourCommands;
class HtmlEdit;
class HtmlViewer;
class ImageCommands;
class LinkCommands;
class SearchCommands;
class TFM_Replace;
class PreviewController;
struct SearchCommandsHost;
class MenuBinding;
class PageCheckCommands;
class PageCheckPanel;
class FindInFolderDialog;
class FolderResultsPanel;
class FolderSearchCommands;
class ProfileSeed;
struct MainSettings;
class Prompts;
class ShellCommands;
class SpellPopup;
class TagAwareCommands;
class TableCommands;
class TagCommands;
class TextControl;
class UserTagCommands;

// The main window. It owns the widgets, the menus and the main-window state;
// the commands live in one controller per area, made and connected here:
//   m_text   the text control over HTML_WINDOW
//   m_tags   the tag insertion commands
//   m_tagAware  the commands that look at the markup (remove tag, case, export,
//            jump to line), the status text and the change tracking
//   m_files  the file commands and the document's state (file, unsaved
//            changes), with the recent files; its signals tell the others
//            what happens to the document
//   m_edit   the plain editing commands (undo, clipboard, select all) and
//            the editor font
//   m_preview  the internal preview: switching, navigation, viewer fonts
//   m_browser  the hand-over to the external browser
//   m_links  bookmarks and links
//   m_table  the table command and its editor
//   m_images the picture command (the image selector)
//   m_colourCommands the body colours and background, the font colour, the colour code
//   m_forms  the form editor and form element commands
//   m_search the find and replace commands over the one TFM_Replace dialog,
//            made at start-up and kept to the end
//   m_shell  the shell's own commands (About, new window, clock, home link)
//   m_appList  the application launch bar and its slot table
//   m_userTags  the user tag command (the user tag window and its insertion)
//   m_menus  the click handler of every menu item (for the menu copies)
//   m_dirBar the directory bar's buttons on PA_DIRBTN and its slots
//   m_pageCheck  the page check, which lists its findings in DK_PageCheck
//   m_folderSearch  find and replace in a folder's files, over its kept dialog
//            m_folderDialog, listing its results in DK_FolderSearch
class TFM_MainForm : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        QStringList arguments;                    // the files named on the command line
        int line = 0;                             // the caret's line in the first file, from 1; 0: none
        std::function<void(QWidget *)> showAbout; // defaults to ShowAbout
        bool aboutAtStart = true;                 // false: only "&About KivoPro" shows it
    };

    TFM_MainForm(Prompts &prompts, Options options, QWidget *parent = nullptr);
    ~TFM_MainForm() override;

    TextControl &textControl() const { return *m_text; }
    TagCommands &tagCommands() const { return *m_tags; }
    TagAwareCommands &tagAwareCommands() const { return *m_tagAware; }
    FileCommands &fileCommands() const { return *m_files; }
    EditCommands &editCommands() const { return *m_edit; }
    PreviewController &previewController() const { return *m_preview; }
    TFM_Replace &replaceDialog() const { return *m_replaceDialog; }
    BrowserCommands &browserCommands() const { return *m_browser; }
    ShellCommands &shellCommands() const { return *m_shell; }
    AppListCommands &appListCommands() const { return *m_appList; }
    DirectoryBar &directoryBar() const { return *m_dirBar; }
    UserTagCommands &userTagCommands() const { return *m_userTags; }
    PageCheckCommands &pageCheckCommands() const { return *m_pageCheck; }
    FolderSearchCommands &folderSearchCommands() const { return *m_folderSearch; }

    // The caption as the desktop shows it: "[*]" becomes "*" while the text
    // is unsaved and goes otherwise.
    QString shownTitle() const;

    QString statusText() const;
    void setStatusText(const QString &text);

    // Handlers of this window.
    void FormCreate();
    void FormActivate();
    void BT_EXITClick();
    void AboutKivo1Click();
    void BT_PullDownBtnClick(QToolButton *button);
    void MNU_WordWrapClick();
    void LoadSettings();
    bool SaveSettings();
    void Mnu_SaveSettingsClick();
    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }

    // Main-window state. The settings file's path is fixed before the
    // controllers are made, which are handed it.
    const QString &SettingsFile() const { return m_settingsFile; }
    const QString &BaseTitle() const { return m_baseTitle; }
    const QString &BrowserPath() const;   // the browser commands keep it
    // The first activation's work is done (the file named at start opened,
    // the recovery files offered).
    bool StartupDone() const { return m_startupDone; }

    // Widgets, named as the commands refer to them.
    QFrame *PA_ToolBar = nullptr;
    QToolButton *BT_NEW = nullptr, *BT_LOADHTML = nullptr, *BT_Toggle = nullptr,
                *BT_Copy = nullptr, *BT_Paste = nullptr, *BT_InsertFile = nullptr,
                *BT_Save = nullptr, *BT_Print = nullptr, *BT_CUT = nullptr,
                *BT_SaveBlock = nullptr;
    QStackedWidget *NB_Tools = nullptr;
    QToolButton *BT_Header = nullptr, *BT_Font = nullptr, *BT_Format = nullptr,
                *BT_Link = nullptr, *BT_Image = nullptr, *BT_Table = nullptr,
                *BT_FORM = nullptr, *BT_UserTag = nullptr;
    QToolButton *BT_Preview = nullptr, *BT_EXIT = nullptr, *BT_PullDownAppList = nullptr;
    QFrame *PA_DIRBTN = nullptr;
    QToolButton *BT_CfgDirBtn = nullptr;
    QStackedWidget *NB_MainWindow = nullptr;
    HtmlEdit *HTML_WINDOW = nullptr;
    HtmlViewer *ViewPage = nullptr;
    QFrame *PA_Tabs = nullptr;
    QLabel *statusLabel = nullptr;
    QTabBar *TabSet1 = nullptr;
    QToolButton *BT_Clock = nullptr, *BT_KivoLink = nullptr;
    QLabel *LB_VFONT = nullptr;
    PageCheckPanel *DK_PageCheck = nullptr;   // docked under the text, shown by the first check
    FolderResultsPanel *DK_FolderSearch = nullptr;   // docked under the text, shown by the first search

    // Menus.
    QMenu *fileMenu = nullptr;
    QMenu *PopBT_Header = nullptr, *PopBT_Font = nullptr, *PopBT_Format = nullptr,
          *PopBT_Link = nullptr, *PopBT_Image = nullptr, *PopBT_FORM = nullptr;
    QMenu *PopHTML = nullptr;
    QMenu *PopHTML_Header = nullptr, *PopHTML_Font = nullptr, *PopHTML_Format = nullptr,
          *PopHTML_Link = nullptr, *PopHTML_Image = nullptr, *MNU_FORM = nullptr;

    // The menu items that the window's own code reads or changes.
    QAction *MNU_Find = nullptr;
    QAction *MNU_WordWrap = nullptr, *MNU_AutoBR = nullptr, *MNU_ShowImage = nullptr,
            *MNU_DirBtn = nullptr, *MNU_SetBrowser = nullptr, *MNU_AutoSave = nullptr;
    QAction *MNU_Colouring = nullptr;
    QAction *MNU_CloseTags = nullptr, *MNU_MatchTag = nullptr, *MNU_Completion = nullptr, *MNU_LineNumbers = nullptr;
    QAction *RemoveTag1 = nullptr;
    QAction *MNU_Table = nullptr;

    // The preview beside the text (MainBeside.cpp): its item, its splitter,
    // made when first turned on, and the text's share of its width.
    QAction *MNU_PreviewBeside = nullptr;
    QSplitter *SP_Beside = nullptr;
    void setPreviewBeside(bool on);
    bool previewBeside() const;
    int besideSplit() const;

    // Spelling (MainSpelling.cpp): its two Options items, disabled with
    // NoDictionaryHint when no dictionary is installed, and the language
    // used where the page names none that is installed.
    QAction *MNU_Spelling = nullptr, *MNU_SpellLanguage = nullptr;
    static const QString NoDictionaryHint;
    QString spellLanguage() const;
    void MNU_SpellLanguageClick();

    // Any menu item by its object name, for tests.
    QAction *menuAction(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using ItemHandler = std::function<void(QAction *sender)>;

    // The phases of the window's creation, in order: widgets, menus (their
    // handlers call the controllers only when run), controllers, the
    // connections between them; then FormCreate reads the settings.
    void buildWidgets();
    void buildMenus();
    void makeControllers();
    void connectControllers();

    void buildToolPanel();
    QWidget *buildEditToolsPage();
    void buildDirectoryBar();
    void buildMainNotebook();
    void buildStatusPanel();
    void buildMenuBar();
    void buildFileMenu(QMenuBar *bar);
    void buildEditMenu(QMenuBar *bar);
    void buildSearchMenu(QMenuBar *bar);
    void buildOptionsMenu(QMenuBar *bar);
    void buildHelpMenu(QMenuBar *bar);
    void buildBesideItem(QMenu *options);
    void applyBesideSettings(bool beside, int split);
    void passBesideMode(QProcessEnvironment &environment) const;
    void buildSpellingItems(QMenu *options);
    void makeSpellPopup();
    void applySpellingSettings(const MainSettings &s);
    void storeSpellingSettings(MainSettings &s) const;
    void buildPullDownMenus();
    ItemHandler tagItemHandler();
    void buildHeaderPullDown();
    void buildFontPullDown();
    void buildFormatPullDown();
    void buildLinkPullDown();
    void buildImagePullDown();
    void buildFormPullDown();
    void buildEditorPopup();
    void setUpTextControl();
    void connectTagAwareCommands();
    void makeFileCommands();
    std::function<QString()> currentFileReader() const;
    void makePreview();
    void makeSearch();
    void makeAppList();
    void makePageCheck();
    void makeFolderSearch();
    bool viewerIsActive() const;
    SearchCommandsHost searchHost();
    bool chooseBackgroundPicture(QString *fileName);
    void copyFromActiveControl();
    void showDocumentPage();
    void showCaption(const QString &caption);
    void MNU_FmtLineClick();
    void connectToolButtons();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut, ItemHandler handler);
    QAction *addLaterItem(QMenu *menu, const QString &name, const QString &caption,
                          const QKeySequence &shortcut = {});
    bool FormCloseQuery();
    void FormClose();
    void placeWindowAtDesign();
    void openStartupFile();   // the first file of the command line, at first activation
    MainSettings currentSettings() const;
    void seedSettingsFile();

    Prompts &m_prompts;
    Options m_options;
    QString m_settingsFile;
    QString m_baseTitle;
    QString m_fixFontName = QStringLiteral("Courier New");   // the viewer's fixed font
    bool m_startupDone = false;
    TextControl *m_text = nullptr;
    TagCommands *m_tags = nullptr;
    TagAwareCommands *m_tagAware = nullptr;
    ShellCommands *m_shell = nullptr;
    FileCommands *m_files = nullptr;
    EditCommands *m_edit = nullptr;
    PreviewController *m_preview = nullptr;
    BrowserCommands *m_browser = nullptr;
    LinkCommands *m_links = nullptr;
    TableCommands *m_table = nullptr;
    ImageCommands *m_images = nullptr;
    ColourCommands *m_colourCommands = nullptr;
    FormCommands *m_forms = nullptr;
    TFM_Replace *m_replaceDialog = nullptr;
    SearchCommands *m_search = nullptr;
    MenuBinding *m_menus = nullptr;
    AppListCommands *m_appList = nullptr;
    DirectoryBar *m_dirBar = nullptr;
    UserTagCommands *m_userTags = nullptr;
    PageCheckCommands *m_pageCheck = nullptr;
    FindInFolderDialog *m_folderDialog = nullptr;
    FolderSearchCommands *m_folderSearch = nullptr;
    std::unique_ptr<ProfileSeed> m_settingsSeed;
    bool m_activated = false;
    bool m_wordWrap = false;
    int m_besideSplit = 500;
    SpellPopup *m_spellPopup = nullptr;
    QString m_statusTip;         // the menu item's status tip shown; empty: none
    QString m_statusBeforeTip;   // the status text it covers
    bool m_dictionaryInstalled = false;
    std::optional<bool> m_spellingStored;  // as the settings file has it
    QString m_spellLanguage;               // chosen; empty: the desktop's
};

} // namespace kivo
