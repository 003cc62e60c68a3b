// The menu bar, the six pull-down menus of the "Edit" tool page and the
// text control's context menu.
#include "Mainfrm.h"

#include "BrowserLaunch.h"
#include "ColourCommands.h"
#include "DirectoryBar.h"
#include "EditCommands.h"
#include "FileCommands.h"
#include "FormCommands.h"
#include "HtmlEdit.h"
#include "ImageCommands.h"
#include "LinkCommands.h"
#include "TableCommands.h"
#include "FolderSearchCommands.h"
#include "SearchCommands.h"
#include "PreviewController.h"
#include "MenuBinding.h"
#include "PageCheckCommands.h"
#include "ShellCommands.h"
#include "TagAwareCommands.h"
#include "TagCommands.h"
#include "TextControl.h"
#include "UserTagCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kivo {

namespace {

// The object name is set apart from the caption, so code can find the menu by a name that stays
// the same when the wording changes. The caption carries the mnemonic: "&File" shows as File and
// opens with Alt+F. The bar owns the menu it makes, so callers need not delete it.
QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// Makes a menu that hangs on no bar. `parent` owns it, and the caller keeps the pointer to show or
// fill it. Each popup made here starts with an item named "Done" and a separator, so commands
// begin at the third entry. As that name repeats from popup to popup, look it up within one menu,
// not from the window.
QMenu *makePopup(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    // "&Done" only closes the menu.
    menu->addAction(QStringLiteral("&Done"))->setObjectName(QStringLiteral("Done"));
    menu->addSeparator();
    return menu;
}

} // namespace

// Shared by the menu bar, the pull-downs and the context menu. The menu owns the action; the
// returned pointer is for callers that go on to set a tick or bind the item themselves. An empty
// `shortcut` leaves the item without a key. `handler` is taken by value, so one handler can be
// passed for several items and each gets its own copy.
QAction *TFM_MainForm::addItem(QMenu *menu, const QString &name, const QString &caption,
                               const QKeySequence &shortcut, ItemHandler handler)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // An empty handler is never bound. Callers pass nullptr when the item's tick is all that
    // matters, when the handler needs the finished item first, or when other code connects the
    // item.
    if (handler)
        m_menus->bind(action, std::move(handler));
    return action;
}

// An item whose command is not available yet: present, disabled.
QAction *TFM_MainForm::addLaterItem(QMenu *menu, const QString &name, const QString &caption,
                                    const QKeySequence &shortcut)
{
    QAction *action = addItem(menu, name, caption, shortcut, nullptr);
    action->setEnabled(false);
    return action;
}

// Builds all the menus, in an order that matters at the start: addItem binds through m_menus, so
// the binding must exist before the first item. The handlers capture `this` and read m_files,
// m_edit and the other command objects only when an item is chosen, so for their sake those
// objects may be made later. HTML_WINDOW may not: buildOptionsMenu calls it while building.
void TFM_MainForm::buildMenus()
{
    m_menus = new MenuBinding(this);
    buildMenuBar();
    buildPullDownMenus();
    buildEditorPopup();
}

// The order of the calls is the order of the menus on the bar, from left to right.
void TFM_MainForm::buildMenuBar()
{
    // The captions use the mnemonics F, E, S, O and P (Help is "Hel&p"). A further menu needs
    // another letter, or Alt with that letter no longer names a single menu.
    QMenuBar *bar = menuBar();
    buildFileMenu(bar);
    buildEditMenu(bar);
    buildSearchMenu(bar);
    buildOptionsMenu(bar);
    buildHelpMenu(bar);
}

// The menu is kept in the member fileMenu, unlike the other menus of the bar, which are reached
// only through local variables while they are built. Print and Exit carry no shortcut: Ctrl+P and
// Ctrl+Q belong to Paragraph1 and NextLine1 in the format pull-down.
void TFM_MainForm::buildFileMenu(QMenuBar *bar)
{
    fileMenu = addMenu(bar, QStringLiteral("MNU_File"), QStringLiteral("&File"));
    addItem(fileMenu, QStringLiteral("MNU_New"), QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
            [this](QAction *) { m_files->BT_NEWClick(); });
    addItem(fileMenu, QStringLiteral("MNU_Open"), QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
            [this](QAction *) { m_files->BT_LOADHTMLClick(); });
    addItem(fileMenu, QStringLiteral("NewKivoWindow1"), QStringLiteral("New &Kivo Window"), {},
            [this](QAction *) { m_shell->NewKivoWindow1Click(); });
    // Close runs the same command as New, so a change to BT_NEWClick changes both items.
    addItem(fileMenu, QStringLiteral("MNU_Close"), QStringLiteral("&Close"), {},
            [this](QAction *) { m_files->BT_NEWClick(); });
    addItem(fileMenu, QStringLiteral("MNU_Insert"), QStringLiteral("&Insert File"), {},
            [this](QAction *) { m_files->MNU_InsertClick(); });
    addItem(fileMenu, QStringLiteral("MNU_Print"), QStringLiteral("&Print"), {},
            [this](QAction *) { m_files->MNU_PrintClick(); });
    addItem(fileMenu, QStringLiteral("MNU_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
            [this](QAction *) { m_files->BT_SaveClick(); });
    addItem(fileMenu, QStringLiteral("SaveAs"), QStringLiteral("Save &As"), {},
            [this](QAction *) { m_files->SaveAsClick(); });
    addItem(fileMenu, QStringLiteral("Exportwithouttags1"), QStringLiteral("&Export without tags"), {},
            [this](QAction *) { m_tagAware->Exportwithouttags1Click(); });
    fileMenu->addSeparator();
    addItem(fileMenu, QStringLiteral("MNU_Exit"), QStringLiteral("E&xit"), {},
            [this](QAction *) { BT_EXITClick(); });
}

// The items are spread over several command objects: the clipboard and undo go to m_edit, saving
// the selection to m_files, jumping to a line to m_tagAware, and the matching tag straight to the
// text control. An item's place in this menu therefore does not tell which class carries it out.
void TFM_MainForm::buildEditMenu(QMenuBar *bar)
{
    QMenu *edit = addMenu(bar, QStringLiteral("MNU_Edit"), QStringLiteral("&Edit"));
    addItem(edit, QStringLiteral("Undo1"), QStringLiteral("&Undo Typing"), QKeySequence(Qt::ALT | Qt::Key_Backspace),
            [this](QAction *) { m_edit->Undo1Click(); });
    addItem(edit, QStringLiteral("MNU_JumpLine"), QStringLiteral("&Jump to line"), QKeySequence(Qt::CTRL | Qt::Key_J),
            [this](QAction *) { m_tagAware->MNU_JumpLineClick(); });
    addItem(edit, QStringLiteral("MNU_GoToMatchingTag"), QStringLiteral("Go to &Matching Tag"),
            QKeySequence(Qt::CTRL | Qt::Key_E), [this](QAction *) { HTML_WINDOW->goToMatchingTag(); });
    edit->addSeparator();
    addItem(edit, QStringLiteral("MNU_Cut"), QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
            [this](QAction *) { m_edit->MNU_CutClick(); });
    // Copy goes through the window's own copyFromActiveControl, while Cut and Paste go to m_edit.
    // PopCopy in the context menu takes the same way; keep the two alike.
    addItem(edit, QStringLiteral("MNU_Copy"), QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this](QAction *) { copyFromActiveControl(); });
    addItem(edit, QStringLiteral("MNU_Paste"), QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
            [this](QAction *) { m_edit->MNU_PasteClick(); });
    // Ctrl+A is not free for this item: Address1 in the header pull-down has it.
    addItem(edit, QStringLiteral("SelectAll1"), QStringLiteral("&Select All"), QKeySequence(Qt::CTRL | Qt::Key_Slash),
            [this](QAction *) { m_edit->SelectAll1Click(); });
    addItem(edit, QStringLiteral("MNU_SaveSelection"), QStringLiteral("Sa&ve Selection"), {},
            [this](QAction *) { m_files->BT_SaveBlockClick(); });
    edit->addSeparator();
    addItem(edit, QStringLiteral("MNU_FmtLine"), QStringLiteral("Format Selection"), QKeySequence(Qt::CTRL | Qt::Key_M),
            [this](QAction *) { MNU_FmtLineClick(); });
    addItem(edit, QStringLiteral("MNU_UsrTag"), QStringLiteral("User Tags"), QKeySequence(Qt::CTRL | Qt::Key_G),
            [this](QAction *) { m_userTags->BT_UserTagClick(); });
    // The same command as "Preview Page" in the context menu.
    addItem(edit, QStringLiteral("MNU_Toggle"), QStringLiteral("Toggle Document/Preview"), QKeySequence(Qt::CTRL | Qt::Key_T),
            [this](QAction *) { m_preview->ToggleClick(); });
}

void TFM_MainForm::buildSearchMenu(QMenuBar *bar)
{
    QMenu *search = addMenu(bar, QStringLiteral("MNU_Search"), QStringLiteral("&Search"));
    // Find and Find Next are made without a handler because theirs must capture the item itself,
    // whose pointer is known only once addItem has returned. Both then run MNU_FindClick, which
    // gets the item and can tell by it which of the two was meant.
    MNU_Find = addItem(search, QStringLiteral("MNU_Find"), QStringLiteral("&Find"),
                       QKeySequence(Qt::CTRL | Qt::Key_F), nullptr);
    QAction *findNext = addItem(search, QStringLiteral("MNU_FindNext"), QStringLiteral("Find &Next"),
                                QKeySequence(Qt::Key_F3), nullptr);
    // A copy of either item in another menu runs the handler as the item itself.
    for (QAction *item : {MNU_Find, findNext})
        m_menus->bind(item, [this, item](QAction *) { m_search->MNU_FindClick(item); });
    addItem(search, QStringLiteral("MNU_Replace"), QStringLiteral("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R),
            [this](QAction *) { m_search->MNU_ReplaceClick(); });
    addItem(search, QStringLiteral("MNU_FindInFolder"), QStringLiteral("Find in F&older..."),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
            [this](QAction *) { m_folderSearch->MNU_FindInFolderClick(); });
    search->addSeparator();
    addItem(search, QStringLiteral("Check_Page"), QStringLiteral("Check &Page"), QKeySequence(Qt::Key_F7),
            [this](QAction *) { m_pageCheck->Check_PageClick(); });
}

// Builds the items and also sets the state they start in. Items whose ticks are needed after this
// method are kept in members. The ticks set here are starting values, put in place before the
// window's settings methods have any say.
void TFM_MainForm::buildOptionsMenu(QMenuBar *bar)
{
    QMenu *options = addMenu(bar, QStringLiteral("MNU_Options"), QStringLiteral("&Options"));
    addItem(options, QStringLiteral("MNU_SetDir"), QStringLiteral("Set &Directory Bar"), {},
            [this](QAction *) { m_dirBar->BT_CfgDirBtnClick(); });
    addItem(options, QStringLiteral("MNU_EditorFont"), QStringLiteral("&Editor Font"), {},
            [this](QAction *) { m_edit->MNU_EditorFontClick(); });
    addItem(options, QStringLiteral("ViewerFont1"), QStringLiteral("&Viewer Font (&Proportional)"), {},
            [this](QAction *) { m_preview->ViewerFont1Click(); });
    addItem(options, QStringLiteral("ViewerFontFixed1"), QStringLiteral("Viewer Font (&Fixed)"), {},
            [this](QAction *) { m_preview->ViewerFontFixed1Click(); });
    // No starting tick is set, so the item begins unticked. The handler passes no state on;
    // MNU_WordWrapClick has to find it out for itself.
    MNU_WordWrap = addItem(options, QStringLiteral("MNU_WordWrap"), QStringLiteral("&Word Wrap"), {},
                           [this](QAction *) { MNU_WordWrapClick(); });
    MNU_WordWrap->setCheckable(true);
    // Here the tick follows the command, not the other way round. Triggering the item has already
    // toggled the tick, and the value MNU_AutoBRClick returns then overwrites it: if a click turns
    // the tick on but the command returns false, the tick ends up off.
    MNU_AutoBR = addItem(options, QStringLiteral("MNU_AutoBR"), QStringLiteral("&Auto Line Break"), {},
                         [this](QAction *item) { item->setChecked(m_tags->MNU_AutoBRClick()); });
    MNU_AutoBR->setCheckable(true);
    // A checkable item: triggering it toggles its tick, which the colouring follows.
    MNU_Colouring = addItem(options, QStringLiteral("MNU_Colouring"), QStringLiteral("Syntax &Colouring"), {},
                            [this](QAction *item) { HTML_WINDOW->setColouring(item->isChecked()); });
    MNU_Colouring->setCheckable(true);
    MNU_Colouring->setChecked(true);
    // The typing help: checkable items whose ticks the text control follows;
    // on until the settings say otherwise.
    MNU_CloseTags = addItem(options, QStringLiteral("MNU_CloseTags"), QStringLiteral("Close &Tags as Typed"), {},
                            [this](QAction *item) { HTML_WINDOW->setCloseTags(item->isChecked()); });
    MNU_MatchTag = addItem(options, QStringLiteral("MNU_MatchTag"), QStringLiteral("Show &Matching Tag"), {},
                           [this](QAction *item) { HTML_WINDOW->setMatchTag(item->isChecked()); });
    MNU_Completion = addItem(options, QStringLiteral("MNU_Completion"), QStringLiteral("Tag and Attribute &Hints"),
                             {}, [this](QAction *item) { HTML_WINDOW->setCompletion(item->isChecked()); });
    MNU_LineNumbers = addItem(options, QStringLiteral("MNU_LineNumbers"), QStringLiteral("&Line Numbers"), {},
                              [this](QAction *item) { HTML_WINDOW->setLineNumbers(item->isChecked()); });
    // Setting a tick from code does not trigger an item in Qt; only a user's choice or trigger()
    // does. The loop therefore settles what the menu shows, and the text control is told
    // separately below.
    for (QAction *item : {MNU_CloseTags, MNU_MatchTag, MNU_Completion, MNU_LineNumbers}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    // Puts the text control in the state the four ticks show. A new typing help that starts ticked
    // needs its line both in the loop above and here, or the menu and the control may disagree
    // until the item is next chosen.
    HTML_WINDOW->setCloseTags(true);
    HTML_WINDOW->setMatchTag(true);
    HTML_WINDOW->setCompletion(true);
    HTML_WINDOW->setLineNumbers(true);
    // Its tick is the viewer's ViewImages; the preview connects it.
    MNU_ShowImage = addItem(options, QStringLiteral("MNU_ShowImage"), QStringLiteral("&Show Images in Preview"),
                            {}, nullptr);
    // The item has to be in the menu before buildBesideItem runs, which uses it as the mark to
    // insert in front of.
    MNU_ShowImage->setCheckable(true);
    MNU_ShowImage->setChecked(true);
    // A checkable item: triggering it toggles its tick, which the bar follows.
    MNU_DirBtn = addItem(options, QStringLiteral("MNU_DirBtn"), QStringLiteral("Show Directory Bar"), {},
                         [this](QAction *item) { PA_DIRBTN->setVisible(item->isChecked()); });
    MNU_DirBtn->setCheckable(true);
    MNU_DirBtn->setChecked(true);
    MNU_SetBrowser = addItem(options, QStringLiteral("MNU_SetBrowser"), QStringLiteral("Set Web &Browser"), {},
                             [this](QAction *) { m_browser->MNU_SetBrowserClick(); });
    options->addSeparator();
    // A checkable item: triggering it toggles its tick.
    MNU_AutoSave = addItem(options, QStringLiteral("MNU_AutoSave"), QStringLiteral("Auto save options at exit"),
                           {}, nullptr);
    // With no handler bound, the tick is the whole state of this option: whoever needs it asks the
    // item whether it is checked.
    MNU_AutoSave->setCheckable(true);
    MNU_AutoSave->setChecked(true);
    addItem(options, QStringLiteral("Mnu_SaveSettings"), QStringLiteral("Save Settings"), {},
            [this](QAction *) { Mnu_SaveSettingsClick(); });
    // Called near the end, yet its item does not stay there: buildBesideItem appends the item,
    // takes it out again and inserts it before MNU_ShowImage. Calling it before MNU_ShowImage is
    // made would leave it without that place.
    buildBesideItem(options);
    buildSpellingItems(options);
}

void TFM_MainForm::buildHelpMenu(QMenuBar *bar)
{
    QMenu *help = addMenu(bar, QStringLiteral("MNU_Help"), QStringLiteral("Hel&p"));
    addItem(help, QStringLiteral("AboutKivo1"), QStringLiteral("&About KivoPro"), {},
            [this](QAction *) { AboutKivo1Click(); });
}

// The six menus must all be built before the loop below, which walks their finished item lists. An
// item added to one of them afterwards would keep Qt's default context, in which its key works
// throughout the window. The loop also reaches only direct items, not those of a submenu.
void TFM_MainForm::buildPullDownMenus()
{
    buildHeaderPullDown();
    buildFontPullDown();
    buildFormatPullDown();
    buildLinkPullDown();
    buildImagePullDown();
    buildFormPullDown();

    // The pull-down menus themselves give no shortcuts: only their copies in
    // the context menu do, while the text control has the focus.
    for (QMenu *menu : {PopBT_Header, PopBT_Font, PopBT_Format, PopBT_Link, PopBT_Image, PopBT_FORM})
        for (QAction *item : menu->actions())
            item->setShortcutContext(Qt::WidgetShortcut);
}

// The item inserts the tag its caption names.
TFM_MainForm::ItemHandler TFM_MainForm::tagItemHandler()
{
    // The caption is handed over as written, mnemonic mark included: for the first heading
    // BT_TAGClick gets "H&1". The captions of items with this handler are thus input to the
    // command, and rewording or translating one changes what is asked for.
    return [this](QAction *item) { m_tags->BT_TAGClick(item->text()); };
}

// The loop gives level 1 the name "H1" and the caption "H&1", and so on up to "H6" and "H&6", so
// the digit is the mnemonic. Address shares the handler and passes "&Address".
void TFM_MainForm::buildHeaderPullDown()
{
    const ItemHandler tag = tagItemHandler();
    PopBT_Header = makePopup(this, "PopBT_Header");
    for (int level = 1; level <= 6; ++level)
        addItem(PopBT_Header, QStringLiteral("H%1").arg(level), QStringLiteral("H&%1").arg(level), {}, tag);
    addItem(PopBT_Header, QStringLiteral("Address1"), QStringLiteral("&Address"), QKeySequence(Qt::CTRL | Qt::Key_A), tag);
}

// Three kinds of handler meet here. Bold, Italic and UnderLine share Bold1Click, which tells them
// apart by caption; BIG, Small and Strong take the general tag handler; Blinking and Emphasis have
// commands of their own that get no caption.
void TFM_MainForm::buildFontPullDown()
{
    const ItemHandler tag = tagItemHandler();
    const ItemHandler bold = [this](QAction *item) { m_tags->Bold1Click(item->text()); };
    PopBT_Font = makePopup(this, "PopBT_Font");
    addItem(PopBT_Font, QStringLiteral("Bold1"), QStringLiteral("&Bold"), QKeySequence(Qt::CTRL | Qt::Key_B), bold);
    addItem(PopBT_Font, QStringLiteral("Italic1"), QStringLiteral("&Italic"), QKeySequence(Qt::CTRL | Qt::Key_I), bold);
    addItem(PopBT_Font, QStringLiteral("UnderLine1"), QStringLiteral("&UnderLine"), QKeySequence(Qt::CTRL | Qt::Key_U), bold);
    addItem(PopBT_Font, QStringLiteral("BIG1"), QStringLiteral("BI&G"), {}, tag);
    addItem(PopBT_Font, QStringLiteral("Small1"), QStringLiteral("S&mall"), {}, tag);
    addItem(PopBT_Font, QStringLiteral("Blinking1"), QStringLiteral("Bli&nking"), {},
            [this](QAction *) { m_tags->Blinking1Click(); });
    addItem(PopBT_Font, QStringLiteral("Strong1"), QStringLiteral("&Strong"), {}, tag);
    addItem(PopBT_Font, QStringLiteral("MNU_Emphasis"), QStringLiteral("&Emphasis"), {},
            [this](QAction *) { m_tags->MNU_EmphasisClick(); });
    PopBT_Font->addSeparator();
    // One command serves both directions and gets only the caption, "U&PPER CASE" or "&lower
    // case", to choose by. Changing either text means checking MNU_UpperClick too.
    const auto changeCase = [this](QAction *item) { m_tagAware->MNU_UpperClick(item->text()); };
    addItem(PopBT_Font, QStringLiteral("MNU_Upper"), QStringLiteral("U&PPER CASE"), {}, changeCase);
    addItem(PopBT_Font, QStringLiteral("MNU_Lower"), QStringLiteral("&lower case"), {}, changeCase);
    PopBT_Font->addSeparator();
    addItem(PopBT_Font, QStringLiteral("MNU_FontColor"), QStringLiteral("&Color"), {},
            [this](QAction *) { m_colourCommands->MNU_FontColorClick(); });
}

// Center is the one item here that depends on its caption, through the general tag handler. The
// others call a method of their own, so their wording can change freely.
void TFM_MainForm::buildFormatPullDown()
{
    PopBT_Format = makePopup(this, "PopBT_Format");
    addItem(PopBT_Format, QStringLiteral("NumberList1"), QStringLiteral("&Ordered List"), {},
            [this](QAction *) { m_tags->NumberList1Click(); });
    addItem(PopBT_Format, QStringLiteral("UnNumberList1"), QStringLiteral("&Un-Ordered List"), {},
            [this](QAction *) { m_tags->UnNumberList1Click(); });
    addItem(PopBT_Format, QStringLiteral("PreformatText1"), QStringLiteral("&Preformatted Text"), {},
            [this](QAction *) { m_tags->PreformatText1Click(); });
    addItem(PopBT_Format, QStringLiteral("Paragraph1"), QStringLiteral("P&aragraph"), QKeySequence(Qt::CTRL | Qt::Key_P),
            [this](QAction *) { m_tags->Paragraph1Click(); });
    PopBT_Format->addSeparator();
    addItem(PopBT_Format, QStringLiteral("Center1"), QStringLiteral("&Center"), {}, tagItemHandler());
    // Not the same command as Paragraph1 above: this one runs NextLine1Click, that one
    // Paragraph1Click.
    addItem(PopBT_Format, QStringLiteral("NextLine1"), QStringLiteral("<P> Tag"), QKeySequence(Qt::CTRL | Qt::Key_Q),
            [this](QAction *) { m_tags->NextLine1Click(); });
    addItem(PopBT_Format, QStringLiteral("LineBreak"), QStringLiteral("&Line Break"), QKeySequence(Qt::CTRL | Qt::Key_L),
            [this](QAction *) { m_tags->LineBreakClick(); });
    addItem(PopBT_Format, QStringLiteral("HorizontalLine1"), QStringLiteral("&Horizontal Line"), QKeySequence(Qt::CTRL | Qt::Key_H),
            [this](QAction *) { m_tags->HorizontalLine1Click(); });
}

// None of these handlers looks at the item, so the captions are only for show. BT_GoBookMark and
// BT_BookMark differ by little in name but run different commands; the one below the separator
// defines a bookmark.
void TFM_MainForm::buildLinkPullDown()
{
    PopBT_Link = makePopup(this, "PopBT_Link");
    addItem(PopBT_Link, QStringLiteral("BT_GoBookMark"), QStringLiteral("&BookMark"), {},
            [this](QAction *) { m_links->BT_GoBookMarkClick(); });
    addItem(PopBT_Link, QStringLiteral("BT_URL"), QStringLiteral("&Remote Sites"), {},
            [this](QAction *) { m_links->BT_URLClick(); });
    addItem(PopBT_Link, QStringLiteral("LocalDocument1"), QStringLiteral("&File on Local Drive"), {},
            [this](QAction *) { m_links->LocalDocument1Click(); });
    PopBT_Link->addSeparator();
    addItem(PopBT_Link, QStringLiteral("BT_BookMark"), QStringLiteral("&Define BookMark"), {},
            [this](QAction *) { m_links->BT_BookMarkClick(); });
}

// Item names and method names do not match here: MNU_Picture runs MNU_SelImageClick, and
// TextandBackground1 runs BodyEditor1Click. The last two items belong to the colour commands, not
// to the image commands.
void TFM_MainForm::buildImagePullDown()
{
    PopBT_Image = makePopup(this, "PopBT_Image");
    addItem(PopBT_Image, QStringLiteral("MNU_Picture"), QStringLiteral("&Picture"), {},
            [this](QAction *) { m_images->MNU_SelImageClick(); });
    addItem(PopBT_Image, QStringLiteral("TextandBackground1"), QStringLiteral("&Text and Background"), {},
            [this](QAction *) { m_colourCommands->BodyEditor1Click(); });
    addItem(PopBT_Image, QStringLiteral("ColorCode1"), QStringLiteral("&Color Code"), {},
            [this](QAction *) { m_colourCommands->ColorCode1Click(); });
}

void TFM_MainForm::buildFormPullDown()
{
    PopBT_FORM = makePopup(this, "PopBT_FORM");
    addItem(PopBT_FORM, QStringLiteral("AddNewForm1"), QStringLiteral("&Add New Form"), {},
            [this](QAction *) { m_forms->AddNewForm1Click(); });
    addItem(PopBT_FORM, QStringLiteral("AddFormElement1"), QStringLiteral("Add Form &Element"), {},
            [this](QAction *) { m_forms->AddFormElement1Click(); });
}

// Builds the context menu's frame. Only the Edit submenu gets its items in this method; the
// Header, Font, Format, Link, Image and Form submenus are made empty and kept in members, so that
// they can be reached afterwards. Their place among the items is fixed by the order of the calls
// here.
void TFM_MainForm::buildEditorPopup()
{
    PopHTML = makePopup(this, "PopHTML");
    addItem(PopHTML, QStringLiteral("PreviewPage1"), QStringLiteral("&Preview Page"), {},
            [this](QAction *) { m_preview->ToggleClick(); });
    QMenu *edit = PopHTML->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("PopHTML_Edit"));
    // These three show no shortcut because the Edit menu's items already hold Ctrl+X, Ctrl+C and
    // Ctrl+V. In Qt a key held by two active items is ambiguous and triggers neither. Their object
    // names differ from the Edit menu's too, so a search by name finds one item.
    addItem(edit, QStringLiteral("PopCut"), QStringLiteral("&Cut"), {}, [this](QAction *) { m_edit->MNU_CutClick(); });
    addItem(edit, QStringLiteral("PopCopy"), QStringLiteral("Co&py"), {}, [this](QAction *) { copyFromActiveControl(); });
    addItem(edit, QStringLiteral("PopPaste"), QStringLiteral("&Paste"), {}, [this](QAction *) { m_edit->MNU_PasteClick(); });
    RemoveTag1 = addItem(PopHTML, QStringLiteral("RemoveTag1"), QStringLiteral("&Remove Tag"), {},
                         [this](QAction *) { m_tagAware->RemoveTag1Click(); });
    PopHTML->addSeparator();
    PopHTML_Header = PopHTML->addMenu(QStringLiteral("&Header"));
    addItem(PopHTML, QStringLiteral("UserTags1"), QStringLiteral("&User Tags"), {},
            [this](QAction *) { m_userTags->BT_UserTagClick(); });
    PopHTML_Font = PopHTML->addMenu(QStringLiteral("Fo&nt"));
    PopHTML_Format = PopHTML->addMenu(QStringLiteral("For&mat"));
    PopHTML_Link = PopHTML->addMenu(QStringLiteral("&Link"));
    PopHTML_Image = PopHTML->addMenu(QStringLiteral("&Image"));
    PopHTML->addSeparator();
    MNU_Table = addItem(PopHTML, QStringLiteral("MNU_Table"), QStringLiteral("&Table"), {},
                        [this](QAction *) { m_table->BT_TableClick(); });
    MNU_FORM = PopHTML->addMenu(QStringLiteral("Fo&rm"));
    // QMenu::addMenu sets only the caption, so each submenu is given its object name by hand.
    PopHTML_Header->setObjectName(QStringLiteral("PopHTML_Header"));
    PopHTML_Font->setObjectName(QStringLiteral("PopHTML_Font"));
    PopHTML_Format->setObjectName(QStringLiteral("PopHTML_Format"));
    PopHTML_Link->setObjectName(QStringLiteral("PopHTML_Link"));
    PopHTML_Image->setObjectName(QStringLiteral("PopHTML_Image"));
    MNU_FORM->setObjectName(QStringLiteral("MNU_FORM"));
}

} // namespace kivo
