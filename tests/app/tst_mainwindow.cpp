/*
 * Checks the main window as a user meets it: its state after construction, the menus, shortcuts
 * and hints, and then commands run through real clicks, keys and triggered actions against the
 * text control. A window is built anew for each test function and data row, without a settings
 * file, so the defaults hold at the start. Tests that need focus, visible menus or the copied
 * context submenus call showWindow first; the others work on a window that was never shown.
 * Questions to the user are answered from queues in the prompts object, which must be filled
 * before the command runs. A second, smaller class checks the About window, and main runs both
 * under one QApplication.
 */
#include "Dlgrepl.h"
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Splash.h"
#include "TagAwareCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <memory>

using namespace kivo;

namespace {

// Writes a separator as "-", so that one list comparison covers the captions, their order and the
// places of the separators.
QStringList captionsOf(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// Looks for the exact title including its "&", so a moved access key counts as a missing menu and
// gives null.
QMenu *topMenu(TFM_MainForm &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions())
        if (action->text() == title)
            return action->menu();
    return nullptr;
}

} // namespace

// Holds the window, the scripted prompts and a count of About calls that the tests share. The
// members before window are destroyed after it, so the handler and the prompts remain usable until
// the window is gone.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;
    int aboutCalls = 0;

    // Waits for two things: the window being active, which focus and key events depend on, and the
    // startup work that follows activation. StartupDone is still false right after construction,
    // as formCreateState checks.
    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
    }

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }

    void init()
    {
        // Reset before the window is built, because the constructor itself calls showAbout once.
        aboutCalls = 0;
        // The directory is shared by the whole class. Without this, an option saved by one test,
        // such as word wrap, could change the defaults another test expects.
        QFile::remove(home.filePath(QStringLiteral("KIVO.INI")));
        TFM_MainForm::Options options;
        options.showAbout = [this](QWidget *) { ++aboutCalls; };
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        // The window goes first, so that a message raised while it is destroyed is still seen by
        // the check of the prompts.
        window.reset();
        prompts.verifyNoUnexpectedMessages();
        // With the main window gone, a visible top-level widget is a dialog or menu left open.
        // Checking here puts the failure on the test that left it and not on a later one.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
    }

    void formCreateState()
    {
        // The default options show the About window during construction, before the main window
        // itself is shown.
        QCOMPARE(aboutCalls, 1);
        QCOMPARE(window->shownTitle(), QStringLiteral("KivoPro32"));
        QCOMPARE(window->BaseTitle(), QStringLiteral("KivoPro32"));
        QCOMPARE(window->SettingsFile(), home.path() + QStringLiteral("/KIVO.INI"));
        QCOMPARE(window->statusText(), QStringLiteral(" "));
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
        // The 11 entries are the File menu's own items as listed in menuBarItems_data, the
        // separator included. With no settings file there are no recent files behind them yet.
        QCOMPARE(window->fileCommands().recentFiles().FileMenuBaseCount(), 11);
        QVERIFY(!window->StartupDone());
        QCOMPARE(window->TabSet1->tabText(0), QStringLiteral("HTML Document"));
        QCOMPARE(window->TabSet1->tabText(1), QStringLiteral("Preview Screen"));
        // Tabs and pages are checked apart: the source page must be in front at the start, with
        // the editing tools above it, though the preview tab exists already.
        QCOMPARE(window->NB_MainWindow->currentWidget()->objectName(), QStringLiteral("HTML_CODE"));
        QCOMPARE(window->NB_Tools->currentWidget()->objectName(), QStringLiteral("Edit"));
    }

    void menuBarItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // Captions are compared with their "&" marks and dots, so changing an access key, an
        // item's place or a separator in the program means changing the row here as well.
        QTest::newRow("File") << QStringLiteral("&File")
                              << QStringList{"&New", "&Open", "New &Kivo Window", "&Close", "&Insert File",
                                             "&Print", "&Save", "Save &As", "&Export without tags", "-", "E&xit"};
        QTest::newRow("Edit") << QStringLiteral("&Edit")
                              << QStringList{"&Undo Typing", "&Jump to line", "Go to &Matching Tag", "-", "Cu&t", "&Copy", "&Paste",
                                             "&Select All", "Sa&ve Selection", "-", "Format Selection",
                                             "User Tags", "Toggle Document/Preview"};
        QTest::newRow("Search") << QStringLiteral("&Search")
                                << QStringList{"&Find", "Find &Next", "&Replace", "Find in F&older...", "-", "Check &Page"};
        QTest::newRow("Options") << QStringLiteral("&Options")
                                 << QStringList{"Set &Directory Bar", "&Editor Font",
                                                "&Viewer Font (&Proportional)", "Viewer Font (&Fixed)",
                                                "&Word Wrap", "&Auto Line Break", "Syntax &Colouring",
                                                "Close &Tags as Typed", "Show &Matching Tag", "Tag and Attribute &Hints",
                                                "&Line Numbers", "Preview Beside the Te&xt", "Chec&k Spelling",
                                                "Spelling Lan&guage...", "&Show Images in Preview",
                                                "Show Directory Bar", "Set Web &Browser", "-",
                                                "Auto save options at exit", "Save Settings"};
        QTest::newRow("Help") << QStringLiteral("Hel&p") << QStringList{"&About KivoPro"};
    }
    void menuBarItems()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QMenu *found = topMenu(*window, menu);
        QVERIFY(found);
        QCOMPARE(captionsOf(found), items);
    }

    void menuShortcuts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("New") << "MNU_New" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Open") << "MNU_Open" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Save") << "MNU_Save" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Undo Typing") << "Undo1" << QKeySequence(Qt::ALT | Qt::Key_Backspace);
        QTest::newRow("Jump to line") << "MNU_JumpLine" << QKeySequence(Qt::CTRL | Qt::Key_J);
        QTest::newRow("Go to Matching Tag") << "MNU_GoToMatchingTag" << QKeySequence(Qt::CTRL | Qt::Key_E);
        QTest::newRow("Cut") << "MNU_Cut" << QKeySequence(Qt::CTRL | Qt::Key_X);
        QTest::newRow("Copy") << "MNU_Copy" << QKeySequence(Qt::CTRL | Qt::Key_C);
        QTest::newRow("Paste") << "MNU_Paste" << QKeySequence(Qt::CTRL | Qt::Key_V);
        // Select All is not on Ctrl+A as users may expect, because that key wraps the selection in
        // an Address element.
        QTest::newRow("Select All on the slash key") << "SelectAll1" << QKeySequence(Qt::CTRL | Qt::Key_Slash);
        QTest::newRow("Format Selection") << "MNU_FmtLine" << QKeySequence(Qt::CTRL | Qt::Key_M);
        QTest::newRow("User Tags") << "MNU_UsrTag" << QKeySequence(Qt::CTRL | Qt::Key_G);
        QTest::newRow("Toggle") << "MNU_Toggle" << QKeySequence(Qt::CTRL | Qt::Key_T);
        QTest::newRow("Find") << "MNU_Find" << QKeySequence(Qt::CTRL | Qt::Key_F);
        QTest::newRow("Find Next") << "MNU_FindNext" << QKeySequence(Qt::Key_F3);
        QTest::newRow("Replace") << "MNU_Replace" << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("Find in Folder") << "MNU_FindInFolder" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
        QTest::newRow("Check Page") << "Check_Page" << QKeySequence(Qt::Key_F7);
        QTest::newRow("Address") << "Address1" << QKeySequence(Qt::CTRL | Qt::Key_A);
        QTest::newRow("Horizontal Line") << "HorizontalLine1" << QKeySequence(Qt::CTRL | Qt::Key_H);
    }
    void menuShortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, shortcut);
        QAction *action = window->menuAction(item);
        QVERIFY2(action, qPrintable(item));
        QCOMPARE(action->shortcut(), shortcut);
        // No other item of the window answers the same key.
        for (const QAction *other : window->findChildren<QAction *>())
            QVERIFY2(other == action || other->shortcut() != shortcut, qPrintable(other->objectName()));
    }

    void pullDownMenus_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Header") << "BT_Header"
                                << QStringList{"&Done", "-", "H&1", "H&2", "H&3", "H&4", "H&5", "H&6", "&Address"};
        QTest::newRow("Font") << "BT_Font"
                              << QStringList{"&Done", "-", "&Bold", "&Italic", "&UnderLine", "BI&G", "S&mall",
                                             "Bli&nking", "&Strong", "&Emphasis", "-", "U&PPER CASE",
                                             "&lower case", "-", "&Color"};
        QTest::newRow("Format") << "BT_Format"
                                << QStringList{"&Done", "-", "&Ordered List", "&Un-Ordered List",
                                               "&Preformatted Text", "P&aragraph", "-", "&Center", "<P> Tag",
                                               "&Line Break", "&Horizontal Line"};
        QTest::newRow("Link") << "BT_Link"
                              << QStringList{"&Done", "-", "&BookMark", "&Remote Sites", "&File on Local Drive",
                                             "-", "&Define BookMark"};
        QTest::newRow("Image") << "BT_Image"
                               << QStringList{"&Done", "-", "&Picture", "&Text and Background", "&Color Code"};
        QTest::newRow("Form") << "BT_FORM" << QStringList{"&Done", "-", "&Add New Form", "Add Form &Element"};
    }
    void pullDownMenus()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, items);
        showWindow();
        auto *tool = window->findChild<QToolButton *>(button);
        QVERIFY(tool);
        // A button and its menu are tied by name: "BT_Font" opens "PopBT_Font". A new row works
        // only if the window keeps to this naming.
        auto *menu = window->findChild<QMenu *>(QStringLiteral("Pop") + button);
        QVERIFY(menu);
        QCOMPARE(captionsOf(menu), items);

        // A known text, so that the comparison at the end shows that "&Done" closes the menu and
        // does nothing else.
        window->textControl().setText(QStringLiteral("unchanged"));
        tool->click();
        QTRY_VERIFY(menu->isVisible());
        // The menu's top left corner must lie on the button's bottom left corner, in screen
        // coordinates.
        QCOMPARE(menu->pos(), tool->mapToGlobal(QPoint(0, tool->height())));
        QAction *done = menu->actions().constFirst();
        QCOMPARE(done->text(), QStringLiteral("&Done"));
        // Clicks where the item is drawn and does not trigger the action, since closing the menu
        // is the menu's own answer to a click. The item's geometry is read only after the menu is
        // visible.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(done).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(window->textControl().text(), QStringLiteral("unchanged"));
    }

    void contextMenuHoldsCopiesAfterActivation()
    {
        // The submenus are filled on activation, so before the window is shown they must still be
        // empty.
        QVERIFY(window->PopHTML_Header->actions().isEmpty());
        showWindow();
        QCOMPARE(captionsOf(window->PopHTML),
                 (QStringList{"&Done", "-", "&Preview Page", "&Edit", "&Remove Tag", "-", "&Header",
                              "&User Tags", "Fo&nt", "For&mat", "&Link", "&Image", "-", "&Table", "Fo&rm"}));
        // Each pair holds a button's menu and the submenu copied from it. The form submenu is the
        // one called MNU_FORM, the other copies have names starting with PopHTML_.
        const std::pair<QMenu *, QMenu *> pairs[] = {
            {window->PopBT_Header, window->PopHTML_Header}, {window->PopBT_Font, window->PopHTML_Font},
            {window->PopBT_Format, window->PopHTML_Format}, {window->PopBT_Link, window->PopHTML_Link},
            {window->PopBT_Image, window->PopHTML_Image}, {window->PopBT_FORM, window->MNU_FORM}};
        for (const auto &[source, copy] : pairs)
            QCOMPARE(captionsOf(copy), captionsOf(source));
        // A second activation copies nothing more.
        window->FormActivate();
        QCOMPARE(captionsOf(window->PopHTML_Header), captionsOf(window->PopBT_Header));
    }

    void copiedItemRunsTheSameHandler()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("x"));
        text.selectAll();
        // Index 3 counts the whole menu: "&Done" is 0, the separator 1, "H&1" 2 and "H&2" 3.
        // Adding an item at the top shifts this.
        window->PopHTML_Header->actions().at(3)->trigger();   // the copy of "H&2"
        QCOMPARE(text.text(), QStringLiteral("<H2>x</H2>"));
    }

    void shortcutsActInTheTextControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+A wraps in Address") << int(Qt::Key_A) << QStringLiteral("<Address>word</Address>");
        QTest::newRow("Ctrl+B bold") << int(Qt::Key_B) << QStringLiteral("<B>word</B>");
        QTest::newRow("Ctrl+I italic") << int(Qt::Key_I) << QStringLiteral("<I>word</I>");
        QTest::newRow("Ctrl+U underline") << int(Qt::Key_U) << QStringLiteral("<U>word</U>");
        QTest::newRow("Ctrl+P paragraph") << int(Qt::Key_P) << QStringLiteral("<P>word</P>");
        // The last three rows put a single mark in front of the selected word and leave the word
        // in place, unlike the rows above, which put a pair of tags around it.
        QTest::newRow("Ctrl+Q paragraph mark") << int(Qt::Key_Q) << QStringLiteral("<P>word");
        QTest::newRow("Ctrl+L line break") << int(Qt::Key_L) << QStringLiteral("<BR>word");
        QTest::newRow("Ctrl+H horizontal line") << int(Qt::Key_H) << QStringLiteral("<HR>word");
    }
    void shortcutsActInTheTextControl()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("word"));
        text.selectAll();
        // The keys act only while the text control has the focus, so the test waits for the focus
        // before it sends one. A key sent too early would leave the text as it was.
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(text.text(), expected);
    }

    void shortcutsDoNothingWithoutTheTextControlFocused()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("word"));
        text.selectAll();
        // A tool button takes the focus while the text stays selected. The same keys that wrap
        // "word" in the test above must now change nothing, which shows that the focus decides and
        // not the selection.
        window->BT_KivoLink->setFocus();
        QTRY_VERIFY(window->BT_KivoLink->hasFocus());
        QTest::keyClick(window->BT_KivoLink, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(window->BT_KivoLink, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(text.text(), QStringLiteral("word"));
    }

    void autoLineBreakFromTheMenu()
    {
        showWindow();
        QAction *option = window->menuAction(QStringLiteral("MNU_AutoBR"));
        // The option is off when there are no settings, so one trigger must turn it on.
        QVERIFY(!option->isChecked());
        option->trigger();
        QVERIFY(option->isChecked());
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("line"));
        text.setCaret(4);
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_Return);
        // Return at position 4, the end of "line", puts in the tag first and then the line break.
        QCOMPARE(text.text(), QStringLiteral("line<BR>\r\n"));
    }

    void wordWrapToggles()
    {
        // Wrapping is on by default. The scroll bar has to change together with it: wrapped lines
        // never reach past the edge, while unwrapped ones need a horizontal bar when they are too
        // long.
        QVERIFY(window->wordWrap());
        QCOMPARE(window->HTML_WINDOW->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(window->HTML_WINDOW->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        window->menuAction(QStringLiteral("MNU_WordWrap"))->trigger();
        QVERIFY(!window->wordWrap());
        QVERIFY(!window->menuAction(QStringLiteral("MNU_WordWrap"))->isChecked());
        QCOMPARE(window->HTML_WINDOW->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(window->HTML_WINDOW->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    void toolButtonHints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hint");
        QTest::newRow("BT_NEW") << "BT_NEW" << "Start a new HTML file";
        QTest::newRow("BT_LOADHTML") << "BT_LOADHTML" << "Load HTML File";
        QTest::newRow("BT_Toggle") << "BT_Toggle" << "Toggle Document/Preview";
        QTest::newRow("BT_Copy") << "BT_Copy" << "Copy text to clipboard";
        QTest::newRow("BT_Paste") << "BT_Paste" << "Paste text from clipboard";
        QTest::newRow("BT_InsertFile") << "BT_InsertFile" << "Insert Document";
        QTest::newRow("BT_Save") << "BT_Save" << "Save HTML File";
        QTest::newRow("BT_Print") << "BT_Print" << "Print HTML Code";
        QTest::newRow("BT_CUT") << "BT_CUT" << "Cut text to clipboard";
        QTest::newRow("BT_SaveBlock") << "BT_SaveBlock" << "Save selected text";
        QTest::newRow("BT_Header") << "BT_Header" << "H1..H6";
        QTest::newRow("BT_Font") << "BT_Font" << "Set Font's Attribute";
        QTest::newRow("BT_Format") << "BT_Format" << "Lists, Horizontal lines, Preformatted Text";
        QTest::newRow("BT_Link") << "BT_Link" << "Link to Bookmarks or a URL";
        QTest::newRow("BT_Image") << "BT_Image" << "Insert a Gif, Jpg, BMP as a picture / background";
        QTest::newRow("BT_Table") << "BT_Table" << "Insert a table";
        QTest::newRow("BT_FORM") << "BT_FORM" << "Insert a form / form element";
        QTest::newRow("BT_UserTag") << "BT_UserTag" << "Define / Insert a user tag";
        QTest::newRow("BT_Preview") << "BT_Preview" << "Launch Web-Browser";
        QTest::newRow("BT_EXIT") << "BT_EXIT" << "Exit Kivo";
        QTest::newRow("BT_PullDownAppList") << "BT_PullDownAppList" << "Application Launch Bar";
        QTest::newRow("BT_CfgDirBtn") << "BT_CfgDirBtn" << "Config Directory Bar";
        QTest::newRow("BT_Clock") << "BT_Clock" << "TimeStamp";
        QTest::newRow("BT_KivoLink") << "BT_KivoLink" << "Link to Kivo HomePage";
    }
    void toolButtonHints()
    {
        QFETCH(QString, button);
        QFETCH(QString, hint);
        auto *tool = window->findChild<QToolButton *>(button);
        QVERIFY2(tool, qPrintable(button));
        // The hint is compared in full. For BT_Clock this is the text before the pointer has been
        // over the button, as the window is not shown here.
        QCOMPARE(tool->toolTip(), hint);
    }

    void editPageCaptions()
    {
        QCOMPARE(window->BT_Header->text(), QStringLiteral("&Header"));
        // The blanks behind some captions are part of the text and are compared too.
        QCOMPARE(window->BT_Font->text(), QStringLiteral("Fo&nt     "));
        QCOMPARE(window->BT_Link->text(), QStringLiteral("&Link      "));
        QCOMPARE(window->BT_UserTag->text(), QStringLiteral("&User Tags"));
        QCOMPARE(window->BT_EXIT->text(), QStringLiteral("Exit"));
        QCOMPARE(window->BT_KivoLink->text(), QStringLiteral("Kivo!"));
    }

    void clockHintFollowsThePointer()
    {
        showWindow();
        // The hint is replaced as the pointer comes onto the button, so the test waits until the
        // fixed text is gone. It then looks only for today's date in the system's short form and
        // leaves the rest of the hint open.
        QTest::mouseMove(window->BT_Clock);
        QTRY_VERIFY(window->BT_Clock->toolTip() != QStringLiteral("TimeStamp"));
        QVERIFY(window->BT_Clock->toolTip().contains(
            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)));
    }

    void aboutFromTheHelpMenu()
    {
        window->menuAction(QStringLiteral("AboutKivo1"))->trigger();
        // One call came from construction in init and one from the menu item.
        QCOMPARE(aboutCalls, 2);
    }

    // The program started for a further file of a command line shows no About
    // window of its own at start; its Help menu still shows one.
    void startWithoutAboutWindowKeepsTheHelpItem()
    {
        // The window from init has already called the handler once. It is dropped and the count
        // set back, so that the 0 below speaks for the new window alone.
        window.reset();
        aboutCalls = 0;
        TFM_MainForm::Options options;
        options.showAbout = [this](QWidget *) { ++aboutCalls; };
        options.aboutAtStart = false;
        window = std::make_unique<TFM_MainForm>(prompts, options);
        QCOMPARE(aboutCalls, 0);
        window->menuAction(QStringLiteral("AboutKivo1"))->trigger();
        QCOMPARE(aboutCalls, 1);
    }

    // The variable that tells a program it was started for a further file
    // is read once and taken away, so that its own new windows show theirs.
    void aboutAtStartIsTakenFromTheEnvironmentOnce()
    {
        // Without the variable the answer is true. Set to "1" it gives false once and is removed,
        // so the third call gives true again and child processes no longer inherit it.
        QVERIFY(takeAboutAtStart());
        qputenv(AboutShownVariable, "1");
        QVERIFY(!takeAboutAtStart());
        QVERIFY(!qEnvironmentVariableIsSet(AboutShownVariable));
        QVERIFY(takeAboutAtStart());
    }

    void exitClosesTheWindow()
    {
        showWindow();
        window->BT_EXIT->click();
        QTRY_VERIFY(!window->isVisible());
    }

    void removeTagFromTheContextMenu()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("x <B>bold</B> y"));
        // The element starts at position 2 and is 3 + 4 + 4 = 11 characters long, so exactly
        // "<B>bold</B>" is selected.
        text.select(2, 11);
        // popup returns at once, so the test can look at the open menu and click in it; exec would
        // hold the test until the menu closed.
        window->PopHTML->popup(window->HTML_WINDOW->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(window->PopHTML->isVisible());
        QAction *remove = window->menuAction(QStringLiteral("RemoveTag1"));
        // The caption is "&Remove Tag" until the menu opens and then names the tag found in the
        // selection, so it is read only after the menu is visible.
        QCOMPARE(remove->text(), QStringLiteral("Remo&ve <B>..</B>"));
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(window->PopHTML, Qt::LeftButton, {},
                          window->PopHTML->actionGeometry(remove).center());
        QTRY_COMPARE(text.text(), QStringLiteral("x bold y"));
        QVERIFY(window->fileCommands().UnsavedChanges());
    }

    void caseChangeFromTheContextMenuCopy()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("<a href=\"x.htm\">"));
        text.selectAll();
        // Looks the copy up by its caption, because menuAction leads to an item by name and this
        // test is about the one in the context menu.
        QAction *upper = nullptr;
        for (QAction *item : window->PopHTML_Font->actions())
            if (item->text() == QStringLiteral("U&PPER CASE"))
                upper = item;
        QVERIFY(upper);
        upper->trigger();
        // The change covers the whole selection, the quoted value "x.htm" as well as the tag and
        // attribute names.
        QCOMPARE(text.text(), QStringLiteral("<A HREF=\"X.HTM\">"));
    }

    void jumpToLineFromTheEditMenu()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("a\r\nb\r\nc"));
        prompts.inputAnswers.enqueue(QStringLiteral("3"));
        window->menuAction(QStringLiteral("MNU_JumpLine"))->trigger();
        QCOMPARE(text.SelectionStart(), 6);
        QCOMPARE(prompts.inputs.last().caption, QStringLiteral("Jump to Line"));
    }

    void statusTextAfterAClick()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("one\r\ntwo\r\n"));
        QTest::mouseClick(window->HTML_WINDOW->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        // The text ends with a line break, and the empty line behind it counts, which makes 3
        // lines. The trailing blanks belong to the status text.
        QCOMPARE(window->statusText(), QStringLiteral("Line 1/3   "));
    }

    // A command that puts text in moves the caret without a key or a click:
    // the line position follows it all the same.
    void statusTextFollowsTheCaretAfterAnInsertion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("status");
        // The three new lines go in before "two": one, a, b, c, two and the empty last line make
        // 6, and the caret ends up on "two", the fifth.
        QTest::newRow("Insert File: three lines before the second") << "MNU_Insert" << "Line 5/6   ";
        QTest::newRow("Kivo! link on the second line") << "" << "Line 2/3   ";
    }
    void statusTextFollowsTheCaretAfterAnInsertion()
    {
        QFETCH(QString, item);
        QFETCH(QString, status);
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("one\r\ntwo\r\n"));
        QTest::mouseClick(window->HTML_WINDOW->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(window->statusText(), QStringLiteral("Line 1/3   "));
        text.setCaret(text.lineIndex(1));   // to the start of "two"
        if (item.isEmpty()) {
            window->BT_KivoLink->click();
        } else {
            const QString lines = home.filePath(QStringLiteral("three.txt"));
            QFile file(lines);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a\r\nb\r\nc\r\n");
            file.close();
            // Queued before the trigger, because Insert File asks for the name while the command
            // runs.
            prompts.openAnswers.enqueue(lines);
            window->menuAction(item)->trigger();
        }
        QCOMPARE(window->statusText(), status);
    }

    // The desktop marks the title of a window whose text is unsaved: the
    // caption keeps its text, with "*" behind it until the text is saved.
    void titleMarksUnsavedText_data()
    {
        QTest::addColumn<bool>("titled");
        // This row runs first and saves to a name that does not exist yet. The second row writes
        // the same file anew before it opens it.
        QTest::newRow("untitled document") << false;
        QTest::newRow("opened file") << true;
    }
    void titleMarksUnsavedText()
    {
        QFETCH(bool, titled);
        showWindow();
        const QString page = home.filePath(QStringLiteral("titled.htm"));
        QString caption = QStringLiteral("KivoPro32");
        if (titled) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<P>x</P>\r\n");
            file.close();
            QCOMPARE(window->fileCommands().OpenDocument(page), FileCommands::OpenResult::Opened);
            caption += QStringLiteral(" - ") + page;
        }
        // The window handle has the title as passed to the platform, while windowTitle keeps the
        // "[*]" placeholder that Qt turns into a star or nothing. The handle exists only once the
        // window has been created, hence showWindow at the start.
        QCOMPARE(window->windowHandle()->title(), caption);
        QVERIFY(!window->isWindowModified());

        window->HTML_WINDOW->setFocus();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("y"));
        QVERIFY(window->isWindowModified());
        QCOMPARE(window->windowHandle()->title(), caption + QLatin1Char('*'));
        QCOMPARE(window->windowTitle(), caption + QStringLiteral("[*]"));

        // Only the untitled text needs a name for saving. An answer queued for the opened file
        // would be left over.
        if (!titled)
            prompts.saveAnswers.enqueue(page);
        window->BT_Save->click();
        QVERIFY(!window->isWindowModified());
        // Both rows end with the same title, since the first save also gives the untitled document
        // its name.
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("KivoPro32 - ") + page);
    }

    // Object names as the commands' captions give them.
    void menusFoundByTheirNames()
    {
        QAction *textAndBackground = window->menuAction(QStringLiteral("TextandBackground1"));
        QVERIFY(textAndBackground);
        QCOMPARE(textAndBackground->text(), QStringLiteral("&Text and Background"));
        QVERIFY(window->PopBT_Image->actions().contains(textAndBackground));
        auto *form = window->findChild<QMenu *>(QStringLiteral("MNU_FORM"));
        QVERIFY(form);
        QCOMPARE(form, window->MNU_FORM);
        QCOMPARE(form->title(), QStringLiteral("Fo&rm"));
        // A submenu stands in its parent as its menuAction, so that is what the context menu must
        // contain.
        QVERIFY(window->PopHTML->actions().contains(form->menuAction()));
        // Names that must not exist, so that a lookup by either one gives null and not a second
        // object.
        QVERIFY(!window->menuAction(QStringLiteral("BodyEditor1")));
        QVERIFY(!window->findChild<QMenu *>(QStringLiteral("PopHTML_Form")));
    }

    void findNextFromTheSearchMenuAndF3()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("one word\r\ntwo word"));
        text.setCaret(0);
        // The dialog is not opened: Find Next takes its search text straight from the dialog's
        // input field.
        window->replaceDialog().CB_Find->setEditText(QStringLiteral("word"));
        window->menuAction(QStringLiteral("MNU_FindNext"))->trigger();
        QCOMPARE(text.SelectionStart(), 4);
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F3);
        // The first line takes 8 characters and 2 for its break, and "two " 4 more, so the second
        // hit begins at 14. The search goes on behind the first hit and does not find it again.
        QCOMPARE(text.SelectionStart(), 14);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F3);
        // Behind the last hit the search stops with a message and does not start over from the
        // top.
        QCOMPARE(prompts.messageTexts().last(), QStringLiteral("Search String \"word\" not found"));
    }

    // "&Find" searches the control that has the main window's focus as the
    // command starts: the shown page when the viewer has it (the dialog then
    // hides "Search From &Begining"), else the source. "Find &Next" goes on
    // in the same place.
    void findSearchesTheFocusedControl_data()
    {
        QTest::addColumn<bool>("previewFocused");
        QTest::newRow("viewer focused: the page") << true;
        QTest::newRow("text control focused: the source") << false;
    }
    void findSearchesTheFocusedControl()
    {
        QFETCH(bool, previewFocused);
        showWindow();
        // The prompts are shared by the class, so messages of earlier tests are dropped before the
        // comparisons with an empty list below.
        prompts.clearMessages();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("<P>alpha gamma beta gamma</P>"));
        text.setCaret(0);
        QWidget *target = window->HTML_WINDOW;
        if (previewFocused) {
            window->TabSet1->setCurrentIndex(1);
            // Until the page has loaded, it holds no text to find.
            QTRY_VERIFY(!window->ViewPage->isLoading());
            target = window->ViewPage;
        }
        target->setFocus();
        // The viewer may hand the focus to a widget inside it, so a child of the target counts as
        // well.
        QTRY_VERIFY(QApplication::focusWidget()
                    && (QApplication::focusWidget() == target
                        || target->isAncestorOf(QApplication::focusWidget())));
        // Starts with the opposite of what is expected, so the later comparison fails if the
        // dialog never came up.
        bool fromTopShown = previewFocused;
        const test::ModalDialogDriver<TFM_Replace> finder(
            [&](TFM_Replace &dialog) {
                fromTopShown = dialog.CHK_FromTop->isVisible();
                dialog.CB_Find->setEditText(QStringLiteral("gamma"));
                dialog.CHK_FromTop->setChecked(true);
                QTest::mouseClick(dialog.BT_OK, Qt::LeftButton);
            },
            {.ready = test::DialogDriving::Ready::Active});

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);

        QVERIFY(finder.seen());
        QCOMPARE(fromTopShown, !previewFocused);
        QCOMPARE(prompts.messageTexts(), QStringList());
        // Gives the selected text and the offset of its start within its text node, or an empty
        // string when nothing is selected.
        const QString pageSelection = QStringLiteral(
            "(function () { var s = window.getSelection();"
            " return s.rangeCount ? s.toString() + '@' + s.getRangeAt(0).startOffset : ''; })()");
        if (previewFocused) {
            // The page's text has no tags: "alpha " takes 6 characters, so the hit is at 6. In the
            // source "<P>" adds 3, which gives 9. The empty selection in the source shows that the
            // page search did not touch it.
            QCOMPARE(window->ViewPage->evaluateScript(pageSelection).toString(), QStringLiteral("gamma@6"));
            QCOMPARE(text.SelectionLength(), 0);
        } else {
            QCOMPARE(text.SelectionStart(), 9);
            QCOMPARE(text.SelectionLength(), 5);
        }
        // Without a window manager nothing gives the activation back when
        // the dialog closes.
        window->activateWindow();
        QTRY_VERIFY(QApplication::focusWidget());
        // F3 must go on from the first hit in the same place. Both hits are 11 characters apart: 6
        // and 17 in the page, 9 and 20 in the source.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        if (previewFocused)
            QCOMPARE(window->ViewPage->evaluateScript(pageSelection).toString(), QStringLiteral("gamma@17"));
        else
            QCOMPARE(text.SelectionStart(), 20);
        QCOMPARE(prompts.messageTexts(), QStringList());
    }

    void defineBookmarkFromTheLinkMenu()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("Top of page"));
        text.select(0, 3);
        // The selected "Top" becomes the content of the anchor, while the queued answer "top"
        // becomes its name. The two are kept different in case to tell them apart.
        prompts.inputAnswers.enqueue(QStringLiteral("top"));
        window->menuAction(QStringLiteral("BT_BookMark"))->trigger();
        QCOMPARE(text.text(), QStringLiteral("<A NAME=\"top\">Top</A> of page"));
        QCOMPARE(prompts.inputs.last().caption, QStringLiteral("Set BookMark"));
    }

    // The generators' commands are all usable from the menus.
    void generatorCommandsAreEnabled_data()
    {
        QTest::addColumn<QString>("item");
        // One list gives both the row's label and the item's name, so a failure shows at once
        // which command is missing or disabled.
        for (const char *name : {"MNU_Table", "MNU_Picture", "TextandBackground1", "ColorCode1", "MNU_FontColor",
                                 "MNU_UsrTag", "UserTags1", "AddNewForm1", "AddFormElement1", "MNU_SetDir"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void generatorCommandsAreEnabled()
    {
        QFETCH(QString, item);
        QAction *action = window->menuAction(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
    }
};

// The About window itself: each one shows the version suffix exactly once.
class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void suffixOnceInEveryWindow()
    {
        // Two rounds, because a suffix added to a text that outlives the window would appear twice
        // in the second one.
        for (int round = 0; round < 2; ++round) {
            QString shown;
            bool okVisible = false;
            // The values are copied out while the dialog is open, since it is not available once
            // ShowAbout has returned. They start as empty and false, so the checks also fail if no
            // dialog appeared.
            const test::ModalDialogDriver<TFM_Splash> closer([&](TFM_Splash &about) {
                shown = about.Version->text();
                okVisible = about.BT_OK->isVisible();
                about.BT_OK->click();
            });
            ShowAbout(nullptr);
            QCOMPARE(shown, QStringLiteral("Version 2.30 /32"));
            QVERIFY(okVisible);
        }
    }

    void okButtonHiddenInTheDesign()
    {
        // Built directly and not through ShowAbout, so it has neither the suffix nor the visible
        // button that the test above finds.
        TFM_Splash about;
        // isHidden tells whether the button itself was hidden. isVisible would be false here in
        // either case, because its window is not shown.
        QVERIFY(about.BT_OK->isHidden());
        QCOMPARE(about.Version->text(), QStringLiteral("Version 2.30"));
        QCOMPARE(about.size(), QSize(350, 285));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestMainWindow mainWindow;
    TestAboutWindow about;
    // A single "|" runs both classes even if one fails, and the result is zero only when both
    // succeed. QTEST_MAIN is not used because it takes one class.
    return QTest::qExec(&mainWindow, argc, argv) | QTest::qExec(&about, argc, argv);
}

#include "tst_mainwindow.moc"
