/*
 * Runs the user tag list over a shown main window and checks the tags it puts into the text, the
 * caret it leaves and the file it saves. A test prepares the text and selection, sets up a driver
 * with the steps to take in the modal dialog, and then starts the command; the driver has to exist
 * first, because the starting call returns after the dialog is closed. The tests share one home
 * folder, so init() deletes the settings and tag files there before it builds the next window.
 * Showing that window is left to showWindow(), which a test calls once its files are ready.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"
#include "TestFiles.h"
#include "TextControl.h"
#include "Usrtag32.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kivo;

namespace {

// Types a row's cells as the user does: the first key opens the first cell's
// editor, Tab goes on to the next cell's editor (its text selected, so
// typing replaces it), and Enter ends the last edit.
void typeRow(StringGrid &grid, int row, const QStringList &texts)
{
    // The list must not be empty, since first() is read below. Fewer texts than columns are fine:
    // Enter follows the last one given, and the cells after it stay as they were.
    grid.setRow(row);
    grid.setCol(0);
    // This key goes to the grid and opens the editor with that character in it, so the loop types
    // just the rest: of "<EM>" the grid gets "<" and the editor "EM>".
    QTest::keyClicks(&grid, texts.first().left(1));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Looked up afresh for each cell, as Tab has moved on to another editor.
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, i == 0 ? texts.at(i).mid(1) : texts.at(i));
        QTest::keyClick(editor, i + 1 < texts.size() ? Qt::Key_Tab : Qt::Key_Return);
    }
    QTRY_VERIFY(!grid.isEditing());
}

} // namespace

// The user tag command of the main window, from its three starting points
// to the tags in the document.
class TestUserTagCommand : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    QString tagFile() const { return home.filePath(QStringLiteral("usertags.lst")); }
    TextControl &text() const { return window->textControl(); }

    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
    }

    // Any text but the two named ones means Ctrl+G. That key goes to the widget with the focus, so
    // the editor must have been given the focus before.
    void runCommand(const QString &how)
    {
        if (how == QLatin1String("tool button"))
            window->BT_UserTag->click();
        else if (how == QLatin1String("editor pop-up"))
            window->menuAction(QStringLiteral("UserTags1"))->trigger();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
    }

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }

    void init()
    {
        QFile::remove(home.filePath(QStringLiteral("KIVO.INI")));
        QFile::remove(tagFile());
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
        const QWidgetList windows = QApplication::topLevelWidgets();
        // With the main window gone, a widget still visible here is one that a test left open.
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
    }

    void commandIsReachable()
    {
        QVERIFY(window->BT_UserTag->isEnabled());
        QCOMPARE(window->BT_UserTag->toolTip(), QStringLiteral("Define / Insert a user tag"));
        // Two separate actions carry the command: the shortcut is looked for on this one, the
        // place in the pop-up on the other.
        QAction *menuItem = window->menuAction(QStringLiteral("MNU_UsrTag"));
        QVERIFY(menuItem && menuItem->isEnabled());
        QCOMPARE(menuItem->text(), QStringLiteral("User Tags"));
        QCOMPARE(menuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        QAction *popupItem = window->menuAction(QStringLiteral("UserTags1"));
        QVERIFY(popupItem && popupItem->isEnabled());
        QCOMPARE(popupItem->text(), QStringLiteral("&User Tags"));
        QVERIFY(window->PopHTML->actions().contains(popupItem));
    }

    void chosenPairWrapsTheSelection_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tool button") << "tool button";
        QTest::newRow("editor pop-up") << "editor pop-up";
        QTest::newRow("Ctrl+G") << "Ctrl+G";
    }
    void chosenPairWrapsTheSelection()
    {
        QFETCH(QString, how);
        // The window was built in init(), before this file was written, so the pairs show up in
        // the dialog because the list is read later than that.
        test::writeBytes(tagFile(), "`<I>`,`</I>`,`Italic`\r\n`<B>`,`</B>`,`Bold text`\r\n");
        showWindow();
        QVERIFY(text().setText(QStringLiteral("a word here")));
        text().select(2, 4);
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &dialog) {
            // Row 1 holds the first line of the tag file, so row 2 is the bold pair.
            dialog.SG1->setRow(2);
            dialog.BT_Insert->click();
        });
        runCommand(how);
        QVERIFY(driver.seen());
        QCOMPARE(text().text(), QStringLiteral("a <B>word</B> here"));
        // The selection began at 2 and the start tag has 3 characters, so the caret ends at 2 + 3
        // = 5, in front of the wrapped word.
        QCOMPARE(text().SelectionStart(), 5);
        QCOMPARE(text().SelectionLength(), 0);
        QVERIFY(window->fileCommands().UnsavedChanges());
    }

    void emptyRowLeavesTheTextAndCollapsesTheSelection()
    {
        showWindow();
        QVERIFY(text().setText(QStringLiteral("a word here")));
        text().select(2, 4);
        QWidget *owner = nullptr;
        const test::ModalDialogDriver<TFM_UserTag> driver([&owner](TFM_UserTag &dialog) {
            owner = dialog.parentWidget();
            // There is no tag file in this test, so row 7 is empty. Insert then drops the
            // selection to its start, while Close in closingInsertsNothing() keeps its length of
            // 4.
            dialog.SG1->setRow(7);
            dialog.BT_Insert->click();
        });
        window->BT_UserTag->click();
        // Over the main window, so that message boxes over it leave the list in front.
        QCOMPARE(owner, window.get());
        QCOMPARE(text().text(), QStringLiteral("a word here"));
        QCOMPARE(text().SelectionStart(), 2);
        QCOMPARE(text().SelectionLength(), 0);
    }

    void closingInsertsNothing()
    {
        showWindow();
        QVERIFY(text().setText(QStringLiteral("a word here")));
        text().select(2, 4);
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &dialog) { dialog.BT_Close->click(); });
        window->BT_UserTag->click();
        QCOMPARE(text().text(), QStringLiteral("a word here"));
        QCOMPARE(text().SelectionStart(), 2);
        QCOMPARE(text().SelectionLength(), 4);
    }

    // A new user keeps a few tag pairs, reorders them, saves, and wraps a
    // selection with one of them by Ctrl+G.
    void keepReorderSaveAndWrapByCtrlG()
    {
        showWindow();
        QVERIFY(text().setText(QStringLiteral("Say hello, world.")));
        const test::ModalDialogDriver<TFM_UserTag> define([](TFM_UserTag &dialog) {
            typeRow(*dialog.SG1, 1, {"<EM>", "</EM>", "Emphasis, light"});
            typeRow(*dialog.SG1, 2, {"<STRONG>", "</STRONG>"});
            dialog.SG1->setRow(2);
            // The current row moves up together with its pair, so the strong pair is now first and
            // the emphasis pair second.
            dialog.BT_UP->click();
            QCOMPARE(dialog.SG1->row(), 1);
            dialog.BT_SaveTag->click();
            QVERIFY(!dialog.BT_SaveTag->isEnabled());
            dialog.BT_Close->click();
        });
        runCommand(QStringLiteral("Ctrl+G"));
        QVERIFY(define.seen());
        QCOMPARE(text().text(), QStringLiteral("Say hello, world."));
        const QByteArray saved = test::readBytes(tagFile());
        // Backquotes enclose each field, so the comma in the description does not split it. The
        // description that was not typed is saved as an empty field.
        QVERIFY(saved.startsWith("`<STRONG>`,`</STRONG>`,``\r\n`<EM>`,`</EM>`,`Emphasis, light`\r\n``,``,``\r\n"));
        // Two rows are filled, yet the count is 254, because empty rows are written as lines too.
        QCOMPARE(saved.count("\r\n"), 254);

        text().select(4, 5);
        bool firstRowShown = false;
        const test::ModalDialogDriver<TFM_UserTag> choose([&firstRowShown](TFM_UserTag &dialog) {
            // The column comes first, then the row: this is the left cell of the first pair.
            firstRowShown = dialog.SG1->cell(0, 1) == QLatin1String("<STRONG>");
            dialog.SG1->setRow(2);
            QTest::keyClick(dialog.SG1, Qt::Key_Return);
        });
        // The first dialog took the focus away, and Ctrl+G is sent to the focus widget, so the
        // window is activated and the editor focused again.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        runCommand(QStringLiteral("Ctrl+G"));
        QVERIFY(choose.seen());
        QVERIFY(firstRowShown);
        QCOMPARE(text().text(), QStringLiteral("Say <EM>hello</EM>, world."));
        // The selection began at 4 and the start tag has 4 characters, which puts the caret at 8.
        QCOMPARE(text().SelectionStart(), 8);
    }
};

QTEST_MAIN(TestUserTagCommand)
#include "tst_usertagcommand.moc"
