/*
 * Drives the main window's directory bar through its buttons, its menu items and its set-up
 * dialog, then checks which page was opened or which message appeared. Each test gets a new home
 * folder named by KIVO_HOME, and a window built later on the same folder finds the settings an
 * earlier one left there. Two tests write KIVO.INI themselves instead of going through the dialog.
 * The dialog is modal, so its driver has to exist before the click or menu command that opens it.
 */
#include "DirectoryBar.h"
#include "Dirbtns.h"
#include "FileCommands.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kivo;

// The directory bar in the main window: configured from its button or the
// Options menu, opening pages, hidden and shown, and kept across a restart.
class TestDirBarWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // The windows go on using this same object after they are built, so answers may be queued at
    // any point before the question comes up.
    test::ScriptedPrompts prompts;

    QString path(const QString &name) const { return home->filePath(name); }

    std::unique_ptr<TFM_MainForm> makeWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        return std::make_unique<TFM_MainForm>(prompts, options);
    }

    // The slot's button is clicked first because all slots share the same edit fields: values set
    // before the click would belong to the slot chosen earlier. A bare name goes with local set to
    // true, as with "b.htm", which opens from the home folder.
    static void fill(TFM_DirBtn &dialog, int slot, const QString &caption, const QString &file,
                     bool local)
    {
        QTest::mouseClick(dialog.dirButton(slot), Qt::LeftButton);
        dialog.ED_Capt->setText(caption);
        dialog.ED_HTML->setText(file);
        dialog.CHK_LOCAL->setChecked(local);
    }

    static QPushButton *dirButton(const TFM_MainForm &window, int slot)
    {
        return window.directoryBar().button(slot);
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous folder with its contents, so no settings pass
        // from one test to the next.
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        // Drops answers and recorded messages left by the previous test.
        prompts = test::ScriptedPrompts();
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("pages")));
        test::writeBytes(path(QStringLiteral("pages/a.htm")), "<P>Page A</P>\r\n");
        test::writeBytes(path(QStringLiteral("b.htm")), "<P>Page B</P>\r\n");
        test::writeBytes(path(QStringLiteral("pages/c.htm")), "<P>Page C</P>\r\n");
    }
    void cleanup()
    {
        prompts.verifyNoUnexpectedMessages();
        // A dialog still open here would take the input meant for the next test.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void theCommandsAreAvailable()
    {
        auto window = makeWindow();
        QVERIFY(window->BT_CfgDirBtn->isEnabled());
        QAction *setDir = window->menuAction(QStringLiteral("MNU_SetDir"));
        QVERIFY(setDir);
        QCOMPARE(setDir->text(), QStringLiteral("Set &Directory Bar"));
        QVERIFY(setDir->isEnabled());
        QVERIFY(window->menuAction(QStringLiteral("MNU_DirBtn"))->isEnabled());
        // The click below does not return while the dialog is open, so the driver presses the
        // close button from within it.
        const test::ModalDialogDriver<TFM_DirBtn> closer(
            [](TFM_DirBtn &dialog) { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); });
        window->BT_CfgDirBtn->click();
    }

    void aNewUserSetsUpTheBarAndFindsItAfterARestart()
    {
        const QString pageA = path(QStringLiteral("pages/a.htm"));
        const QString pageC = path(QStringLiteral("pages/c.htm"));
        {
            // The braces end this window's life before the second one is built, which makes the
            // second a restart and not a second window beside the first.
            auto window = makeWindow();
            const test::ModalDialogDriver<TFM_DirBtn> closer([&](TFM_DirBtn &dialog) {
                fill(dialog, 0, QStringLiteral("Page &A"), pageA, false);
                fill(dialog, 1, QStringLiteral("Page B"), QStringLiteral("b.htm"), true);
                fill(dialog, 2, QStringLiteral("Page C"), pageC, false);
                QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
                QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            });
            window->menuAction(QStringLiteral("MNU_SetDir"))->trigger();
            QCOMPARE(window->BT_CfgDirBtn->x(), 295);

            dirButton(*window, 1)->click();
            QCOMPARE(window->fileCommands().CurrentFile(), path(QStringLiteral("b.htm")));
            QCOMPARE(window->textControl().text(), QStringLiteral("<P>Page B</P>\r\n"));

            // The window is never shown here, so isVisible() would be false for the panel in
            // either state. isHidden() tells whether the panel itself was hidden.
            QAction *show = window->menuAction(QStringLiteral("MNU_DirBtn"));
            show->trigger();
            QVERIFY(window->PA_DIRBTN->isHidden());
            QVERIFY(!show->isChecked());
            show->trigger();
            QVERIFY(!window->PA_DIRBTN->isHidden());
            QVERIFY(show->isChecked());
            // The third trigger leaves the bar hidden at close. It started out shown, so the next
            // window can pass only by restoring the stored state.
            show->trigger();
            QVERIFY(window->close());
        }

        auto next = makeWindow();
        QVERIFY(next->PA_DIRBTN->isHidden());
        QVERIFY(!next->menuAction(QStringLiteral("MNU_DirBtn"))->isChecked());
        const QStringList captions{QStringLiteral("Page &A"), QStringLiteral("Page B"), QStringLiteral("Page C")};
        // A hint quotes the file as it was entered: the full path for pages A and C, the bare name
        // for the local one.
        const QStringList hints{QStringLiteral("Open \"%1\"").arg(pageA), QStringLiteral("Open \"b.htm\""),
                                QStringLiteral("Open \"%1\"").arg(pageC)};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(dirButton(*next, i)->text(), captions.at(i));
            QCOMPARE(dirButton(*next, i)->toolTip(), hints.at(i));
            QVERIFY(!dirButton(*next, i)->isHidden());
        }
        // Slots that were never filled show no button.
        for (int i = 3; i < DirSlotCount; ++i)
            QVERIFY(dirButton(*next, i)->isHidden());
        // The position is the same as in the first window, although the panel is hidden at this
        // point.
        QCOMPARE(next->BT_CfgDirBtn->x(), 295);

        next->menuAction(QStringLiteral("MNU_DirBtn"))->trigger();
        QVERIFY(!next->PA_DIRBTN->isHidden());
        dirButton(*next, 0)->click();
        QCOMPARE(next->fileCommands().CurrentFile(), pageA);
        QCOMPARE(next->textControl().text(), QStringLiteral("<P>Page A</P>\r\n"));
        // Neither window held changed text, so opening pages raised no question.
        QVERIFY(prompts.messages().isEmpty());
    }

    void unsavedChangesAreAskedAboutFirst()
    {
        // Button0 is slot 0, with the file first and the caption after it. The file is written
        // before the window is built so that the bar starts with this button.
        test::writeBytes(path(QStringLiteral("KIVO.INI")),
                         "[Directory]\r\nButton0=b.htm,Page B,1\r\n");
        auto window = makeWindow();
        window->textControl().setText(QStringLiteral("typed"));
        QVERIFY(window->fileCommands().UnsavedChanges());
        // Cancel has to stop the open altogether: the typed text stays and no file becomes
        // current.
        prompts.answers.enqueue(Answer::Cancel);
        dirButton(*window, 0)->click();
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        QCOMPARE(window->textControl().text(), QStringLiteral("typed"));
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
        window->fileCommands().setUnsavedChanges(false);
    }

    void aMissingFileIsReportedByTheOpen()
    {
        // A button may name a file that does not exist. It still takes the click, and the open
        // reports the failure.
        test::writeBytes(path(QStringLiteral("KIVO.INI")),
                         "[Directory]\r\nButton0=gone.htm,Gone,1\r\n");
        auto window = makeWindow();
        dirButton(*window, 0)->click();
        QCOMPARE(prompts.messages().size(), 1);
        QCOMPARE(prompts.messages().first().kind, MessageKind::Error);
        // The message names the full path, though the setting holds just the bare name.
        QVERIFY(prompts.messageTexts().first().contains(path(QStringLiteral("gone.htm"))));
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
    }
};

QTEST_MAIN(TestDirBarWindow)
#include "tst_dirbarwindow.moc"
