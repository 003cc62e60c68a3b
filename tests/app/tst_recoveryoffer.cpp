/*
 * Checks what the main window does at start-up with recovery files that earlier processes left
 * behind. init() sets up a temporary home, leaveFile() or raw bytes put records into its recovery
 * folder, and the answers the window is to get are queued in prompts. The window looks for records
 * while it starts, so both have to be in place before startWindow() is called. After that the
 * tests compare the messages shown, the document in the window and the files on disk, and
 * cleanup() checks that no unexpected message came up.
 */
#include "FileCommands.h"
#include "Mainfrm.h"
#include "RecoveryFiles.h"
#include "RecoveryWriter.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// addColumn() and QFETCH carry their values in a QVariant, so Answer has to be declared as a
// metatype before a test table uses it.
Q_DECLARE_METATYPE(kivo::Answer)

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ways a planted recovery record tries to get past the checks.
enum class Craft { RelativeName, DotDotName, ControlCharacters, ReversedName, RecordIsALink, HugeRecord,
                   ForeignRecord, ForeignRecordInAnOpenFolder, FolderIsALink, ForeignFolder };

} // namespace

// The macro specialises a Qt template and so has to stand at global scope, which is why the
// unnamed namespace is closed before it.
Q_DECLARE_METATYPE(Craft)

// The recovery files at start-up: which are offered, and what each answer
// does; and the window's own file going when it closes without saving.
class TestRecoveryOffer : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Handed to each window by startWindow(). As a member it outlives the windows, which are local
    // to the test functions.
    test::ScriptedPrompts prompts;
    QString folder;

    // Opens a window and returns it once its start-up is over, or null after a timeout. QVERIFY
    // cannot be used here, as it returns without a value on failure, so a caller has to check the
    // pointer before using it.
    std::unique_ptr<TFM_MainForm> startWindow()
    {
        TFM_MainForm::Options options;
        // The About window is replaced by a function that does nothing; otherwise start-up would
        // stop and wait for somebody to close it.
        options.showAbout = [](QWidget *) {};
        auto window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        // The tests read the messages and the document straight after this function returns, so it
        // may not return before the offers have been dealt with.
        if (!QTest::qWaitFor([&] { return window->StartupDone(); }, 20000))
            return nullptr;
        return window;
    }

    // A recovery file as process `pid` running `program` left it.
    QString leaveFile(const QString &name, qint64 pid, const QString &program, const QString &fileName,
                      const QString &text)
    {
        RecoveryRecord record;
        record.fileName = fileName;
        record.format.lineBreak = TextFileFormat::LineBreak::Lf;
        // A fixed time in UTC, the same as in question(), so that the text of the offer can be
        // predicted in any time zone.
        record.time = QDateTime(QDate(2024, 3, 2), QTime(9, 15, 0), Qt::UTC);
        record.pid = pid;
        record.program = program;
        record.text = text;
        // Made from the file as it is on disk now.
        if (!fileName.isEmpty() && QFile::exists(fileName))
            record.fileSha256 = QCryptographicHash::hash(test::readBytes(fileName), QCryptographicHash::Sha256);
        const QString path = folder + QLatin1Char('/') + name;
        // Without its record a test that expects no offer would pass for the wrong reason, so a
        // failed write ends the whole run.
        if (!writeRecoveryFile(path, record))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // A process id that no process has now: one that has just ended.
    static qint64 endedPid()
    {
        QProcess process;
        process.start(QStringLiteral("true"), {});
        process.waitForFinished();
        return process.processId() > 0 ? process.processId() : 999999;
    }

    // Builds the expected message with the program's own recoveryQuestion(), from nothing but a
    // file name and the time used by leaveFile(). If the wording comes to depend on another field
    // of the record, that field has to be filled in here as well.
    static QString question(const QString &file)
    {
        RecoveryRecord record;
        record.fileName = file;
        record.time = QDateTime(QDate(2024, 3, 2), QTime(9, 15, 0), Qt::UTC);
        return recoveryQuestion(record);
    }

private slots:
    // Runs before each test row, so no record or answer passes from one row to the next. The
    // variables are set first, because recoveryFolder() works out its path from the environment.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("KIVO_HOME", QFile::encodeName(home->path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(home->filePath(QStringLiteral("state"))));
        folder = home->filePath(QStringLiteral("state/kivopro/recovery"));
        // The tests plant files by their own idea of the path. Were it not the program's path, the
        // tests that expect no offer would pass without checking anything.
        QCOMPARE(recoveryFolder(), folder);
        // Drops the answers and messages of the test before.
        prompts = test::ScriptedPrompts();
    }
    void cleanup()
    {
        prompts.verifyNoUnexpectedMessages();
        qunsetenv("XDG_STATE_HOME");
    }

    // Covers the two cases in which XDG_STATE_HOME gives no usable folder: not set at all, and set
    // to a relative path. Both lead to .local/state in the home directory. Only paths are compared
    // here; nothing is written there.
    void stateFolderDefaultsToTheHomesLocalState()
    {
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(recoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/kivopro/recovery"));
        qputenv("XDG_STATE_HOME", "relative/ignored");
        QCOMPARE(recoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/kivopro/recovery"));
    }

    // The last two columns are separate because the answers differ in both: Yes and Discard each
    // remove the old file, but only Yes brings the text into the window.
    void leftFileIsOffered_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("Yes restores it") << Answer::Yes << true << false;
        QTest::newRow("No keeps the file for later") << Answer::No << false << true;
        QTest::newRow("Discard removes the file") << Answer::Discard << false << false;
    }
    void leftFileIsOffered()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, restored);
        QFETCH(bool, fileKept);
        const QString page = home->filePath(QStringLiteral("page.htm"));
        test::writeBytes(page, "on disk\n");
        const QString left = leaveFile(QStringLiteral("1-left.kivorecovery"), endedPid(),
                                       QStringLiteral(KIVO_PROGRAM), page, QStringLiteral("typed\nlines"));
        // Queued before the window exists, as the question comes up while startWindow() is still
        // waiting.
        prompts.answers.enqueue(answer);
        auto window = startWindow();
        QVERIFY(window);
        QCOMPARE(prompts.messageTexts(), QStringList{question(page)});
        QCOMPARE(prompts.messages().at(0).buttons, Buttons::YesNoDiscard);
        FileCommands &files = window->fileCommands();
        // When the text is not restored the window stays untitled, so the name is empty and there
        // are no unsaved changes.
        QCOMPARE(files.CurrentFile(), restored ? page : QString());
        QCOMPARE(files.UnsavedChanges(), restored);
        // The control keeps a line break as U+2029, so the "\n" of the record shows up as that
        // character. Comparing the result with restored covers both outcomes: the text has to be
        // there after Yes and may not be there after No or Discard.
        QCOMPARE(window->textControl().rawText() == QStringLiteral("typed\u2029lines"), restored);
        QCOMPARE(QFile::exists(left), fileKept);
        if (restored) {
            // The text is this window's now, kept in its own recovery file.
            files.recoveryWriter()->waitForWorker();
            // The record left behind is gone by now, as checked above, so the single file counted
            // is the one this window writes for itself.
            QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
            // Saving goes to the page the record named and uses the record's line break, Lf:
            // U+2029 becomes a single "\n" again, and "on disk" is replaced.
            files.BT_SaveClick();
            QCOMPARE(test::readBytes(page), QByteArray("typed\nlines"));
        }
    }

    void untitledDocumentIsOfferedAsUntitled()
    {
        leaveFile(QStringLiteral("1-u.kivorecovery"), endedPid(), QStringLiteral(KIVO_PROGRAM), {},
                  QStringLiteral("draft"));
        prompts.answers.enqueue(Answer::Yes);
        auto window = startWindow();
        QVERIFY(window);
        // The record has an empty file name, and the question has to read as if the name were
        // "Untitled". CurrentFile() stays empty all the same, so the placeholder is not taken for
        // a real name.
        QCOMPARE(prompts.messageTexts(), QStringList{question(QStringLiteral("Untitled"))});
        QCOMPARE(window->fileCommands().CurrentFile(), QString());
        QVERIFY(window->fileCommands().UnsavedChanges());
        QCOMPARE(window->textControl().rawText(), QStringLiteral("draft"));
    }

    void liveWritersFilesAreNotOffered()
    {
        // The program itself, running: it waits in its About window.
        QProcess program;
        // A copy of this process's environment, so the program also gets the XDG_STATE_HOME set by
        // init() and shares the recovery folder. The offscreen platform lets it run without a
        // display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_HOME"), home->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KIVO_PROGRAM), {});
        // The process id is known only once the process has started, and the next record needs it.
        QVERIFY(program.waitForStarted());
        const QString live = leaveFile(QStringLiteral("2-live.kivorecovery"), program.processId(),
                                       QStringLiteral(KIVO_PROGRAM), QStringLiteral("/a.htm"), QStringLiteral("a"));
        // The second kind of live writer is this test process itself, named by its own id and
        // path.
        const QString own = leaveFile(QStringLiteral("3-own.kivorecovery"), QCoreApplication::applicationPid(),
                                      QCoreApplication::applicationFilePath(), QStringLiteral("/b.htm"),
                                      QStringLiteral("b"));
        // A process id taken over by another program: the writer is gone.
        QProcess other;
        // The id belongs to a running "sleep", while the record names KIVO_PROGRAM. A check of the
        // id alone would take this writer for alive and hold the record back.
        other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(other.waitForStarted());
        leaveFile(QStringLiteral("4-reused.kivorecovery"), other.processId(), QStringLiteral(KIVO_PROGRAM),
                  QStringLiteral("/c.htm"), QStringLiteral("c"));
        // One answer for three records: just the one with the reused id may lead to a question.
        prompts.answers.enqueue(Answer::No);

        auto window = startWindow();
        QVERIFY(window);
        QCOMPARE(prompts.messageTexts(), QStringList{question(QStringLiteral("/c.htm"))});
        QVERIFY(QFile::exists(live));
        QVERIFY(QFile::exists(own));
        // Both are stopped and waited for, so that neither is still running when its QProcess is
        // destroyed.
        program.kill();
        other.kill();
        program.waitForFinished();
        other.waitForFinished();
    }

    // Records planted by someone else, or crafted to make the program write
    // where the user did not choose, are never offered.
    void craftedRecordsAreNotOffered_data()
    {
        QTest::addColumn<Craft>("craft");
        QTest::newRow("relative file name") << Craft::RelativeName;
        QTest::newRow("file name with ..") << Craft::DotDotName;
        QTest::newRow("file name with control characters") << Craft::ControlCharacters;
        QTest::newRow("file name with a right-to-left override") << Craft::ReversedName;
        QTest::newRow("record that is a symbolic link") << Craft::RecordIsALink;
        QTest::newRow("record larger than the text control can hold") << Craft::HugeRecord;
        QTest::newRow("record of another user") << Craft::ForeignRecord;
        QTest::newRow("another user's record in a folder open to all") << Craft::ForeignRecordInAnOpenFolder;
        QTest::newRow("folder that is a link to a folder open to all") << Craft::FolderIsALink;
        QTest::newRow("folder of another user") << Craft::ForeignFolder;
    }
    void craftedRecordsAreNotOffered()
    {
        QFETCH(Craft, craft);
        // A user id other than root's. It needs no account, since chown() takes any number.
        constexpr uid_t Nobody = 65534;
        const bool root = geteuid() == 0;
        const QString victim = home->filePath(QStringLiteral("notes.txt"));
        test::writeBytes(victim, "the user's notes\n");
        // Apart from the file name these records are sound, so what a case changes afterwards is
        // the reason for its refusal.
        const auto plant = [&](const QString &fileName) {
            return leaveFile(QStringLiteral("1-planted.kivorecovery"), endedPid(), QStringLiteral(KIVO_PROGRAM),
                             fileName, QStringLiteral("planted"));
        };
        switch (craft) {
        case Craft::RelativeName:
            plant(QStringLiteral("../../notes.txt"));
            break;
        case Craft::DotDotName:
            // An absolute path that leads to the victim, but by way of "..".
            plant(home->filePath(QStringLiteral("state/../notes.txt")));
            break;
        case Craft::ControlCharacters:
            // The name of the victim followed by a line break and the escape sequence that moves a
            // terminal's cursor up one line, which could disguise the name where it is shown.
            plant(victim + QStringLiteral("\n\x1b[1A"));
            break;
        case Craft::ReversedName:
            // U+202E makes the characters after it run from right to left: "txt.mth" is displayed
            // as "htm.txt", so the user would agree to a name other than the one written to.
            plant(home->filePath(QChar(0x202E) + QStringLiteral("txt.mth")));
            break;
        case Craft::RecordIsALink: {
            // The sound record is moved away and a link put under its old name. Read through the
            // link its content is still valid, so only the link itself can be the ground for
            // refusal.
            const QString real = plant(victim);
            const QString elsewhere = home->filePath(QStringLiteral("elsewhere.kivorecovery"));
            QVERIFY(QFile::rename(real, elsewhere));
            QVERIFY(QFile::link(elsewhere, real));
            break;
        }
        case Craft::HugeRecord: {
            QFile record(plant(victim));
            // One byte over the limit, the smallest size that has to be refused.
            QVERIFY(record.resize(RecoveryFileLimit + 1));   // sparse: takes no room on the disk
            break;
        }
        case Craft::ForeignRecord:
        case Craft::ForeignRecordInAnOpenFolder: {
            if (!root)
                QSKIP("needs root to give a file to another user");
            // The two cases differ in the folder alone: the owner of the record has to count both
            // in a folder as the program made it and in one with mode 0777.
            const QString record = plant(victim);
            QVERIFY(chown(QFile::encodeName(record).constData(), Nobody, Nobody) == 0);
            if (craft == Craft::ForeignRecordInAnOpenFolder)
                QVERIFY(chmod(QFile::encodeName(folder).constData(), 0777) == 0);
            break;
        }
        case Craft::FolderIsALink: {
            const QString open = home->filePath(QStringLiteral("open"));
            QVERIFY(QDir().mkpath(open));
            QVERIFY(chmod(QFile::encodeName(open).constData(), 0777) == 0);
            plant(victim);
            // The record moves to the open folder, and the link then takes the recovery folder's
            // place. The old folder has to go first, as a link cannot be created under a name in
            // use.
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                QVERIFY(QFile::rename(folder + QLatin1Char('/') + name, open + QLatin1Char('/') + name));
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile::link(open, folder));
            break;
        }
        case Craft::ForeignFolder:
            if (!root)
                QSKIP("needs root to give a folder to another user");
            plant(victim);
            // Root can read the folder whatever its mode, so the refusal has to come from looking
            // at the owner.
            QVERIFY(chown(QFile::encodeName(folder).constData(), Nobody, Nobody) == 0);
            break;
        }
        auto window = startWindow();
        QVERIFY(window);
        // No answer was queued, so even a question that did not name the victim would fail here.
        QCOMPARE(prompts.messageTexts(), QStringList());
        QCOMPARE(window->fileCommands().CurrentFile(), QString());
        QCOMPARE(test::readBytes(victim), QByteArray("the user's notes\n"));
        // The mask covers the group and other bits of QFileDevice::Permissions. Mode 0777 gives
        // 0x0077 under it, mode 0700 gives 0; the folder is closed even though its record is
        // refused.
        if (craft == Craft::ForeignRecordInAnOpenFolder)
            QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    }

    // A record of the user's in a folder that others could enter: the
    // folder is closed to them, and the record is still offered.
    void openFolderOfTheUsersIsClosedAndItsRecordsOffered()
    {
        const QString page = home->filePath(QStringLiteral("page.htm"));
        test::writeBytes(page, "on disk\n");
        leaveFile(QStringLiteral("1-left.kivorecovery"), endedPid(), QStringLiteral(KIVO_PROGRAM), page,
                  QStringLiteral("typed"));
        // Opened up after leaveFile(), when the folder is sure to exist and its mode can no longer
        // be changed by the writing of the record.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0777) == 0);
        prompts.answers.enqueue(Answer::No);
        auto window = startWindow();
        QVERIFY(window);
        QCOMPARE(prompts.messageTexts(), QStringList{question(page)});
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions());
    }

    // A write cut short by the end of its process leaves a temporary file
    // with the whole text: it goes at the next start, unless its writer runs.
    void partialWritesOfEndedWritersAreRemoved()
    {
        // This record makes sure the folder is there for the raw writes below. It names the
        // running test as its writer, so it brings up no question and needs no answer.
        leaveFile(QStringLiteral("9-kept.kivorecovery"), QCoreApplication::applicationPid(),
                  QCoreApplication::applicationFilePath(), {}, QStringLiteral("x"));
        // The number before the dash is the writer's process id. It has to be taken from the name,
        // since the cut-off content does not get as far as telling it.
        const QString ended = folder + QStringLiteral("/%1-0badf00d.kivorecovery.AbC123").arg(endedPid());
        const QString live =
            folder + QStringLiteral("/%1-0badf00d.kivorecovery.XyZ789").arg(QCoreApplication::applicationPid());
        test::writeBytes(ended, "KivoPro recovery 1\nfile: /home/u/a.htm\nencoding: utf-8\nline-bre");
        test::writeBytes(live, "KivoPro recov");
        auto window = startWindow();
        QVERIFY(window);
        QVERIFY(!QFile::exists(ended));
        QVERIFY(QFile::exists(live));
    }

    // The counterpart to the tests above: with no record planted, start-up has to pass without any
    // message.
    void nothingLeftNothingAsked()
    {
        auto window = startWindow();
        QVERIFY(window);
        QVERIFY(prompts.messages().isEmpty());
    }

    void closingWithoutSavingRemovesTheWindowsFile()
    {
        auto window = startWindow();
        QVERIFY(window);
        // The reference is still used after close(), which works because the window object lives
        // until the end of this function.
        RecoveryWriter &writer = *window->fileCommands().recoveryWriter();
        // Connected before the typing, so that a write cannot be finished before the spy listens.
        QSignalSpy written(&writer, &RecoveryWriter::written);
        window->textControl().ReplaceSelection(QStringLiteral("typed"));
        QVERIFY(written.wait());
        QVERIFY(QFile::exists(writer.path()));
        // Here No answers the question about saving, not an offer: the text is given up, and its
        // recovery file has to go with it.
        prompts.answers.enqueue(Answer::No);
        window->close();
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        // Lets work still under way in the writer finish before the disk is looked at.
        writer.waitForWorker();
        QVERIFY(!QFile::exists(writer.path()));
    }
};

QTEST_MAIN(TestRecoveryOffer)
#include "tst_recoveryoffer.moc"
