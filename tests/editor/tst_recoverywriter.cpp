/*
 * Drives FileCommands and its RecoveryWriter through a real editor in a temporary home, and reads
 * back the recovery files they leave. An edit travels from the TextControl by its changed signal
 * to FileCommands, and the writer's written signal reports how a write ended, so tests set up a
 * QSignalSpy, type, wait for the signal and then look at the disk. Before checking that a file is
 * gone they call waitForWorker. The init and cleanup slots rebuild the objects around each test,
 * so no document or recovery file carries over to the next.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "RecoveryFiles.h"
#include "RecoveryWriter.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace kivo;


namespace {

// Gives the raw 32-byte digest, not hex text, which is the form a record's fileSha256 is compared
// in.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

// The recovery file of the document while it has unsaved changes: when it
// is written, what it holds, when it goes, and a recovered text made the
// document again.
class TestRecoveryWriter : public QObject {
    Q_OBJECT

    static constexpr int IntervalMs = 400;

    std::unique_ptr<QTemporaryDir> home;
    QString folder;
    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<QMenu> fileMenu;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<FileCommands> files;
    QStringList captions;
    std::function<void()> onCaption;   // runs whenever the title changes

    // Looked up at each call and not kept, because folderThatIsALinkIsRefused calls enableRecovery
    // a second time and must then talk to whatever writer is in use.
    RecoveryWriter &writer() const { return *files->recoveryWriter(); }

    // Goes through the control and not through key events, so the whole string arrives as one
    // replacement of an empty selection at the end of the text.
    void typeAtEnd(const QString &text)
    {
        control->setCaret(control->textLength());
        control->ReplaceSelection(text);
    }

    // Hidden files count too, so a leftover under a dotted name would also fail the tests. A
    // folder that does not exist yet gives an empty list, the same as an empty folder.
    QStringList recoveryFiles() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    QString recoveredText() const
    {
        const std::optional<RecoveryRecord> record = readRecoveryFile(writer().path());
        return record ? record->text : QStringLiteral("<no recovery file>");
    }

    // Calls qFail directly because QVERIFY returns without a value, which a function returning a
    // QString cannot do. The failure is recorded, but the path is still returned and the calling
    // test runs on.
    QString openDoc(const QString &name, const QByteArray &bytes)
    {
        const QString path = home->filePath(name);
        test::writeBytes(path, bytes);
        if (files->OpenDocument(path) != FileCommands::OpenResult::Opened)
            QTest::qFail("cannot open the fixture", __FILE__, __LINE__);
        return path;
    }

private slots:
    // The order matters: KIVO_HOME points into the new folder before any editor object exists, the
    // control needs the edit, and FileCommands needs the control, the prompts and the menu. The
    // last two lines start from an empty document with the worker at rest, so a test's spy does
    // not pick up work left from the setup.
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("KIVO_HOME", QFile::encodeName(home->path()));
        folder = home->filePath(QStringLiteral("state/kivopro/recovery"));
        edit = std::make_unique<HtmlEdit>();
        control = std::make_unique<TextControl>(edit.get());
        fileMenu = std::make_unique<QMenu>();
        prompts = std::make_unique<test::ScriptedPrompts>();
        captions.clear();
        onCaption = nullptr;
        FileCommandsHost host;
        host.settingsFile = home->filePath(QStringLiteral("KIVO.INI"));
        host.baseTitle = [] { return QStringLiteral("KivoPro32"); };
        // The caption is stored before the hook runs, so a hook that processes events already
        // finds it in the list.
        host.setCaption = [this](const QString &caption) {
            captions << caption;
            if (onCaption)
                onCaption();
        };
        host.showDocumentPage = [] {};
        host.setStatus = [](const QString &) {};
        files = std::make_unique<FileCommands>(*control, *prompts, fileMenu.get(), std::move(host));
        // Without this connection FileCommands would not hear of edits, and typing in a test would
        // lead to no recovery file.
        connect(control.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        files->enableRecovery(folder);
        writer().setInterval(IntervalMs);
        files->NewDocument();
        writer().waitForWorker();
    }

    // Takes things down in the reverse order of use: FileCommands first, as it was given the
    // control, then the control, then the edit it wraps. The folder goes after them, when nothing
    // is left that could write into it.
    void cleanup()
    {
        prompts->verifyNoUnexpectedMessages();
        files.reset();
        control.reset();
        edit.reset();
        home.reset();
        qunsetenv("KIVO_HOME");
    }

    void nothingIsWrittenWithoutAnEdit()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        openDoc(QStringLiteral("page.htm"), "<P>opened</P>\r\n");
        // Waits three whole intervals, 1200 ms, so that a write merely put off to the next
        // interval would still be caught.
        QVERIFY(!written.wait(3 * IntervalMs));
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // Reading a file or starting a new document replaces the text, which is
    // no edit: nothing is written even when queued work runs meanwhile (the
    // title changing lets the display take it; a benchmark run ends there).
    void replacingTheTextIsNoEditWhileEventsRunMeanwhile()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        onCaption = [] { QCoreApplication::processEvents(); };
        const QString page = openDoc(QStringLiteral("page.htm"), "<P>opened</P>\r\n");
        files->NewDocument();
        QCOMPARE(files->OpenDocument(page), FileCommands::OpenResult::Opened);
        writer().waitForWorker();
        QCoreApplication::processEvents();
        QCOMPARE(written.size(), 0);
        QCOMPARE(recoveryFiles(), QStringList());
    }

    void editIsWrittenAtOnceThenAtMostOnceAnInterval()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        // The interval runs from the start of one write to the start of the next; the first
        // write starts after this clock does, and its end may come much later on a busy machine.
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        typeAtEnd(QStringLiteral("a"));
        QVERIFY(written.wait());
        QCOMPARE(written.takeFirst().at(0).toBool(), true);
        QCOMPARE(recoveredText(), QStringLiteral("a"));

        // Both edits fall inside the interval begun by the first write, so they have to wait for
        // its end and share one write.
        typeAtEnd(QStringLiteral("b"));
        typeAtEnd(QStringLiteral("c"));
        QVERIFY(written.wait(5 * IntervalMs));
        // Allows 20 ms for timer inaccuracy: with an interval of 400 ms, the second write must not
        // be reported before 380 ms have passed.
        QVERIFY2(sinceFirst.elapsed() >= IntervalMs - 20, qPrintable(QString::number(sinceFirst.elapsed())));
        // takeFirst emptied the spy after the first write, so a count of one here means that "b"
        // and "c" did not get a write each.
        QCOMPARE(written.size(), 1);
        QCOMPARE(recoveredText(), QStringLiteral("abc"));

        // No edit since: no further write.
        QVERIFY(!written.wait(3 * IntervalMs));
    }

    void fileHoldsTheDocumentsNameFormAndProcess()
    {
        // The byte E9 followed by a line feed is not valid UTF-8, so the page is read as
        // Windows-1252; the bare line feeds give the Lf form. The record must carry both, or a
        // recovered text would be saved in another form than its file had.
        const QString page = openDoc(QStringLiteral("old.htm"), "caf\xe9\nline\n");
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("\u00e9t\u00e9"));
        QVERIFY(written.wait());
        const std::optional<RecoveryRecord> record = readRecoveryFile(writer().path());
        QVERIFY(record);
        QCOMPARE(record->fileName, page);
        QCOMPARE(record->format.encoding, TextFileFormat::Encoding::Windows1252);
        QCOMPARE(record->format.lineBreak, TextFileFormat::LineBreak::Lf);
        QCOMPARE(record->pid, QCoreApplication::applicationPid());
        QCOMPARE(record->program, QCoreApplication::applicationFilePath());
        QVERIFY(qAbs(record->time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(record->text, QStringLiteral("caf\u00e9\nline\n\u00e9t\u00e9"));
        QVERIFY(QFileInfo(writer().path()).absolutePath() == folder);
        // An empty set of flags: neither the group nor others may list the folder.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void givingUpTheTextRemovesTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << QStringLiteral("save");
        QTest::newRow("new document, changes not saved") << QStringLiteral("new");
        QTest::newRow("window closed without saving") << QStringLiteral("close");
    }
    // Starts each row from a recovery file known to exist, then gives up the text in one of three
    // ways. The check that the file has gone is made twice, since a write still queued from the
    // earlier edit could bring it back.
    void givingUpTheTextRemovesTheFile()
    {
        QFETCH(QString, how);
        openDoc(QStringLiteral("page.htm"), "<P>x</P>\r\n");
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("typed"));
        QVERIFY(written.wait());
        QCOMPARE(recoveryFiles().size(), 1);
        if (how == QLatin1String("save")) {
            files->BT_SaveClick();
        } else if (how == QLatin1String("new")) {
            // The answer is queued before the click, because the question is asked and answered
            // inside BT_NEWClick.
            prompts->answers.enqueue(Answer::No);
            files->BT_NEWClick();
            QCOMPARE(prompts->messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        } else {
            files->closeDocument();
        }
        writer().waitForWorker();
        QCOMPARE(recoveryFiles(), QStringList());
        // Nothing comes back later from an edit made before.
        QVERIFY(!written.wait(2 * IntervalMs));
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // "1" is typed and saved into the page, "2" comes after the save. The new record holds the
    // whole text, ending in "12", and not just what was typed since.
    void editAfterSavingStartsAnotherFile()
    {
        openDoc(QStringLiteral("page.htm"), "<P>x</P>\r\n");
        typeAtEnd(QStringLiteral("1"));
        files->BT_SaveClick();
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("2"));
        QVERIFY(written.wait());
        QCOMPARE(recoveredText(), QStringLiteral("<P>x</P>\n12"));
    }

    void recoveredTextBecomesAnUnsavedEditOfItsFile()
    {
        const QString page = home->filePath(QStringLiteral("page.htm"));
        test::writeBytes(page, "old\r\n");
        RecoveryRecord record;
        record.fileName = page;
        record.format.encoding = TextFileFormat::Encoding::Windows1252;
        record.format.lineBreak = TextFileFormat::LineBreak::CrLf;
        record.time = QDateTime::currentDateTimeUtc();
        record.pid = 1;
        record.text = QStringLiteral("caf\u00e9\nsecond");
        record.fileSha256 = sha256("old\r\n");
        const QString left = home->filePath(QStringLiteral("left.kivorecovery"));
        QVERIFY(writeRecoveryFile(left, record));

        // The record is passed beside the path of the file it came from: the first supplies the
        // text, name and form, the second is the file to be taken over.
        QVERIFY(files->restoreRecovered(record, left));
        QCOMPARE(files->CurrentFile(), page);
        QVERIFY(files->UnsavedChanges());
        // The record separates lines with a line feed, while the control's raw text has U+2029
        // between paragraphs.
        QCOMPARE(control->rawText(), QStringLiteral("caf\u00e9\u2029second"));
        QCOMPARE(captions.last(), QStringLiteral("KivoPro32 - ") + page);
        // Taken over as this document's own recovery file.
        QVERIFY(!QFile::exists(left));
        QVERIFY(QFile::exists(writer().path()));

        files->BT_SaveClick();
        // Save follows the form in the record: the accented letter becomes the single byte E9 and
        // the line feed becomes CR LF. No break is added at the end, as the text has none. The
        // digest matches the page on disk, so no question comes up.
        QCOMPARE(test::readBytes(page), QByteArray("caf\xe9\r\nsecond"));
        writer().waitForWorker();
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // A record made from another version of its file than the one on disk
    // now (changed since, or a record that does not say) is treated as a
    // file changed by another program: Save asks before writing over it.
    void recoveredFileOfAnotherVersionAsksBeforeSaving_data()
    {
        QTest::addColumn<QByteArray>("madeFrom");
        QTest::addColumn<bool>("asked");
        QTest::newRow("the same version: saved without a question") << sha256("disk\n") << false;
        // The page holds "disk" while the digest was taken from "older", so the two differ and the
        // question is due.
        QTest::newRow("changed since the record was made") << sha256("older\n") << true;
        QTest::newRow("a record that does not say its version") << QByteArray() << true;
    }
    void recoveredFileOfAnotherVersionAsksBeforeSaving()
    {
        QFETCH(QByteArray, madeFrom);
        QFETCH(bool, asked);
        const QString page = home->filePath(QStringLiteral("notes.htm"));
        test::writeBytes(page, "disk\n");
        RecoveryRecord record;
        record.fileName = page;
        record.fileSha256 = madeFrom;
        record.format.lineBreak = TextFileFormat::LineBreak::Lf;
        record.time = QDateTime::currentDateTimeUtc();
        record.pid = 1;
        record.text = QStringLiteral("planted");
        const QString left = home->filePath(QStringLiteral("left.kivorecovery"));
        QVERIFY(writeRecoveryFile(left, record));
        QVERIFY(files->restoreRecovered(record, left));
        // An answer is queued for the rows that expect the question; No must leave the bytes on
        // disk as they were.
        if (asked)
            prompts->answers.enqueue(Answer::No);
        files->BT_SaveClick();
        const QString question = page + QStringLiteral(" was changed by another program since it was opened"
                                                       " or saved. Write over the other version?");
        QCOMPARE(prompts->messageTexts(), asked ? QStringList{question} : QStringList());
        prompts->clearMessages();
        QCOMPARE(test::readBytes(page), asked ? QByteArray("disk\n") : QByteArray("planted"));
    }

    // The record holds the unsaved text and names a file to write: it is
    // readable by the user alone, in a folder only the user may enter.
    void recordIsTheUsersAlone()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("secret"));
        QVERIFY(written.wait());
        QCOMPARE(written.first().at(0).toBool(), true);
        // The mask keeps the owner, user, group and other digits of Qt's permission value. The
        // file must come to exactly 0x6600, read and write for owner and user, so a single group
        // or other bit fails the comparison.
        QCOMPARE(QFileInfo(writer().path()).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // The folder comes to 0x7700: the same as the file plus the execute bits, without which
        // its owner could not enter it.
        QCOMPARE(QFileInfo(folder).permissions() & 0x7777,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser
                     | QFile::ExeUser);
    }

    // A symbolic link planted at the record's name is replaced by the
    // record; the file it pointed to stays as it was.
    void linkAtTheRecordsNameIsReplacedNotFollowed()
    {
        const QString victim = home->filePath(QStringLiteral("victim.txt"));
        test::writeBytes(victim, "keep me\n");
        // The writer knows its path before it has written anything, but the folder may not be
        // there yet and the link needs it.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(victim, writer().path()));
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("typed"));
        QVERIFY(written.wait());
        QCOMPARE(test::readBytes(victim), QByteArray("keep me\n"));
        QVERIFY(!QFileInfo(writer().path()).isSymLink());
        QCOMPARE(recoveredText(), QStringLiteral("typed"));
    }

    // A recovery folder that is a symbolic link (to a folder anyone may
    // write) is not used: nothing is written there.
    void folderThatIsALinkIsRefused()
    {
        const QString open = home->filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkpath(open));
        QVERIFY(QFile::setPermissions(open, QFile::Permissions(0x7777)));
        const QString linked = home->filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(open, linked));
        // Moves recovery from the folder set up by init to the link, before anything is typed.
        files->enableRecovery(linked);
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("typed"));
        QVERIFY(written.wait());
        // A refused folder is still reported through written, with false, so a listener is not
        // left waiting.
        QCOMPARE(written.first().at(0).toBool(), false);
        QCOMPARE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A record without a file name gives a document without one: the title is the bare program
    // title with no dash and path after it, yet the text counts as unsaved.
    void recoveredUntitledTextStaysUntitled()
    {
        RecoveryRecord record;
        record.time = QDateTime::currentDateTimeUtc();
        record.text = QStringLiteral("draft");
        const QString left = home->filePath(QStringLiteral("left.kivorecovery"));
        QVERIFY(writeRecoveryFile(left, record));
        QVERIFY(files->restoreRecovered(record, left));
        QCOMPARE(files->CurrentFile(), QString());
        QCOMPARE(captions.last(), QStringLiteral("KivoPro32"));
        QVERIFY(files->UnsavedChanges());
        QCOMPARE(control->rawText(), QStringLiteral("draft"));
    }
};

QTEST_MAIN(TestRecoveryWriter)
#include "tst_recoverywriter.moc"
