#include "Mainfrm.h"

#include "BrowserLaunch.h"
#include "ColourCommands.h"
#include "AppListCommands.h"
#include "DirectoryBar.h"
#include "EditCommands.h"
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "ImageCommands.h"
#include "SelectImage.h"
#include "LinkCommands.h"
#include "TableCommands.h"
#include "FormCommands.h"
#include "Dlgrepl.h"
#include "MenuBinding.h"
#include "SearchCommands.h"
#include "PreviewController.h"
#include "ProfileFile.h"
#include "ProgramFolder.h"
#include "ProductInfo.h"
#include "Prompts.h"
#include "RecoveryFiles.h"
#include "RecoveryOffer.h"
#include "ShellCommands.h"
#include "SpellPopup.h"
#include "WindowCascade.h"
#include "Splash.h"
#include "TagAwareCommands.h"
#include "TagCommands.h"
#include "TextEditorLauncher.h"
#include "TextControl.h"
#include "UserTagCommands.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

namespace kivo {

TFM_MainForm::TFM_MainForm(Prompts &prompts, Options options, QWidget *parent)
    : QMainWindow(parent), m_prompts(prompts), m_options(std::move(options))
{
    setObjectName(QStringLiteral("TFM_MainForm"));
    setWindowTitle(QStringLiteral("KivoPro32 HTML Editor"));
    if (!m_options.showAbout)
        m_options.showAbout = [](QWidget *parent) { ShowAbout(parent); };

    // The About window comes first, before the main window is even built, so
    // that it shows at once; the rest of FormCreate follows when it closes.
    if (m_options.aboutAtStart)
        m_options.showAbout(this);

    buildWidgets();
    buildMenus();
    // Known before the controllers are made: they are handed it.
    m_settingsFile = programFile(QStringLiteral("KIVO.INI"));
    makeControllers();
    connectControllers();
    FormCreate();
    // The find and replace dialog is made last, once the settings have
    // placed the window.
    makeSearch();
}

TFM_MainForm::~TFM_MainForm() = default;

void TFM_MainForm::makeControllers()
{
    m_text = new TextControl(HTML_WINDOW, this);
    m_tags = new TagCommands(*m_text, this);
    m_shell = new ShellCommands(*m_text, this);
    // The inner geometry: a window placed before it is shown lands with its
    // inner top left where it was moved to on X11, frame or not, so this is
    // what the new window's placement is compared with.
    m_shell->setWindowGeometry([this] { return geometry(); });
    m_shell->setNewWindowEnvironment([this](QProcessEnvironment &environment) { passBesideMode(environment); });
    m_tagAware = new TagAwareCommands(
        *m_text, m_prompts, [this](const QString &text) { setStatusText(text); },
        [this](const QString &file) { openInTextEditor(m_prompts, file); }, this);
    makeFileCommands();
    m_edit = new EditCommands(*m_text, m_prompts, this);
    makePreview();
    m_links = new LinkCommands(*m_text, m_prompts, m_settingsFile, m_files->OpenDlg,
                               currentFileReader(), this);
    m_table = new TableCommands(*m_text, m_prompts, m_settingsFile, this);
    m_images = new ImageCommands(*m_text, m_prompts, currentFileReader(), this);
    m_colourCommands = new ColourCommands(
        *m_text, m_prompts, currentFileReader(),
        [this](QString *fileName) { return chooseBackgroundPicture(fileName); }, this, this);
    m_dirBar = new DirectoryBar(
        PA_DIRBTN, BT_CfgDirBtn, m_prompts,
        {m_settingsFile, [this](const QString &file) { m_files->OpenDocument(file); }}, this);
    m_userTags = new UserTagCommands(*m_text, m_prompts, m_settingsFile, this);
    m_forms = new FormCommands(*m_text, m_prompts, m_settingsFile, this);
    makeAppList();
    makePageCheck();
    makeFolderSearch();
}

void TFM_MainForm::makeAppList()
{
    AppListCommands::Host host;
    host.mainWindow = this;
    host.toolPanel = PA_ToolBar;
    host.pullDownButton = BT_PullDownAppList;
    host.settingsFile = m_settingsFile;
    host.currentFile = currentFileReader();
    m_appList = new AppListCommands(m_prompts, std::move(host), this);
}

// The background picture for the body code generator: true and the picture's
// full file name, false when none was chosen.
bool TFM_MainForm::chooseBackgroundPicture(QString *fileName)
{
    return SelectImage(m_prompts, m_files->CurrentFile(), true, fileName, this);
}

void TFM_MainForm::connectControllers()
{
    setUpTextControl();
    connectTagAwareCommands();
    connectToolButtons();
}

void TFM_MainForm::setUpTextControl()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    HTML_WINDOW->setFont(font);
    HTML_WINDOW->setTabChangesFocus(false);
    // The selection stays visible while another control has the focus.
    QPalette palette = HTML_WINDOW->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    palette.setColor(QPalette::Text, Qt::black);
    HTML_WINDOW->setPalette(palette);

    HTML_WINDOW->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(HTML_WINDOW, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) {
                m_spellPopup->prepare(pos);
                PopHTML->popup(HTML_WINDOW->viewport()->mapToGlobal(pos));
            });
    makeSpellPopup();
    connect(HTML_WINDOW, &HtmlEdit::keyPress, m_tags, &TagCommands::HTML_WINDOWKeyPress);
}

void TFM_MainForm::connectTagAwareCommands()
{
    connect(HTML_WINDOW, &HtmlEdit::clicked, m_tagAware, &TagAwareCommands::HTML_WINDOWClick);
    connect(HTML_WINDOW, &HtmlEdit::keyUp, m_tagAware, &TagAwareCommands::HTML_WINDOWKeyUp);
    connect(HTML_WINDOW, &QPlainTextEdit::cursorPositionChanged, m_tagAware,
            &TagAwareCommands::HTML_WINDOWCaretMoved);
    connect(HTML_WINDOW, &HtmlEdit::keyDown, m_tagAware,
            [this](int, Qt::KeyboardModifiers modifiers) { m_tagAware->HTML_WINDOWKeyDown(modifiers); });
    connect(PopHTML, &QMenu::aboutToShow, m_tagAware, [this] { m_tagAware->PopHTMLPopup(RemoveTag1); });
}

void TFM_MainForm::makeSearch()
{
    m_replaceDialog = new TFM_Replace(this);
    m_search = new SearchCommands(*m_text, m_prompts, *m_replaceDialog, searchHost(), this);
    m_search->setFindItem(MNU_Find);
}

void TFM_MainForm::makeFileCommands()
{
    FileCommandsHost host;
    host.settingsFile = m_settingsFile;
    host.baseTitle = [this] { return m_baseTitle; };
    host.setCaption = [this](const QString &caption) { showCaption(caption); };
    host.showDocumentPage = [this] { showDocumentPage(); };
    host.setStatus = [this](const QString &text) { setStatusText(text); };
    m_files = new FileCommands(*m_text, m_prompts, fileMenu, std::move(host), this);
    connect(m_text, &TextControl::changed, m_files, &FileCommands::HTML_WINDOWChange);
    connect(m_files, &FileCommands::unsavedChangesChanged, this, &QWidget::setWindowModified);
    m_files->enableRecovery(recoveryFolder());
}

// How the other areas read the document's file when their command runs:
// through the file commands' accessor, never a copy of their own.
std::function<QString()> TFM_MainForm::currentFileReader() const
{
    return [files = m_files] { return files->CurrentFile(); };
}

// The caption as the commands write it, with the place where the desktop
// marks a window whose text is unsaved ("[*]", shown as "*" while modified).
void TFM_MainForm::showCaption(const QString &caption)
{
    setWindowTitle(caption + QStringLiteral("[*]"));
}

// Selecting the tab "HTML Document" shows the document page of both notebooks.
void TFM_MainForm::showDocumentPage()
{
    TabSet1->setCurrentIndex(0);
    NB_MainWindow->setCurrentIndex(0);
    NB_Tools->setCurrentIndex(0);
}

// "Format Selection" opens the context menu at the window's centre.
void TFM_MainForm::MNU_FmtLineClick()
{
    PopHTML->popup(TagAwareCommands::formatSelectionPoint(frameGeometry()));
}

void TFM_MainForm::connectToolButtons()
{
    connect(BT_NEW, &QToolButton::clicked, m_files, &FileCommands::BT_NEWClick);
    connect(BT_LOADHTML, &QToolButton::clicked, m_files, &FileCommands::BT_LOADHTMLClick);
    connect(BT_Copy, &QToolButton::clicked, this, &TFM_MainForm::copyFromActiveControl);
    connect(BT_Paste, &QToolButton::clicked, m_edit, &EditCommands::MNU_PasteClick);
    connect(BT_InsertFile, &QToolButton::clicked, m_files, &FileCommands::MNU_InsertClick);
    connect(BT_Save, &QToolButton::clicked, m_files, &FileCommands::BT_SaveClick);
    connect(BT_Print, &QToolButton::clicked, m_files, &FileCommands::MNU_PrintClick);
    connect(BT_CUT, &QToolButton::clicked, m_edit, &EditCommands::MNU_CutClick);
    connect(BT_SaveBlock, &QToolButton::clicked, m_files, &FileCommands::BT_SaveBlockClick);
    connect(BT_EXIT, &QToolButton::clicked, this, &TFM_MainForm::BT_EXITClick);
    connect(BT_Table, &QToolButton::clicked, m_table, &TableCommands::BT_TableClick);
    connect(BT_KivoLink, &QToolButton::clicked, m_shell, &ShellCommands::BT_KivoLinkClick);
    connect(BT_Clock, &QToolButton::clicked, m_shell, &ShellCommands::BT_ClockClick);
    connect(BT_PullDownAppList, &QToolButton::clicked, m_appList, &AppListCommands::BT_PullDownAppListClick);
    connect(BT_UserTag, &QToolButton::clicked, m_userTags, &UserTagCommands::BT_UserTagClick);
    for (QToolButton *button : {BT_Header, BT_Font, BT_Format, BT_Link, BT_Image, BT_FORM})
        connect(button, &QToolButton::clicked, this, [this, button] { BT_PullDownBtnClick(button); });
}

// Everything of the window's creation after the About window.
void TFM_MainForm::FormCreate()
{
    m_baseTitle = ApplicationTitle.left(200);
    LoadSettings();
    seedSettingsFile();
    moveClearOfStartingWindow(*this);
    m_files->NewDocument();
    ViewPage->setHistoryMaxCount(PreviewController::HistoryMaxCount);
    setStatusText(QStringLiteral(" "));
    m_files->recentFiles().start();
    m_dirBar->FormCreate();
    HTML_WINDOW->setFocus();
}

// Without stored settings the window has its design size, centred.
void TFM_MainForm::placeWindowAtDesign()
{
    setOuterPlacement(*this, centredPlacement(QSize(600, 388)));
}

void TFM_MainForm::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    m_menus->CopyMenuItems(PopBT_Header, PopHTML_Header, HTML_WINDOW);
    m_menus->CopyMenuItems(PopBT_Format, PopHTML_Format, HTML_WINDOW);
    m_menus->CopyMenuItems(PopBT_Font, PopHTML_Font, HTML_WINDOW);
    m_menus->CopyMenuItems(PopBT_Link, PopHTML_Link, HTML_WINDOW);
    m_menus->CopyMenuItems(PopBT_Image, PopHTML_Image, HTML_WINDOW);
    m_menus->CopyMenuItems(PopBT_FORM, MNU_FORM, HTML_WINDOW);
    if (!m_options.arguments.isEmpty())
        openStartupFile();
    offerRecoveredDocuments(recoveryFolder(), m_prompts, *m_files);
    m_startupDone = true;
}

void TFM_MainForm::openStartupFile()
{
    const auto opened = m_files->OpenDocument(m_options.arguments.constFirst());
    // A line asked for is shown in the document; otherwise the page's preview.
    if (opened == FileCommands::OpenResult::Opened && m_options.line > 0)
        m_tagAware->jumpToLine(m_options.line);
    else if (opened != FileCommands::OpenResult::Failed)
        TabSet1->setCurrentIndex(1);
}

void TFM_MainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    FormActivate();
    // Another program may have changed the file while this window was in the
    // background; asked after the event, not inside the activation.
    if (m_startupDone)
        QTimer::singleShot(0, m_files, &FileCommands::checkDiskVersion);
}

void TFM_MainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never be activated; the first
    // activation's work must still happen once it is on screen.
    if (!m_activated)
        QTimer::singleShot(0, this, &TFM_MainForm::FormActivate);
}

// A menu item's status tip shows in the status text while the pointer is on
// the item; the text comes back when the tip goes, unless something else was
// written there meanwhile.
bool TFM_MainForm::event(QEvent *event)
{
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    if (!tip.isEmpty()) {
        if (m_statusTip.isEmpty())
            m_statusBeforeTip = statusText();
        m_statusTip = tip;
        setStatusText(tip);
    } else if (!m_statusTip.isEmpty()) {
        if (statusText() == m_statusTip)
            setStatusText(m_statusBeforeTip);
        m_statusTip.clear();
    }
    return true;
}

// The hint is renewed while the pointer moves, before the tooltip appears, so it does not show an
// old text. The event then goes on to the base class and is not swallowed.
bool TFM_MainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == BT_Clock && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter))
        BT_Clock->setToolTip(m_shell->clockHint());
    return QMainWindow::eventFilter(watched, event);
}

bool TFM_MainForm::FormCloseQuery()
{
    return m_files->ConfirmSave();
}

void TFM_MainForm::FormClose()
{
    if (MNU_AutoSave->isChecked())
        SaveSettings();
}

void TFM_MainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    m_files->closeDocument();
    event->accept();
}

void TFM_MainForm::BT_EXITClick()
{
    // Going through close sends a closeEvent, so the button asks and saves just as the window's
    // own close box does.
    close();
}

void TFM_MainForm::AboutKivo1Click()
{
    m_options.showAbout(this);
}

void TFM_MainForm::BT_PullDownBtnClick(QToolButton *button)
{
    // The menu is found by name: for BT_Header it is "PopBT_Header", looked for among the window's
    // direct children. When no menu has that name, the click does nothing. The menu opens at the
    // button's lower left corner.
    QMenu *menu = findChild<QMenu *>(QLatin1String("Pop") + button->objectName(),
                                     Qt::FindDirectChildrenOnly);
    if (menu)
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TFM_MainForm::MNU_WordWrapClick()
{
    // The member decides, not the menu item's tick, which a checkable item may already have
    // changed by itself when clicked. setWordWrap then brings the tick, the member and the text
    // control into step.
    setWordWrap(!m_wordWrap);
}

void TFM_MainForm::setWordWrap(bool on)
{
    m_wordWrap = on;
    MNU_WordWrap->setChecked(on);
    HTML_WINDOW->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    HTML_WINDOW->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    HTML_WINDOW->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString TFM_MainForm::shownTitle() const
{
    QString title = windowTitle();
    return title.replace(QLatin1String("[*]"), isWindowModified() ? QStringLiteral("*") : QString());
}

const QString &TFM_MainForm::BrowserPath() const
{
    return m_browser->BrowserPath();
}

QString TFM_MainForm::statusText() const
{
    return statusLabel->text();
}

void TFM_MainForm::setStatusText(const QString &text)
{
    statusLabel->setText(text);
}

// The search covers children at every depth and gives null when no action has that name, so
// callers must be ready for null.
QAction *TFM_MainForm::menuAction(const QString &name) const
{
    return findChild<QAction *>(name);
}

} // namespace kivo
