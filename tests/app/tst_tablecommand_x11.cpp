/*
 * Opens the table dialog once from the tool button and once from the menu action, fills it in
 * while it is modal, and compares the page text that results. Each data row gets a window of its
 * own, built and shown in init() and destroyed in cleanup(). A driver set up before the click
 * works the dialog from inside the click() or trigger() call, so the outcome is checked after that
 * call returns.
 */
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Settable.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace kivo;

// The table command in the main window on a real X server with a window
// manager: the editor opens with the caption field focused, typing goes
// there, and on Ok the table is in the page and the text control has the
// focus again.
class TestTableCommandX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    // Declared after prompts, which it is built with, so that it is destroyed first.
    std::unique_ptr<TFM_MainForm> window;

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void init()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        // An active window is not enough: start-up may still be running, so the test waits for its
        // end before it touches the text.
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
    }
    void cleanup()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void captionTypedIntoTheFocusedEditor_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("tool button") << QStringLiteral("BT_Table");
        QTest::newRow("pop-up menu item") << QStringLiteral("MNU_Table");
    }
    void captionTypedIntoTheFocusedEditor()
    {
        QFETCH(QString, from);
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("<P></P>"));
        // Caret 3 is right behind the three characters of the start tag, so the table must land
        // between the two tags.
        text.setCaret(3);
        QString focusInEditor;
        {
            test::DialogDriving how;
            how.ready = test::DialogDriving::Ready::Active;
            how.guardMs = 20000;
            const test::ModalDialogDriver<TFM_SetTable> driver(
                [&](TFM_SetTable &editor) {
                    QWidget *focused = QApplication::focusWidget();
                    QVERIFY(focused);
                    // Kept by name for the check after the dialog, when the focus has moved on. A
                    // QVERIFY that fails in here leaves just the lambda, not the test.
                    focusInEditor = focused->objectName();
                    QTest::keyClicks(focused, QStringLiteral("Prices"));
                    QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
                },
                how);
            if (from == QLatin1String("BT_Table")) {
                QToolButton *button = window->findChild<QToolButton *>(from);
                QVERIFY(button && button->isEnabled());
                button->click();
            } else {
                QAction *item = window->menuAction(from);
                QVERIFY(item && item->isEnabled());
                item->trigger();
            }
        }
        QCOMPARE(focusInEditor, QStringLiteral("ED_CAPTION"));
        QCOMPARE(text.text(), QStringLiteral("<P><TABLE Border=1>\r\n"
                                             "<CAPTION>Prices</CAPTION>\r\n"
                                             "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
                                             "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
                                             "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
                                             "</TABLE>\r\n</P>"));
        // Under X11 the focus comes back through events, hence the wait instead of a direct check.
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);
    }
};

QTEST_MAIN(TestTableCommandX11)
#include "tst_tablecommand_x11.moc"
