/*
 * Runs the main window's form commands from end to end and compares the text, the caret and the
 * focus afterwards. A ModalDialogDriver is set up before the command is triggered, because it
 * fills in and closes the dialog while the command is still running. Each test function gets a new
 * window, while the home directory and the prompts are shared, so init and cleanup keep one test's
 * leavings from the next. The tests begin with showWindow, since the copies in the context submenu
 * exist only once the window has been activated.
 */
#include "Fmelem.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Setform.h"
#include "StringGrid.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// The form button's two commands in the main window, run from its menu and
// from the copy in the text control's context menu.
class TestFormMenu : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Declared before window, so it is destroyed after it and stays valid while the window goes
    // down.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
    }

    // The copy of `item` in the context menu's "Fo&rm" submenu.
    QAction *contextCopy(const QString &caption) const
    {
        // Compares the full caption with its "&" mark. A caption that matches no copy gives null,
        // which the first test checks before use.
        for (QAction *action : window->MNU_FORM->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }
    void init()
    {
        // The home directory lasts for the whole class, so settings left by an earlier test would
        // otherwise reach this window.
        QFile::remove(home.filePath(QStringLiteral("KIVO.INI")));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        // An open dialog must be gone before the window it belongs to is destroyed.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void formItemsAreEnabledInBothMenus()
    {
        showWindow();
        for (const char *name : {"AddNewForm1", "AddFormElement1"}) {
            QAction *item = window->menuAction(QLatin1String(name));
            QVERIFY2(item && item->isEnabled(), name);
            QAction *copy = contextCopy(item->text());
            QVERIFY2(copy && copy->isEnabled(), name);
        }
    }

    void multipleSelectLeavesTheCaretBehindItsEnd()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("before\r\nafter"));
        // Position 6 is right behind "before", so the element goes in ahead of the existing line
        // break.
        text.setCaret(6);
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            dialog.CB_ElmType->setCurrentIndex(int(ElementType::ListMultipleSelect));
            // The two cells supply the values that appear as NAME="c" and SIZE=1 in the expected
            // text.
            dialog.SG1->setCell(1, 1, QStringLiteral("c"));
            dialog.SG1->setCell(1, 2, QStringLiteral("1"));
            dialog.BT_Add->click();
        });
        window->menuAction(QStringLiteral("AddFormElement1"))->trigger();
        QCOMPARE(text.text(),
                 QStringLiteral("before<SELECT MULTIPLE NAME=\"c\" SIZE=1>\r\n<OPTION>Option 1\r\n"
                                "<OPTION>Option 2\r\n<OPTION>Option 3\r\n</SELECT>\r\nafter"));
        QCOMPARE(text.lineFromChar(text.SelectionStart()), 4);
        QCOMPARE(text.ReadLine(4), QStringLiteral("</SELECT>"));
        QCOMPARE(text.SelectionStart(), text.lineIndex(4) + 9);
        QVERIFY(text.widget()->isVisible());
    }

    void elementFromTheContextMenuLeavesTheFocus()
    {
        showWindow();
        window->HTML_WINDOW->clearFocus();
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) { dialog.BT_Add->click(); });
        contextCopy(QStringLiteral("Add Form &Element"))->trigger();
        // Adding with the dialog untouched gives a plain text input, and the focus must not move
        // to the source as it does for a new form.
        QCOMPARE(window->textControl().text(), QStringLiteral("<INPUT TYPE=Text>\r\n"));
        QVERIFY(window->focusWidget() != window->HTML_WINDOW);
    }

    void newFormGoesInLineByLineAndTakesTheFocus()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("ab"));
        text.setCaret(1);
        window->HTML_WINDOW->clearFocus();
        const test::ModalDialogDriver<TFM_SetForm> closer([](TFM_SetForm &editor) {
            editor.ED_Get->setCurrentIndex(1);
            editor.BT_OK->click();
        });
        window->menuAction(QStringLiteral("AddNewForm1"))->trigger();
        QCOMPARE(text.text(), QStringLiteral("a<FORM  METHOD=\"Post\">\r\n\r\n</FORM>\r\nb"));
        QCOMPARE(text.SelectionStart(), text.lineIndex(3));
        QVERIFY(text.widget()->isVisible());
        QCOMPARE(window->focusWidget(), window->HTML_WINDOW);
    }

    void emptyFormCodeInsertsNothing()
    {
        showWindow();
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("ab"));
        // Cleared after setText, so that a set flag at the end could only come from the command.
        text.setModifyFlag(false);
        text.setCaret(1);
        window->HTML_WINDOW->clearFocus();
        const test::ModalDialogDriver<TFM_SetForm> closer([](TFM_SetForm &editor) {
            editor.Memo_FormCode->clear();
            editor.BT_OK->click();
        });
        contextCopy(QStringLiteral("&Add New Form"))->trigger();
        QCOMPARE(text.text(), QStringLiteral("ab"));
        QCOMPARE(text.SelectionStart(), 1);
        QVERIFY(!text.ModifyFlag());
        QVERIFY(text.widget()->isVisible());
        // The focus goes to the source even though nothing was inserted.
        QCOMPARE(window->focusWidget(), window->HTML_WINDOW);
    }
};

QTEST_MAIN(TestFormMenu)
#include "tst_formmenu.moc"
