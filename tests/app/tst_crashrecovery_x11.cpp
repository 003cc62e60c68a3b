/*
 * Runs the built program as a separate process, types into it with xdotool, kills it once the
 * recovery file holds the typed text, and then builds a main window inside the test process that
 * must offer that text. The two programs share nothing but the temporary folder, to which both
 * environments point. The order matters: a kill before the file is complete would leave less to
 * recover, and the recovery answer has to be queued before the second window starts.
 */
#include "FileCommands.h"
#include "Mainfrm.h"
#include "RecoveryFiles.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"
#include "XdoTool.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <signal.h>

using namespace kivo;

// The program killed in the middle of an edit: the next start offers the
// text it held, to the last character.
class TestCrashRecovery : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;

    QString folder() const { return home.filePath(QStringLiteral("state/kivopro/recovery")); }

    // Gives marker texts instead of failing, so a polling comparison can go on while the file is
    // absent or half written: with no file yet the result is "<0 recovery files>".
    QString recoveredText() const
    {
        const QStringList names = QDir(folder()).entryList({QStringLiteral("*.kivorecovery")}, QDir::Files);
        if (names.size() != 1)
            return QStringLiteral("<%1 recovery files>").arg(names.size());
        const std::optional<RecoveryRecord> record = readRecoveryFile(folder() + QLatin1Char('/') + names.first());
        return record ? record->text : QStringLiteral("<unreadable>");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("KIVO_HOME", QFile::encodeName(home.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    }

    void killedProgramsTextIsOfferedAtTheNextStart()
    {
        const QString typed = QStringLiteral("Kept through a crash: caf\u00e9 & <b>tags</b>");
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KIVO_PROGRAM), {});
        QVERIFY(program.waitForStarted());

        // The About window comes first; OK closes it.
        QStringList windows;
        // The assignment sits inside the condition because the macro evaluates it again at each
        // poll, which refreshes the list.
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = test::visibleWindowsOf(program.processId())).isEmpty(), 60000);
        const QString about = windows.first();
        test::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), about});
        test::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
        QString main;
        // value(0) is empty while no window is visible, and the comparison with the About window
        // rules out taking that one before it has closed.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(main = test::visibleWindowsOf(program.processId()).value(0)).isEmpty() && main != about, 60000);
        test::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), typed});

        // Written at once, then again within the writing interval.
        QTRY_COMPARE_WITH_TIMEOUT(recoveredText(), typed, 30000);
        // SIGKILL cannot be caught, so the program gets no chance to save or tidy up.
        QCOMPARE(::kill(pid_t(program.processId()), SIGKILL), 0);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);

        // Queued before the window exists, since the question comes during its start-up.
        prompts.answers.enqueue(Answer::Yes);
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        TFM_MainForm window(prompts, options);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.StartupDone(), 30000);
        const QStringList asked = prompts.messageTexts();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith(QStringLiteral("Recover unsaved changes to Untitled from ")),
                 qPrintable(asked.first()));
        QCOMPARE(window.textControl().rawText(), typed);
        QVERIFY(window.fileCommands().UnsavedChanges());

        const QString saved = home.filePath(QStringLiteral("saved.htm"));
        prompts.saveAnswers.enqueue(saved);
        window.fileCommands().BT_SaveClick();
        // The accented letter is two bytes in UTF-8, so this also checks the encoding of the saved
        // file.
        QCOMPARE(test::readBytes(saved), typed.toUtf8());
        prompts.verifyNoUnexpectedMessages();
    }
};

QTEST_MAIN(TestCrashRecovery)
#include "tst_crashrecovery_x11.moc"
