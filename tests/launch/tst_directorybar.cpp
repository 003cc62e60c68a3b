/*
 * Drives the directory bar and its maintenance dialog with simulated clicks and keys, then checks
 * buttons, hints, opened files and the settings file. Before each test, init sets up a new
 * temporary folder, settings path and scripted prompts; the test then builds its bar with makeBar,
 * which can store slots in the file first. Tests that need the dialog go through configure, whose
 * callback works inside the modal dialog and has to close it. Afterwards cleanup checks for
 * unexpected messages and a modal window left open.
 */
#include "DirSlotSettings.h"
#include "DirectoryBar.h"
#include "Dirbtns.h"

#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kivo;

namespace {

// Caption comes first here but second in the file: slot("Start", "start.htm", true) is stored as
// "start.htm,Start,1".
DirSlot slot(const char *caption, const char *file, bool local = false)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(file), local};
}

// The slot under edit is `slot`: click its button as the user would.
void select(TFM_DirBtn &dialog, int slot)
{
    QTest::mouseClick(dialog.dirButton(slot), Qt::LeftButton);
}

} // namespace

// The directory bar over a panel of its own, and its maintenance dialog
// driven as the user drives it.
class TestDirectoryBar : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Declared before window, so that it is destroyed after the widgets that were built with it.
    test::ScriptedPrompts prompts;
    std::unique_ptr<QWidget> window;
    // panel and config belong to window through their Qt parents: once window is reset they dangle
    // until makeBar sets them again.
    QFrame *panel = nullptr;
    QToolButton *config = nullptr;
    DirectoryBar *bar = nullptr;
    // Files the bar asked to open, in order; the callback given in makeBar only records them.
    QStringList opened;
    // The path handed to the bar. init sets it to ini(); a test that wants another path has to
    // change it before makeBar.
    QString settingsFile;

    QString ini() const { return home->filePath(QStringLiteral("KIVO.INI")); }

    void makeBar(const DirSlots &stored)
    {
        // An empty set writes nothing, so a file the test wrote itself stays as it is, and a
        // missing one stays missing. Stored slots have to be in the file before the bar is built.
        if (stored != DirSlots{})
            QVERIFY(WriteDirSlots(ini(), stored));
        window = std::make_unique<QWidget>();
        panel = new QFrame(window.get());
        // Seven buttons of 95 from x = 5 end at 670; with a gap of 5, a config button 25 wide
        // still fits, ending at 700.
        panel->setFixedSize(700, 32);
        config = new QToolButton(panel);
        config->setFixedSize(25, 25);
        bar = new DirectoryBar(
            panel, config, prompts,
            {settingsFile, [this](const QString &file) { opened << file; }}, window.get());
        bar->FormCreate();
    }

    // Runs the maintenance dialog from the configuration button; `act` fills
    // and closes it.
    void configure(const std::function<void(TFM_DirBtn &)> &act)
    {
        // The driver has to be in place before the click, because the click returns only when the
        // modal dialog has closed. Code after configure therefore sees the finished result.
        const test::ModalDialogDriver<TFM_DirBtn> closer(act);
        config->click();
    }

    QList<int> shownButtons() const
    {
        QList<int> shown;
        // The window is never shown, so isVisible() would be false for all buttons; isHidden()
        // tells which ones were hidden explicitly.
        for (int i = 0; i < DirSlotCount; ++i)
            if (!bar->button(i)->isHidden())
                shown << i;
        return shown;
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        // Set anew for each test, since the former test's folder was deleted when home was
        // replaced.
        qputenv("KIVO_HOME", home->path().toUtf8());
        settingsFile = ini();
        // A new object drops queued answers and recorded messages of the test before.
        prompts = test::ScriptedPrompts();
        opened.clear();
    }
    void cleanup()
    {
        prompts.verifyNoUnexpectedMessages();
        window.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void barShowsTheStoredSlots()
    {
        DirSlots stored;
        stored[0] = slot("Home", "/srv/web/index.htm");
        stored[1] = slot("Notes", "notes.htm", true);
        // A file without a caption: the caption alone decides whether a button shows.
        stored[2] = slot("", "/srv/web/hidden.htm");
        makeBar(stored);
        QCOMPARE(shownButtons(), (QList<int>{0, 1}));
        QCOMPARE(bar->button(0)->text(), QStringLiteral("Home"));
        QCOMPARE(bar->button(0)->toolTip(), QStringLiteral("Open \"/srv/web/index.htm\""));
        QCOMPARE(bar->button(1)->toolTip(), QStringLiteral("Open \"notes.htm\""));
        // Hidden buttons keep their places too: button 2 sits at 2 * 95 + 5 = 195.
        for (int i = 0; i < DirSlotCount; ++i)
            QCOMPARE(bar->button(i)->geometry(), QRect(i * 95 + 5, 3, 95, 25));
        // The config button's x is 95 for each shown button plus 10: 2 * 95 + 10 = 200.
        QCOMPARE(config->pos(), QPoint(200, 3));
    }

    void threeCaptionedSlotsPlaceTheConfigButtonAt295()
    {
        makeBar({});
        configure([](TFM_DirBtn &dialog) {
            for (int i = 0; i < 3; ++i) {
                select(dialog, i);
                dialog.ED_Capt->setText(QStringLiteral("Page %1").arg(i));
            }
            // One click on Apply is enough: slots 0 and 1 were applied when the next button was
            // selected, so only slot 2 is still pending.
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(shownButtons(), (QList<int>{0, 1, 2}));
        QCOMPARE(bar->button(0)->x(), 5);
        QCOMPARE(bar->button(1)->x(), 100);
        QCOMPARE(bar->button(2)->x(), 195);
        QCOMPARE(config->x(), 295);
    }

    void aHiddenMiddleSlotLeavesButtonTwoInPlace()
    {
        DirSlots stored;
        for (int i = 0; i < 3; ++i)
            stored[i] = slot("Page", "/srv/p.htm");
        makeBar(stored);
        QCOMPARE(config->x(), 295);
        configure([](TFM_DirBtn &dialog) {
            select(dialog, 1);
            dialog.ED_Capt->clear();
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(shownButtons(), (QList<int>{0, 2}));
        QCOMPARE(bar->button(2)->x(), 195);
        // The place follows from the number of shown buttons, not from the last one: two give 200,
        // although button 2 covers 195 to 289.
        QCOMPARE(config->x(), 200);
        // It overlaps button 2 and stays the one a click there reaches.
        QCOMPARE(panel->childAt(212, 15), config);
    }

    void dialogStartsOnSlotZero()
    {
        DirSlots stored;
        stored[0] = slot("Home", "start.htm", true);
        stored[4] = slot("Four", "/srv/four.htm");
        makeBar(stored);
        configure([&](TFM_DirBtn &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Directory Buttons Maintenace"));
            // Without a close button in the title bar, the tests leave the dialog through BitBtn1
            // or Escape.
            QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
            // Whole-number division: a dialog 680 wide gives 665 / 7 = 95. Starting at x = 5, the
            // seven buttons leave at least 10 free on the right.
            const int width = (dialog.width() - 15) / 7;
            for (int i = 0; i < DirSlotCount; ++i) {
                QToolButton *button = dialog.dirButton(i);
                QCOMPARE(button->geometry(), QRect(i * width + 5, 3, width, 25));
                QCOMPARE(button->text(), stored[i].caption);
                QCOMPARE(button->isChecked(), i == 0);
            }
            QCOMPARE(dialog.slotUnderEdit(), 0);
            QCOMPARE(dialog.ED_Capt->text(), QStringLiteral("Home"));
            QCOMPARE(dialog.ED_HTML->text(), QStringLiteral("start.htm"));
            QVERIFY(dialog.CHK_LOCAL->isChecked());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }

    void selectingAnotherButtonAppliesTheFieldsFirst()
    {
        DirSlots stored;
        stored[2] = slot("Two", "/srv/two.htm");
        makeBar(stored);
        configure([](TFM_DirBtn &dialog) {
            dialog.ED_Capt->setText(QStringLiteral("Zero"));
            dialog.ED_HTML->setText(QStringLiteral("/srv/zero.htm"));
            // The order matters: the fields must go into slot 0 before slot 2 is loaded into them,
            // or slot 0's text would be lost or land in slot 2.
            select(dialog, 2);
            QCOMPARE(dialog.dirButton(0)->text(), QStringLiteral("Zero"));
            QCOMPARE(dialog.slotUnderEdit(), 2);
            QVERIFY(dialog.dirButton(2)->isChecked());
            QVERIFY(!dialog.dirButton(0)->isChecked());
            QCOMPARE(dialog.ED_Capt->text(), QStringLiteral("Two"));
            QCOMPARE(dialog.ED_HTML->text(), QStringLiteral("/srv/two.htm"));
            QVERIFY(!dialog.CHK_LOCAL->isChecked());
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        // Apply was never clicked; selecting button 2 was enough to carry slot 0's text to the
        // bar.
        QVERIFY(bar->dirSlots()[0] == slot("Zero", "/srv/zero.htm"));
        QVERIFY(bar->dirSlots()[2] == slot("Two", "/srv/two.htm"));
    }

    void aLocalBrowsedFileIsKeptByNameAndOpenedFromTheProgramFolder()
    {
        makeBar({});
        // Queued before the dialog opens, since the click on Button1 takes its answer from
        // prompts.
        prompts.openAnswers.enqueue(QStringLiteral("c:\\web\\start.htm"));
        configure([](TFM_DirBtn &dialog) {
            dialog.ED_Capt->setText(QStringLiteral("Start"));
            // Gives the open dialog a name to start from, which is checked below.
            dialog.ED_HTML->setText(QStringLiteral("old.htm"));
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            QCOMPARE(dialog.ED_HTML->text(), QStringLiteral("c:\\web\\start.htm"));
            dialog.CHK_LOCAL->setChecked(true);
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(prompts.openDialogs.size(), 1);
        QCOMPARE(prompts.openDialogs.first().fileName, QStringLiteral("old.htm"));
        QCOMPARE(prompts.openDialogs.first().filter, TFM_DirBtn::OpenFilter);
        QCOMPARE(prompts.openDialogs.first().defaultExt, QStringLiteral("HTM"));
        // With the local flag set, Apply cuts the path to its last part, with the backslash as
        // separator on any platform: "c:\web\start.htm" becomes "start.htm".
        QVERIFY(bar->dirSlots()[0] == slot("Start", "start.htm", true));
        QVERIFY(test::readBytes(ini()).contains("Button0=start.htm,Start,1\r\n"));

        bar->button(0)->click();
        QCOMPARE(opened, QStringList{home->filePath(QStringLiteral("start.htm"))});
    }

    void closeWithoutApplyKeepsTheSlotAndStillWritesAll()
    {
        // Written by hand with one line only, so the other six lines found later must come from
        // closing the dialog.
        test::writeBytes(ini(), "[Directory]\r\nButton0=/srv/index.htm,Home,0\r\n");
        makeBar({});
        configure([](TFM_DirBtn &dialog) {
            // Neither edit may reach the slot, because BitBtn1 closes without applying the fields.
            QTest::keyClicks(dialog.ED_Capt, QStringLiteral(" changed"));
            dialog.ED_HTML->setText(QStringLiteral("/srv/other.htm"));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QVERIFY(bar->dirSlots()[0] == slot("Home", "/srv/index.htm"));
        QCOMPARE(bar->button(0)->text(), QStringLiteral("Home"));
        QCOMPARE(test::readBytes(ini()),
                 QByteArray("[Directory]\r\nButton0=/srv/index.htm,Home,0\r\n"
                            "Button1=,,0\r\nButton2=,,0\r\nButton3=,,0\r\n"
                            "Button4=,,0\r\nButton5=,,0\r\nButton6=,,0\r\n"));
    }

    void escapeClosesAndWritesToo()
    {
        makeBar({});
        // No file exists yet, so the one read below was written when the dialog closed.
        QVERIFY(!QFile::exists(ini()));
        configure([](TFM_DirBtn &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QVERIFY(ReadDirSlots(ini()) == DirSlots{});
        // Button6 is the last of the seven entries, so the empty slots were written to the end.
        QVERIFY(test::readBytes(ini()).contains("Button6=,,0\r\n"));
    }

    void aChangedFileShowsInTheHint()
    {
        DirSlots stored;
        stored[0] = slot("Home", "/srv/index.htm");
        makeBar(stored);
        configure([](TFM_DirBtn &dialog) {
            dialog.ED_HTML->setText(QStringLiteral("/srv/new.htm"));
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(bar->button(0)->toolTip(), QStringLiteral("Open \"/srv/new.htm\""));
        bar->button(0)->click();
        // The slot is not local, so its path is passed on unchanged instead of being placed in the
        // program folder.
        QCOMPARE(opened, QStringList{QStringLiteral("/srv/new.htm")});
    }

    void aSlotWithoutFileOpensNothing()
    {
        DirSlots stored;
        stored[0] = slot("Later", "");
        // A file of blanks alone counts as none, yet the caption still shows the button.
        stored[1] = slot("Blank", " ");
        makeBar(stored);
        QCOMPARE(shownButtons(), (QList<int>{0, 1}));
        bar->button(0)->click();
        bar->button(1)->click();
        QVERIFY(opened.isEmpty());
    }

    // The stored form has no escape for ",": a caption or file holding one
    // would lose the whole slot at the next start.
    void aCommaCannotEnterTheFields()
    {
        makeBar({});
        prompts.openAnswers.enqueue(QStringLiteral("/srv/a,b.htm"));
        configure([](TFM_DirBtn &dialog) {
            // The typed comma is dropped while the rest goes in, the blank after it included.
            QTest::keyClicks(dialog.ED_Capt, QStringLiteral("Home, sweet"));
            QCOMPARE(dialog.ED_Capt->text(), QStringLiteral("Home sweet"));
            dialog.ED_HTML->setText(QStringLiteral("/srv/kept.htm"));
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            // A browsed name with a comma is refused whole: the field keeps its old text and a
            // warning names the file.
            QCOMPARE(dialog.ED_HTML->text(), QStringLiteral("/srv/kept.htm"));
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(prompts.messages().size(), 1);
        QCOMPARE(prompts.messages().first().kind, MessageKind::Warning);
        QVERIFY(prompts.messageTexts().first().contains(QStringLiteral("/srv/a,b.htm")));

        window.reset();
        // Acts as a restart: makeBar({}) writes nothing, so the new bar shows what the first one
        // left in the file.
        makeBar({});
        QVERIFY(bar->dirSlots()[0] == slot("Home sweet", "/srv/kept.htm"));
    }

    void anUnwritableSettingsFileIsReportedAndTheBarStillFollows()
    {
        // A plain file stands where the settings path needs a folder, so writing fails whatever
        // rights the user has.
        test::writeBytes(home->filePath(QStringLiteral("blocker")), "x");
        settingsFile = home->filePath(QStringLiteral("blocker/KIVO.INI"));
        makeBar({});
        configure([](TFM_DirBtn &dialog) {
            dialog.ED_Capt->setText(QStringLiteral("Home"));
            QTest::mouseClick(dialog.BT_APPLY, Qt::LeftButton);
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(prompts.messages().size(), 1);
        QCOMPARE(prompts.messages().first().kind, MessageKind::Error);
        QVERIFY(prompts.messageTexts().first().startsWith(QStringLiteral("Unable to write to ") + settingsFile));
        // The caption reaches the bar although it could not be saved.
        QCOMPARE(shownButtons(), QList<int>{0});
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates when Qt Widgets is in use.
QTEST_MAIN(TestDirectoryBar)
#include "tst_directorybar.moc"
