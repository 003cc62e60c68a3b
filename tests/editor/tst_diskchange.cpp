/*
 * Checks how the editor reacts when another program rewrites, replaces or removes the file of the
 * open document. Each test starts with a fresh temporary folder and with page.htm open in a real
 * text control. Scripted prompts take the user's place: an answer is queued before the step that
 * asks, and the messages shown are compared afterwards. A change reaches FileCommands either
 * through its disk watch, while the event loop runs, or through a direct call of
 * checkDiskVersion(). settle() lets outstanding reports arrive before a test concludes that
 * nothing was asked.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kivo;

// Lets Answer travel through the test data table, whose cells are QVariants. The macro has to
// stand outside any namespace and take the full name.
Q_DECLARE_METATYPE(kivo::Answer)

namespace {

// The messages are compared whole with the path in place of %1, so a change of wording in the
// program has to be made here too.
const QString ReloadQuestion = QStringLiteral("%1 was changed by another program. Reload it?");
const QString KeptNotice = QStringLiteral(
    "%1 was changed by another program. Your unsaved changes are kept; Save will ask before"
    " writing over the other version.");
const QString OverwriteQuestion = QStringLiteral(
    "%1 was changed by another program since it was opened or saved. Write over the other version?");
const QString RemovedNotice = QStringLiteral(
    "%1 was removed from the disk by another program. Its text stays in the editor as an unsaved"
    " document.");

// InPlace keeps the same file and changes its bytes; Replacing puts a different file under the
// same path, which a watch tied to the old file can lose.
enum class Writer { InPlace, Replacing };

// Another program writes the file: in place, or into a new file renamed over it.
bool writeAsAnotherProgram(const QString &path, const QByteArray &bytes, Writer writer)
{
    // commit() does the rename, and it is reached only when every byte was written, so a failed
    // write leaves the old file standing.
    if (writer == Writer::Replacing) {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Writer)

// The document's file changed or removed by another program while it is open.
class TestDiskChange : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // The order of these members matters: each uses ones declared above it, and members are
    // destroyed from the last to the first.
    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<QMenu> fileMenu;
    std::unique_ptr<FileCommands> files;
    QString page;

    // The messages shown since the last look, as their texts.
    QStringList shown()
    {
        // The texts are taken before the list is cleared, so each message is seen by one call only
        // and a second shown() proves that nothing new came.
        const QStringList texts = prompts->messageTexts();
        prompts->clearMessages();
        return texts;
    }

    void typeAtEnd(const QString &text)
    {
        // The edit goes through the control, so its changed signal tells FileCommands that there
        // is unsaved text.
        control->setCaret(control->textLength());
        control->ReplaceSelection(text);
    }

    // Waits until what the file system reported so far has come and been
    // handled; used where nothing may be asked.
    void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QTRY_VERIFY(!files->diskWatch().isSettling());
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        // Set before the editor's objects are built, so that none of them can read the previous
        // value.
        qputenv("KIVO_HOME", QFile::encodeName(home->path()));
        edit = std::make_unique<HtmlEdit>();
        control = std::make_unique<TextControl>(edit.get());
        prompts = std::make_unique<test::ScriptedPrompts>();
        fileMenu = std::make_unique<QMenu>();
        FileCommandsHost host;
        host.settingsFile = home->filePath(QStringLiteral("KIVO.INI"));
        // The window around the editor is left out: these callbacks do nothing or return a fixed
        // title.
        host.baseTitle = [] { return QStringLiteral("KivoPro32"); };
        host.setCaption = [](const QString &) {};
        host.showDocumentPage = [] {};
        host.setStatus = [](const QString &) {};
        files = std::make_unique<FileCommands>(*control, *prompts, fileMenu.get(), std::move(host));
        // Connected before the first document is made, so no change of the text goes unnoticed.
        connect(control.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        files->NewDocument();
        page = home->filePath(QStringLiteral("page.htm"));
        QVERIFY(writeAsAnotherProgram(page, "<P>one</P>\r\n", Writer::InPlace));
        QCOMPARE(files->OpenDocument(page), FileCommands::OpenResult::Opened);
    }
    void cleanup()
    {
        prompts->verifyNoUnexpectedMessages();
        // FileCommands goes first because it refers to the control, and the control goes before
        // its edit. Left to init(), the old edit would be destroyed while the old control still
        // used it.
        files.reset();
        control.reset();
        edit.reset();
    }

    void uneditedDocumentIsReloadedAfterTheQuestion_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("written in place, Yes") << Writer::InPlace << Answer::Yes;
        QTest::newRow("replaced by a rename, Yes") << Writer::Replacing << Answer::Yes;
        QTest::newRow("written in place, No") << Writer::InPlace << Answer::No;
    }
    void uneditedDocumentIsReloadedAfterTheQuestion()
    {
        QFETCH(Writer, writer);
        QFETCH(Answer, answer);
        // The question comes up inside the event loop while the test waits below, so the answer
        // must be queued before the file is written.
        prompts->answers.enqueue(answer);
        QVERIFY(writeAsAnotherProgram(page, "<P>two</P>\r\n", writer));
        QTRY_VERIFY(!prompts->messages().isEmpty());
        QCOMPARE(shown(), QStringList{ReloadQuestion.arg(page)});
        const bool reloaded = answer == Answer::Yes;
        QCOMPARE(control->text(), reloaded ? QStringLiteral("<P>two</P>\r\n") : QStringLiteral("<P>one</P>\r\n"));
        // Holds after No as well: declining the reload keeps the old text but does not turn it
        // into an unsaved edit.
        QVERIFY(!files->UnsavedChanges());
        // The same change is not asked about again, at activation either.
        files->checkDiskVersion();
        QVERIFY(shown().isEmpty());
        // A later change is.
        prompts->answers.enqueue(Answer::Yes);
        QVERIFY(writeAsAnotherProgram(page, "<P>three</P>\r\n", writer));
        QTRY_VERIFY(!prompts->messages().isEmpty());
        QCOMPARE(shown(), QStringList{ReloadQuestion.arg(page)});
        QCOMPARE(control->text(), QStringLiteral("<P>three</P>\r\n"));
    }

    // Only the contents count: a file touched or rewritten unchanged, and the
    // editor's own saves, are no change.
    void sameContentsAskNothing()
    {
        QVERIFY(writeAsAnotherProgram(page, "<P>one</P>\r\n", Writer::Replacing));
        typeAtEnd(QStringLiteral("<P>mine</P>\r\n"));
        // The spy is in place before the save, so the report that follows it is counted. Without
        // that report the silence checked below would prove little.
        QSignalSpy reported(const_cast<DiskWatch *>(&files->diskWatch()), &DiskWatch::changedOnDisk);
        files->BT_SaveClick();
        QVERIFY(!files->UnsavedChanges());
        // The save replaced the file, which the file system reports too.
        QVERIFY(reported.wait());
        settle();
        files->checkDiskVersion();
        QVERIFY(shown().isEmpty());
        QCOMPARE(test::readBytes(page), QByteArray("<P>one</P>\r\n<P>mine</P>\r\n"));
    }

    void saveOverAnotherVersionAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Yes writes over it") << Answer::Yes;
        QTest::newRow("No keeps it and the edits") << Answer::No;
    }
    void saveOverAnotherVersionAsksFirst()
    {
        QFETCH(Answer, answer);
        typeAtEnd(QStringLiteral("<P>mine</P>\r\n"));
        // The edit comes before the foreign write; with unsaved text the user gets a notice
        // instead of the reload question, so no answer is queued yet.
        QVERIFY(writeAsAnotherProgram(page, "<P>theirs</P>\r\n", Writer::InPlace));
        QTRY_VERIFY(!prompts->messages().isEmpty());
        QCOMPARE(shown(), QStringList{KeptNotice.arg(page)});
        QCOMPARE(control->text(), QStringLiteral("<P>one</P>\r\n<P>mine</P>\r\n"));

        prompts->answers.enqueue(answer);
        files->BT_SaveClick();
        QCOMPARE(shown(), QStringList{OverwriteQuestion.arg(page)});
        const bool written = answer == Answer::Yes;
        QCOMPARE(test::readBytes(page), written ? QByteArray("<P>one</P>\r\n<P>mine</P>\r\n")
                                                : QByteArray("<P>theirs</P>\r\n"));
        // No leaves the edits unsaved, Yes clears the unsaved state along with writing the file.
        QCOMPARE(files->UnsavedChanges(), !written);
        // Closing after No asks about the unsaved edits, and Cancel keeps them.
        if (!written) {
            prompts->answers.enqueue(Answer::Cancel);
            QVERIFY(!files->ConfirmSave());
            QCOMPARE(shown(), QStringList{QStringLiteral("Save changes to HTML file?")});
        }
    }

    void removedFileIsReportedOnceAndKept()
    {
        QVERIFY(QFile::remove(page));
        QTRY_VERIFY(!prompts->messages().isEmpty());
        QCOMPARE(shown(), QStringList{RemovedNotice.arg(page)});
        QCOMPARE(control->text(), QStringLiteral("<P>one</P>\r\n"));
        // The document was never edited, yet it counts as unsaved, since its text no longer exists
        // on the disk.
        QVERIFY(files->UnsavedChanges());
        files->checkDiskVersion();
        settle();
        QVERIFY(shown().isEmpty());
        // Save writes it again, without a question.
        files->BT_SaveClick();
        QVERIFY(shown().isEmpty());
        QCOMPARE(test::readBytes(page), QByteArray("<P>one</P>\r\n"));
        QVERIFY(!files->UnsavedChanges());
    }

    // Without a report of the file system (a change while nothing watched,
    // or a report lost), the check at window activation finds it.
    void activationCheckFindsAChange()
    {
        // Blocks the watch's signals until the test ends. The write below then goes unreported,
        // and only checkDiskVersion() can raise the question.
        QSignalBlocker quiet(const_cast<DiskWatch *>(&files->diskWatch()));
        QVERIFY(writeAsAnotherProgram(page, "<P>two</P>\r\n", Writer::InPlace));
        settle();
        QVERIFY(shown().isEmpty());
        prompts->answers.enqueue(Answer::No);
        files->checkDiskVersion();
        QCOMPARE(shown(), QStringList{ReloadQuestion.arg(page)});
    }

    void untitledDocumentWatchesNothing()
    {
        // The new document has no file, so the write to page.htm, open until now, must no longer
        // concern the editor.
        files->NewDocument();
        QVERIFY(writeAsAnotherProgram(page, "<P>two</P>\r\n", Writer::InPlace));
        settle();
        files->checkDiskVersion();
        QVERIFY(shown().isEmpty());
    }
};

// Runs the private slots as tests, with init() and cleanup() around every data row.
QTEST_MAIN(TestDiskChange)
#include "tst_diskchange.moc"
