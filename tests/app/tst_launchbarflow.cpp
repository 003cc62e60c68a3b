/*
 * Takes the launch bar through one long scenario with real child processes: small shell scripts
 * stand in for the configured programs and write down how they were called. The test opens the bar
 * through useBar, whose driver acts on the dialog while the button's click is still being handled.
 * Configuration comes first, then the starts, then a second window on the same home directory that
 * must show the saved slots again. KIVO_HOME has to be set before a window is made, which init
 * does.
 */
#include "AppListCommands.h"
#include "Applist.h"
#include "FileCommands.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kivo;
using kivo::test::ModalDialogDriver;

// A new user's launch bar, from the main window's button: two programs
// configured (one with the current file passed), each started from the
// drop-down bar, and both still there after a restart.
class TestLaunchBarFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Outlives the windows, which are local to the test function.
    test::ScriptedPrompts prompts;

    // The blank in "My Tools" is deliberate: a program path cut at blanks would not start.
    QString tool(const QString &name) const { return home->filePath("My Tools/" + name); }
    QString record(const QString &name) const { return home->filePath(name + ".txt"); }

    void addRecorder(const QString &name)
    {
        const QByteArray out = QFile::encodeName(record(name));
        // The script writes its own path and then one argument per line. It writes to a ".part"
        // file and renames it at the end, so a record that exists is already complete and can be
        // read at once.
        test::writeBytes(tool(name), "#!/bin/sh\n{ echo \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
                                     " > '" + out + ".part'\nmv '" + out + ".part' '" + out + "'\n");
        QVERIFY(QFile::setPermissions(tool(name), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    QStringList recorded(const QString &name) const
    {
        // Skipping empty parts drops the piece behind the last line end; an empty argument would
        // be dropped with it.
        return QString::fromUtf8(test::readBytes(record(name))).split('\n', Qt::SkipEmptyParts);
    }

    std::unique_ptr<TFM_MainForm> makeWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        return std::make_unique<TFM_MainForm>(prompts, options);
    }

    void useBar(TFM_MainForm &window, const std::function<void(TFM_AppList &)> &act)
    {
        const ModalDialogDriver<TFM_AppList> driver(act);
        window.BT_PullDownAppList->click();
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(home->path()).mkpath("My Tools"));
        qputenv("KIVO_HOME", home->path().toUtf8());
        prompts = test::ScriptedPrompts();
    }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }

    void configureStartAndRestart()
    {
        addRecorder("first");
        addRecorder("second");
        auto window = makeWindow();
        QVERIFY(window->BT_PullDownAppList->isEnabled());
        useBar(*window, [this](TFM_AppList &bar) {
            bar.BT_Config->click();
            // These fields belong to slot 1, which is current when configuring starts. Clicking
            // slot 2 here switches the fields to that slot, whereas outside configuration the same
            // button starts the program.
            bar.ED_Prgname->setText(tool("first"));
            bar.ED_Param->setText("-a");
            bar.CHK_Pass->setChecked(true);
            bar.slotButton(2)->click();
            bar.ED_Prgname->setText(tool("second"));
            bar.BT_Ok->click();
        });

        QVERIFY(QDir(home->path()).mkpath("My Pages"));
        const QString page = home->filePath("My Pages/index.htm");
        test::writeBytes(page, "<P>index</P>\r\n");
        QCOMPARE(window->fileCommands().OpenDocument(page), FileCommands::OpenResult::Opened);
        useBar(*window, [](TFM_AppList &bar) { bar.slotButton(1)->click(); });
        QTRY_VERIFY(QFile::exists(record("first")));
        // The page's path also holds a blank, and must still arrive as one argument behind "-a".
        QCOMPARE(recorded("first"), (QStringList{tool("first"), "-a", page}));
        useBar(*window, [](TFM_AppList &bar) { bar.slotButton(2)->click(); });
        QTRY_VERIFY(QFile::exists(record("second")));
        // CHK_Pass was set for slot 1 alone, so the second program gets no arguments though a page
        // is open.
        QCOMPARE(recorded("second"), QStringList{tool("second")});

        // The first window is destroyed before the next is made, so the values below can only come
        // from what was saved.
        window.reset();
        window = makeWindow();
        useBar(*window, [this](TFM_AppList &bar) {
            QCOMPARE(bar.slotButton(1)->toolTip(), tool("first"));
            QCOMPARE(bar.slotButton(2)->toolTip(), tool("second"));
            QVERIFY(bar.CHK_Pass->isChecked());
            QCOMPARE(bar.ED_Param->text(), QString("-a"));
            bar.BT_Close->click();
        });
    }
};

QTEST_MAIN(TestLaunchBarFlow)
#include "tst_launchbarflow.moc"
