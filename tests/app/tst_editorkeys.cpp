/*
 * Sends real key presses to the text control of a shown main window and compares the whole text
 * after each step. Each test has its own window, built in init and destroyed in cleanup, and calls
 * focusTextControl first, because keys go to whichever widget has the focus. The undo tests press
 * the shortcut twice: the first press takes the command back, the second brings it in again.
 */
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// Keys typed in the main window's text control: commands undo in one step
// with "&Undo Typing" and a second undo puts them back; the clipboard keys
// carry the text as it stands.
class TestEditorKeys : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Declared before the window, so it is destroyed after it.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    // Valid between init and cleanup, while a window exists.
    TextControl &text() const { return window->textControl(); }

    void focusTextControl()
    {
        window->show();
        // A widget gets the keyboard focus only in an active window, so this wait comes before
        // setFocus. The start-up must be over too, so that it cannot change the page or focus
        // later.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
    }

    // The Edit menu's "&Undo Typing" by its shortcut, Alt+Backspace.
    void undoTyping()
    {
        // Checking the shortcut first separates a changed key from a broken undo.
        QCOMPARE(window->menuAction(QStringLiteral("Undo1"))->shortcut(),
                 QKeySequence(Qt::ALT | Qt::Key_Backspace));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
    }

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }
    void init()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        // The window goes first, so messages raised during its destruction are still checked.
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void tagWrapUndoesInOneStep_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("wrapped");
        // Start 6 and length 5 select "world".
        QTest::newRow("Ctrl+I on a word")
            << QStringLiteral("Hello world") << 6 << 5 << int(Qt::Key_I) << QStringLiteral("Hello <I>world</I>");
        // The break counts as two characters, so six characters from offset 1 are "ne", the break
        // and "tw", which leaves the last "o" outside the tags.
        QTest::newRow("Ctrl+B over two lines")
            << QStringLiteral("one\r\ntwo") << 1 << 6 << int(Qt::Key_B) << QStringLiteral("o<B>ne\r\ntw</B>o");
        // With nothing selected, an empty pair goes in at the caret.
        QTest::newRow("Ctrl+P at the caret")
            << QStringLiteral("ab") << 1 << 0 << int(Qt::Key_P) << QStringLiteral("a<P></P>b");
    }
    void tagWrapUndoesInOneStep()
    {
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(QString, wrapped);
        focusTextControl();
        text().setText(before);
        text().select(start, length);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(text().text(), wrapped);
        undoTyping();
        // Were the two tags separate steps, one of them would still be there after a single undo.
        QCOMPARE(text().text(), before);
        undoTyping();
        QCOMPARE(text().text(), wrapped);
    }

    void tagWrapUndoesInOneStepWithCtrlZ()
    {
        focusTextControl();
        text().setText(QStringLiteral("Hello world"));
        text().select(6, 5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(text().text(), QStringLiteral("Hello <I>world</I>"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text().text(), QStringLiteral("Hello world"));
    }

    void autoLineBreakUndoesInOneStep_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Enter") << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void autoLineBreakUndoesInOneStep()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        focusTextControl();
        // One trigger turns the automatic break on, since each row starts with a new window where
        // it is off.
        window->menuAction(QStringLiteral("MNU_AutoBR"))->trigger();
        text().setText(QStringLiteral("one sel two"));
        // Selects "sel", which Enter replaces. The spaces on both sides stay, so the second line
        // starts with one.
        text().select(4, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, modifiers);
        QCOMPARE(text().text(), QStringLiteral("one <BR>\r\n two"));
        QCOMPARE(text().LineTotal(), 2);
        undoTyping();
        QCOMPARE(text().text(), QStringLiteral("one sel two"));
        undoTyping();
        QCOMPARE(text().text(), QStringLiteral("one <BR>\r\n two"));
    }

    void clipboardKeysKeepANoBreakSpace()
    {
        focusTextControl();
        // Qt's usual plain text conversion turns a no-break space into an ordinary one, which the
        // comparisons below would notice.
        text().setText(QStringLiteral("a\u00A0b c"));
        text().select(0, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b"));
        // Copying leaves the selection in place, so the cut takes the same three characters.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(text().text(), QStringLiteral(" c"));
        // Two characters are left, so offset 2 is the end of the text.
        text().setCaret(2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text().text(), QStringLiteral(" ca\u00A0b"));
    }
};

QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"
