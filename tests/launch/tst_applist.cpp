/*
 * Drives the launch bar through its controller: a test writes slot lines into a settings file,
 * opens the bar, acts on it from inside the modal loop and then checks the dialog result, the file
 * and the record left by a started program. init gives each test its own temporary home, main
 * window and controller. Slots live in three places, and many tests turn on the difference: the
 * fields of the open bar, the controller's slot table, which Apply changes, and the file, which OK
 * writes and which is read on opening. Programs run as separate processes, so their record is
 * waited for.
 */
#include "AppListCommands.h"
#include "AppListRun.h"
#include "Applist.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kivo;
using kivo::test::DialogDriving;
using kivo::test::ModalDialogDriver;
using kivo::test::ScriptedPrompts;

namespace {

// Serves as the script's file name and, in the picture test, as the name of the theme icon that
// has to match it.
const QString recorderName = QStringLiteral("kivo-launch-recorder");
using Act = std::function<void(TFM_AppList &)>;

} // namespace

// The application launch bar driven as the user drives it: opened from its
// controller, filled and closed by a closer, with real programs started:
// recorder scripts in a folder whose name has a blank.
class TestAppList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runModeShowsEightButtons();
    void emptyBarReportsEveryButton();
    void readsSlotsOnOpening_data();
    void readsSlotsOnOpening();
    void barDropsDownUnderItsButton();
    void runStartsProgram_data();
    void runStartsProgram();
    void missingProgramReportsCommand();
    void ddeBrowserGetsTheDocument_data();
    void ddeBrowserGetsTheDocument();
    void configureWidensAndCentres();
    void cancelDropsChanges();
    void selectWithoutEditingStoresPassFlag_data();
    void selectWithoutEditingStoresPassFlag();
    void okWritesAssignedSlotsOnly();
    void okThatCannotWriteKeepsBarOpen();
    void browseProgramStartsInItsFolder();
    void browseProgramInMissingFolderReports();
    void browseParameterWaitsForApply();
    void buttonPicture_data();
    void buttonPicture();

private:
    QString toolsFolder() const { return m_dir->filePath("My Tools"); }
    // The folder's blank makes the path a test in itself: a launcher that split it at blanks would
    // find no program.
    QString recorderPath() const { return QDir(toolsFolder()).filePath(recorderName); }
    QString recordFile() const { return m_dir->filePath("record.txt"); }
    QString iniPath() const { return m_dir->filePath(m_iniName); }
    QString addRecorder(const QString &name);
    QStringList readRecord() const;
    void writeSlots(const QByteArray &lines);
    void makeCommands();
    void openBar(const Act &act);
    QByteArray storedSlots() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> m_main;
    // Owned by m_main, as is the button in it; both pointers are dead once the window is reset.
    QWidget *m_toolPanel = nullptr;
    QToolButton *m_pullDown = nullptr;
    std::unique_ptr<AppListCommands> m_commands;
    // Empty stands for an untitled document.
    QString m_currentFile;
    QString m_iniName;
    // Browsing for a program changes the folder of the whole process, so cleanup needs the earlier
    // one.
    QString m_savedCurrentDir;
    // -1 is neither Accepted nor Rejected and means that the bar was not closed by its driver.
    int m_lastResult = -1;
};

void TestAppList::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath("My Tools"));
    QVERIFY(QDir(m_dir->path()).mkpath("share/applications"));
    qputenv("KIVO_HOME", m_dir->path().toUtf8());
    // Desktop entries are looked up below these two paths. One leads into the test's home and the
    // other to a folder that is never made, so programs installed on the machine cannot supply a
    // picture.
    qputenv("XDG_DATA_HOME", m_dir->filePath("share").toUtf8());
    qputenv("XDG_DATA_DIRS", m_dir->filePath("no-system-data").toUtf8());
    addRecorder(recorderName);
    m_savedCurrentDir = QDir::currentPath();
    // Drops messages and unused answers of the test before.
    prompts = ScriptedPrompts();
    m_currentFile.clear();
    m_iniName = "KIVO.INI";

    m_main = std::make_unique<QWidget>();
    // Fixed numbers, as the place of the bar is worked out from the window's frame, the panel's
    // height and the button's x.
    m_main->setGeometry(100, 80, 600, 388);
    m_toolPanel = new QWidget(m_main.get());
    m_toolPanel->setGeometry(0, 0, 600, 50);
    m_pullDown = new QToolButton(m_toolPanel);
    m_pullDown->setGeometry(560, 5, 17, 25);
    makeCommands();
}

// A new controller, with an empty slot table, as a new process has.
void TestAppList::makeCommands()
{
    AppListCommands::Host host;
    host.mainWindow = m_main.get();
    host.toolPanel = m_toolPanel;
    host.pullDownButton = m_pullDown;
    // The path is taken now. A test that changes m_iniName must call makeCommands() again before
    // it has any effect.
    host.settingsFile = iniPath();
    // Asked for through a function, so a test may set the document after the controller was made.
    host.currentFile = [this] { return m_currentFile; };
    m_commands = std::make_unique<AppListCommands>(prompts, std::move(host));
}

void TestAppList::cleanup()
{
    prompts.verifyNoUnexpectedMessages();
    // Must come before the folder is removed, since the process may still be standing in its tools
    // folder.
    QDir::setCurrent(m_savedCurrentDir);
    // Goes before the window, to whose widgets its host holds plain pointers.
    m_commands.reset();
    m_main.reset();
    QVERIFY(!QApplication::activeModalWidget());
    m_dir.reset();
}

// A script that writes how it was started ($0, then each argument in
// brackets) and puts the record in place in one rename.
QString TestAppList::addRecorder(const QString &name)
{
    const QString path = QDir(toolsFolder()).filePath(name);
    const QByteArray out = QFile::encodeName(recordFile());
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The rename lets a test wait for the mere existence of the record: once the file is there, it
    // is complete. The brackets keep an argument visible even if it is empty.
    script.write("#!/bin/sh\n"
                 "out='" + out + "'\n"
                 "{ echo \"$0\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\"\n"
                 "mv \"$out.part\" \"$out\"\n");
    // Closed before anyone starts it: the buffered text has to reach the disk, and Linux refuses
    // to run a file still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// The program's path, then its arguments.
QStringList TestAppList::readRecord() const
{
    QFile file(recordFile());
    // The placeholder makes a comparison fail with a readable text instead of an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {"<no record>"};
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Starts at 1, as the program's path has no brackets. "[-n]" has 4 characters, and the 2 from
    // position 1 are "-n".
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i] = lines[i].mid(1, lines[i].size() - 2);
    return lines;
}

void TestAppList::writeSlots(const QByteArray &lines)
{
    // Replaces the whole file. The [Editor] section in front gives it foreign content, as a real
    // settings file has. The caller ends its lines with CR LF.
    test::writeBytes(iniPath(), "[Editor]\r\nWordWrap=0\r\n[Application]\r\n" + lines);
}

// The [Application] lines of the settings file.
QByteArray TestAppList::storedSlots() const
{
    const QByteArray bytes = test::readBytes(iniPath());
    const qsizetype start = bytes.indexOf("[Application]");
    // Reaches to the end of the file, which works because [Application] is the last section
    // written.
    return start < 0 ? QByteArray() : bytes.mid(start);
}

// Opens the bar from its button; `act` drives it and must close it.
void TestAppList::openBar(const Act &act)
{
    m_lastResult = -1;
    // Set up before the click below, which blocks in the dialog's loop until the bar is closed;
    // the driver acts from within that loop.
    const ModalDialogDriver<TFM_AppList> driver([&](TFM_AppList &bar) {
        act(bar);
        // The result counts only once the bar has closed; otherwise -1 stays and the caller's
        // comparison fails.
        if (!bar.isVisible())
            m_lastResult = bar.result();
    });
    m_commands->BT_PullDownAppListClick();
}

void TestAppList::runModeShowsEightButtons()
{
    openBar([](TFM_AppList &bar) {
        QCOMPARE(bar.windowTitle(), QString("Application Maintenance"));
        QCOMPARE(bar.width(), TFM_AppList::ButtonsWidth);
        QVERIFY(bar.PA_AppInfo->isHidden());
        QCOMPARE(bar.mode(), TFM_AppList::Mode::Run);
        for (int n = 1; n <= 8; ++n) {
            QToolButton *button = bar.slotButton(n);
            // Two columns of 35 pixels, odd numbers on the left. Slot 4 gives x = 40 and y = 5 +
            // 35 * (3 / 2) = 40, with the division cut to 1; slot 8 gives y = 110.
            const QRect expected((n % 2 == 1) ? 5 : 40, 5 + 35 * ((n - 1) / 2), 35, 35);
            QCOMPARE(button->geometry(), expected);
            QVERIFY(!button->isCheckable());
            // No settings file was written, so no slot has a program and none a picture.
            QVERIFY(button->icon().isNull());
            QCOMPARE(button->property("tag").toInt(), n);
        }
        QCOMPARE(bar.BT_Config->size(), QSize(25, 25));
        QCOMPARE(bar.BT_Config->toolTip(), QString("Config"));
        QCOMPARE(bar.BT_Close->size(), QSize(25, 25));
        QCOMPARE(bar.BT_Close->toolTip(), QString("Close"));
        bar.BT_Close->click();
    });
    QCOMPARE(m_lastResult, int(QDialog::Rejected));
}

void TestAppList::emptyBarReportsEveryButton()
{
    openBar([this](TFM_AppList &bar) {
        for (int n = 1; n <= 8; ++n) {
            bar.slotButton(n)->click();
            // An empty slot only reports; the bar must stay open for the next click, unlike after
            // a slot that has a program.
            QVERIFY(bar.isVisible());
        }
        QCOMPARE(prompts.messageTexts(), QStringList(8, NoProgramAssignedMessage));
        QCOMPARE(int(prompts.messages().constFirst().kind), int(MessageKind::Error));
        bar.BT_Close->click();
    });
    QVERIFY(!QFile::exists(recordFile()));
}

void TestAppList::readsSlotsOnOpening_data()
{
    // The line reads flag, program, parameter. The program can hold no comma, since the second one
    // ends it.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<bool>("passFile");
    QTest::newRow("three fields") << QByteArray("PROG1=1,/usr/bin/tidy,-m") << "/usr/bin/tidy" << "-m" << true;
    // Without a comma there is no telling flag from program, so the slot stays empty and does not
    // take the text as a path.
    QTest::newRow("no comma: ignored") << QByteArray("PROG1=/usr/bin/tidy") << "" << "" << false;
    QTest::newRow("two fields: parameter empty") << QByteArray("PROG1=0,/usr/bin/tidy") << "/usr/bin/tidy" << ""
                                                 << false;
    QTest::newRow("more fields: the rest ignored") << QByteArray("PROG1=0,/bin/tool,a,b") << "/bin/tool" << "a"
                                                   << false;
}

void TestAppList::readsSlotsOnOpening()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, hint);
    QFETCH(QString, parameter);
    QFETCH(bool, passFile);
    writeSlots(stored + "\r\n");
    openBar([&](TFM_AppList &bar) {
        QCOMPARE(bar.slotButton(1)->toolTip(), hint);
        // The edit fields already hold slot 1 in run mode, though their panel is hidden.
        QCOMPARE(bar.ED_Prgname->text(), hint);
        QCOMPARE(bar.ED_Param->text(), parameter);
        QCOMPARE(bar.CHK_Pass->isChecked(), passFile);
        for (int n = 2; n <= 8; ++n)
            QCOMPARE(bar.slotButton(n)->toolTip(), QString());
        bar.BT_Close->click();
    });
}

void TestAppList::barDropsDownUnderItsButton()
{
    // A case in plain numbers, free of any window manager: 680 is 20 more than 100 + 560, and 165
    // is 35 more than 80 + 50.
    QCOMPARE(AppListCommands::barTopRight(QRect(100, 80, 600, 400), 50, 560), QPoint(680, 165));
    const QPoint expected = AppListCommands::barTopRight(m_main->frameGeometry(), m_toolPanel->height(),
                                                         m_pullDown->x());
    openBar([&](TFM_AppList &bar) {
        // QRect::right() is left + width - 1, hence the 1 to get the edge itself.
        QCOMPARE(bar.frameGeometry().right() + 1, expected.x());
        QCOMPARE(bar.frameGeometry().top(), expected.y());
        bar.BT_Close->click();
    });
}

void TestAppList::runStartsProgram_data()
{
    QTest::addColumn<QString>("passFlag");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("pass flag off: parameter only")
        << "0" << "-n" << "/web/My Pages/a.htm" << QStringList{"-n"};
    QTest::newRow("pass flag on: document after the parameter")
        << "1" << "-n" << "/web/My Pages/a.htm" << QStringList{"-n", "/web/My Pages/a.htm"};
    QTest::newRow("pass flag on, untitled document: parameter only") << "1" << "-n" << "" << QStringList{"-n"};
    QTest::newRow("pass flag on, no parameter") << "1" << "" << "/web/a.htm" << QStringList{"/web/a.htm"};
    // Quotes group words, but nothing is expanded: the command in brackets falls apart at its
    // blank into two plain arguments, and runStartsProgram checks that no file "pwned" came of it.
    QTest::newRow("parameter split as a command line, no shell")
        << "0" << "-a \"b c\" $(touch pwned)" << "" << QStringList{"-a", "b c", "$(touch", "pwned)"};
    QTest::newRow("single quotes group as in a shell")
        << "1" << "-x 'two words'" << "/web/a.htm" << QStringList{"-x", "two words", "/web/a.htm"};
    // A single apostrophe inside a word opens no quotation, so the text after it is not swallowed.
    QTest::newRow("apostrophe stays in its word")
        << "0" << "--title Bob's" << "" << QStringList{"--title", "Bob's"};
}

void TestAppList::runStartsProgram()
{
    QFETCH(QString, passFlag);
    QFETCH(QString, parameter);
    QFETCH(QString, currentFile);
    QFETCH(QStringList, arguments);
    // The program goes in unquoted despite its blank, as only the commas separate the fields.
    writeSlots("PROG2=" + (passFlag + "," + recorderPath() + "," + parameter).toUtf8() + "\r\n");
    m_currentFile = currentFile;
    // Nothing closes the bar here: starting a program does so by itself, with Accepted.
    openBar([](TFM_AppList &bar) { bar.slotButton(2)->click(); });
    QCOMPARE(m_lastResult, int(QDialog::Accepted));
    // The script runs on its own after the bar has closed, so its record may appear a little
    // later.
    QTRY_VERIFY(QFile::exists(recordFile()));
    QCOMPARE(readRecord(), QStringList{recorderPath()} + arguments);
    QVERIFY(prompts.messages().isEmpty());
    QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
}

void TestAppList::missingProgramReportsCommand()
{
    const QString gone = m_dir->filePath("gone/tool");
    writeSlots("PROG1=1," + gone.toUtf8() + ",-n\r\n");
    m_currentFile = "/web/a.htm";
    openBar([](TFM_AppList &bar) {
        QVERIFY(bar.slotButton(1)->icon().isNull());
        bar.slotButton(1)->click();
    });
    // The message names program and parameter. The document is missing from it, although the pass
    // flag is on and a file is open.
    QCOMPARE(prompts.messageTexts(), QStringList{gone + " -n not found"});
    QCOMPARE(m_lastResult, int(QDialog::Accepted));
}

void TestAppList::ddeBrowserGetsTheDocument_data()
{
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("titled document") << "/web/My Pages/a.htm" << QStringList{"/web/My Pages/a.htm"};
    QTest::newRow("untitled document") << "" << QStringList{};
}

// The pass flag and the parameter are not used for that browser.
void TestAppList::ddeBrowserGetsTheDocument()
{
    QFETCH(QString, currentFile);
    QFETCH(QStringList, arguments);
    // Only the file name differs from the other recorder, and it alone makes the launcher treat
    // the program as that browser.
    const QString browser = addRecorder("NetScape.exe");
    // Flag 0 would keep the document back for an ordinary program, and the parameter would be
    // handed over. Here the opposite must happen in both.
    writeSlots("PROG1=0," + browser.toUtf8() + ",--not-passed\r\n");
    m_currentFile = currentFile;
    openBar([](TFM_AppList &bar) { bar.slotButton(1)->click(); });
    QTRY_VERIFY(QFile::exists(recordFile()));
    QCOMPARE(readRecord(), QStringList{browser} + arguments);
    QCOMPARE(m_lastResult, int(QDialog::Accepted));
}

void TestAppList::configureWidensAndCentres()
{
    writeSlots("PROG1=1,/usr/bin/tidy,-m\r\n");
    openBar([](TFM_AppList &bar) {
        bar.BT_Config->click();
        QCOMPARE(bar.mode(), TFM_AppList::Mode::Configure);
        QCOMPARE(bar.width(), TFM_AppList::ButtonsWidth + TFM_AppList::InfoWidth + 10);
        const QPoint screenCentre = bar.screen()->availableGeometry().center();
        // One pixel of difference is allowed, since the centre of an even size is rounded.
        QVERIFY((bar.frameGeometry().center() - screenCentre).manhattanLength() <= 1);
        QVERIFY(bar.PA_AppInfo->isVisible());
        QVERIFY(!bar.BT_Config->isEnabled());
        for (int n = 1; n <= 8; ++n) {
            QVERIFY(bar.slotButton(n)->isCheckable());
            // Configuring starts with slot 1 down. The buttons now choose the slot to edit, and
            // only one of them is down at a time.
            QCOMPARE(bar.slotButton(n)->isChecked(), n == 1);
            // The hints are gone in this mode, slot 1 included, although it has a program.
            QCOMPARE(bar.slotButton(n)->toolTip(), QString());
        }
        bar.slotButton(4)->click();
        QVERIFY(!bar.slotButton(1)->isChecked());
        QVERIFY(bar.slotButton(4)->isChecked());
        QCOMPARE(bar.slotUnderEdit(), 4);
        bar.BT_Cancel->click();
    });
    QCOMPARE(m_lastResult, int(QDialog::Rejected));
}

void TestAppList::cancelDropsChanges()
{
    writeSlots("PROG3=0,/usr/bin/tidy,-m\r\n");
    openBar([](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.slotButton(3)->click();
        QCOMPARE(bar.ED_Prgname->text(), QString("/usr/bin/tidy"));
        bar.ED_Prgname->setText("/usr/bin/other");
        bar.BT_Apply->click();
        QCOMPARE(bar.slotButton(3)->isChecked(), true);
        bar.BT_Cancel->click();
    });
    // The table counts from 0, so index 2 is slot 3. Apply has already changed it, and Cancel does
    // not take that back; only the file is untouched.
    QCOMPARE(m_commands->slotTable()[2].program, QString("/usr/bin/other"));
    openBar([](TFM_AppList &bar) {
        // Opening reads the file again and overwrites the table, which is how the applied but
        // cancelled change disappears.
        QCOMPARE(bar.slotButton(3)->toolTip(), QString("/usr/bin/tidy"));
        bar.BT_Config->click();
        bar.slotButton(3)->click();
        QCOMPARE(bar.ED_Prgname->text(), QString("/usr/bin/tidy"));
        bar.BT_Close->click();
    });
    QVERIFY(storedSlots().contains("PROG3=0,/usr/bin/tidy,-m"));
}

void TestAppList::selectWithoutEditingStoresPassFlag_data()
{
    QTest::addColumn<bool>("tickPass");
    QTest::addColumn<QByteArray>("storedAfter");
    QTest::newRow("nothing touched: slot 1 stored unchanged") << false << QByteArray("PROG1=1,/bin/tool,-a");
    QTest::newRow("only the pass flag changed: taken over") << true << QByteArray("PROG1=0,/bin/tool,-a");
}

void TestAppList::selectWithoutEditingStoresPassFlag()
{
    QFETCH(bool, tickPass);
    QFETCH(QByteArray, storedAfter);
    writeSlots("PROG1=1,/bin/tool,-a\r\n");
    openBar([&](TFM_AppList &bar) {
        bar.BT_Config->click();
        if (tickPass)
            bar.CHK_Pass->click();
        // Choosing another slot takes the fields over into the slot that is left, without Apply.
        bar.slotButton(2)->click();
        QCOMPARE(bar.ED_Prgname->text(), QString());
        bar.BT_Ok->click();
    });
    QCOMPARE(m_lastResult, int(QDialog::Accepted));
    // The whole section is compared: slot 2 was selected but has no program, so no PROG2 line may
    // appear.
    QCOMPARE(storedSlots(), "[Application]\r\n" + storedAfter + "\r\n");
}

// OK writes every slot with a program; one emptied keeps its stored value.
void TestAppList::okWritesAssignedSlotsOnly()
{
    writeSlots("PROG2=0,/old/tool,\r\n");
    openBar([this](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.ED_Prgname->setText(recorderPath());
        bar.ED_Param->setText("-n");
        bar.CHK_Pass->setChecked(true);
        bar.slotButton(2)->click();
        // Leaving slot 1 has taken its new program over, so its picture is there before OK.
        QVERIFY(!bar.slotButton(1)->icon().isNull());
        bar.ED_Prgname->clear();
        // Leaving slot 2 stores its emptied field in the table in the same way, and the fields
        // return to slot 1.
        bar.slotButton(1)->click();
        QCOMPARE(bar.ED_Prgname->text(), recorderPath());
        bar.BT_Ok->click();
    });
    // PROG2 keeps its place and its old value, because an empty slot is skipped and not deleted.
    // PROG1 is new and goes to the end.
    QCOMPARE(storedSlots(), "[Application]\r\nPROG2=0,/old/tool,\r\nPROG1=1," + recorderPath().toUtf8()
                                + ",-n\r\n");
    // A later opening (as after a restart) starts what was configured.
    makeCommands();
    m_currentFile = "/web/a.htm";
    openBar([this](TFM_AppList &bar) {
        QCOMPARE(bar.slotButton(1)->toolTip(), recorderPath());
        bar.slotButton(1)->click();
    });
    QTRY_VERIFY(QFile::exists(recordFile()));
    QCOMPARE(readRecord(), (QStringList{recorderPath(), "-n", "/web/a.htm"}));
}

// The settings file lies under a plain file, so no user can write it.
void TestAppList::okThatCannotWriteKeepsBarOpen()
{
    // No folder can be made below a plain file, whatever rights the user has, so this also fails
    // for root, where a read-only file would not.
    test::writeBytes(m_dir->filePath("not a folder"), "x");
    m_iniName = "not a folder/KIVO.INI";
    // The controller from init still has the earlier path.
    makeCommands();
    openBar([this](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.ED_Prgname->setText("/bin/tool");
        bar.BT_Ok->click();
        // A failed write must not close the bar, or the entries would be lost; the user can try
        // again or cancel.
        QVERIFY(bar.isVisible());
        const QStringList shown = prompts.messageTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.constFirst().startsWith("Unable to write to " + iniPath()));
        bar.BT_Cancel->click();
    });
    QCOMPARE(m_lastResult, int(QDialog::Rejected));
}

void TestAppList::browseProgramStartsInItsFolder()
{
    const QString chosen = addRecorder("other tool");
    // The answer is queued in advance; the file dialog that BT_FileOpen asks for takes it.
    prompts.openAnswers.enqueue(chosen);
    openBar([&](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.slotButton(3)->click();
        bar.ED_Prgname->setText(recorderPath());
        bar.BT_FileOpen->click();
        // The folder of the program already in the field becomes the current one, so the file
        // dialog starts there.
        QCOMPARE(QDir::currentPath(), toolsFolder());
        QCOMPARE(bar.ED_Prgname->text(), chosen);
        // Applied at once: slot 3 has its picture, and stays the one down.
        QVERIFY(!bar.slotButton(3)->icon().isNull());
        QVERIFY(bar.slotButton(3)->isChecked());
        QCOMPARE(bar.slotUnderEdit(), 3);
        bar.BT_Cancel->click();
    });
    QCOMPARE(prompts.openDialogs.size(), 1);
    QCOMPARE(prompts.openDialogs.constFirst().filter, QString("Executable Files|*.exe|All Files|*.*"));
    QCOMPARE(prompts.openDialogs.constFirst().defaultExt, QString("EXE"));
    // Taken over by browsing itself: neither Apply nor OK was pressed, and Cancel leaves the table
    // as it is.
    QCOMPARE(m_commands->slotTable()[2].program, chosen);
}

void TestAppList::browseProgramInMissingFolderReports()
{
    openBar([this](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.ED_Prgname->setText(m_dir->filePath("no such folder/tool"));
        bar.BT_FileOpen->click();
        QCOMPARE(prompts.messages().size(), 1);
        QCOMPARE(int(prompts.messages().constFirst().kind), int(MessageKind::Error));
        bar.BT_Cancel->click();
    });
    // The folder is tried first; if it cannot be entered, an error appears instead of the file
    // dialog.
    QVERIFY(prompts.openDialogs.isEmpty());
    QCOMPARE(QDir::currentPath(), m_savedCurrentDir);
}

void TestAppList::browseParameterWaitsForApply()
{
    const QString page = m_dir->filePath("My Pages/a.htm");
    prompts.openAnswers.enqueue(page);
    writeSlots("PROG2=0,/bin/tool,-old\r\n");
    openBar([&](TFM_AppList &bar) {
        bar.BT_Config->click();
        bar.slotButton(2)->click();
        bar.BT_Param->click();
        QCOMPARE(bar.ED_Param->text(), page);
        // Browsing for a parameter fills only the field, unlike browsing for a program. The table,
        // where index 1 is slot 2, follows with Apply.
        QCOMPARE(m_commands->slotTable()[1].parameter, QString("-old"));
        bar.BT_Apply->click();
        QCOMPARE(m_commands->slotTable()[1].parameter, page);
        QVERIFY(bar.slotButton(2)->isChecked());
        bar.BT_Cancel->click();
    });
}

void TestAppList::buttonPicture_data()
{
    // The rows go down the order of the sources. Each sets up just its own one, so the sources
    // before it find nothing.
    QTest::addColumn<QString>("source");
    QTest::newRow("desktop entry whose Exec names the program") << "desktop entry";
    QTest::newRow("else the theme icon named after the file") << "theme";
    QTest::newRow("else the file's own icon") << "file icon";
}

void TestAppList::buttonPicture()
{
    QFETCH(QString, source);
    // Writes a picture of one colour, 16 by 16 and so smaller than the button's 30 by 30, which
    // shows where a small picture is placed.
    const auto solid = [this](const QString &name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = m_dir->filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(image.save(path));
    };
    QImage expected(30, 30, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    // Left invalid for the file icon, whose look depends on the system; that row compares the
    // whole picture instead.
    QColor topLeft;
    if (source == "desktop entry") {
        solid("red.png", Qt::red);
        // Exec quotes the path because of its blank and ends with a field code, so the lookup has
        // to read out the program alone.
        test::writeBytes(m_dir->filePath("share/applications/tool.desktop"),
                         "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" + recorderPath().toUtf8()
                             + "\" %F\nIcon=" + m_dir->filePath("red.png").toUtf8() + "\n");
        topLeft = Qt::red;
    } else if (source == "theme") {
        QVERIFY(QDir(m_dir->path()).mkpath("icons/kivotest"));
        // The least that Qt needs to accept a folder as an icon theme; the picture must lie in the
        // subfolder listed here.
        test::writeBytes(m_dir->filePath("icons/kivotest/index.theme"),
                         "[Icon Theme]\nName=kivotest\nDirectories=16x16/apps\n\n"
                         "[16x16/apps]\nSize=16\nType=Fixed\n");
        solid("icons/kivotest/16x16/apps/" + recorderName + ".png", Qt::blue);
        topLeft = Qt::blue;
    } else {
        // Painted at the top left on a transparent ground, as the button's picture is expected to
        // be. The painter ends with this block, before the image is used.
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, QFileIconProvider().icon(QFileInfo(recorderPath())).pixmap(30));
    }
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QString savedTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({m_dir->filePath("icons")});
    // The other rows name a theme that does not exist, so that the desktop's own theme cannot step
    // in.
    QIcon::setThemeName(source == "theme" ? "kivotest" : "kivo-no-theme");
    writeSlots("PROG1=0," + recorderPath().toUtf8() + ",\r\n");
    QImage shown;
    openBar([&](TFM_AppList &bar) {
        // Brought into the format of the expected image, so that the comparison is one of pixels.
        shown = bar.slotButton(1)->icon().pixmap(30, 30).toImage().convertToFormat(expected.format());
        bar.BT_Close->click();
    });
    // Theme and search paths hold for the whole process. They are put back before the checks, as a
    // failing check returns at once.
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
    QCOMPARE(shown.size(), QSize(30, 30));
    if (topLeft.isValid()) {
        // A picture of 16 pixels drawn unscaled at the corner covers 0 to 15 in both directions
        // and leaves 29 transparent. Scaled up or centred, it would miss one of the three points.
        QCOMPARE(shown.pixelColor(0, 0), topLeft);
        QCOMPARE(shown.pixelColor(15, 15), topLeft);
        QCOMPARE(shown.pixelColor(29, 29).alpha(), 0);
    } else {
        QVERIFY(shown == expected);
    }
}

QTEST_MAIN(TestAppList)
#include "tst_applist.moc"
