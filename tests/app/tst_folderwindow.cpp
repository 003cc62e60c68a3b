// Find and Replace in Folder from the main window: Ctrl+Shift+F, the dialog,
// the results under the text, a match opened through the normal open road,
// and the open document changed in the editor, not on disk.
#include "FileCommands.h"
#include "FindInFolderDialog.h"
#include "FolderResultsPanel.h"
#include "FolderSearchCommands.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace kivo;

namespace {

// Holds "old" twice but "old.css" once, so the find and replace tests expect different counts. Its
// breaks are CR LF.
const QByteArray IndexPage = "<link href=\"old.css\">\r\n<p>old text</p>\r\n";
// Uses bare line feeds, which a replacement on disk has to leave as they are. The match is on the
// second line.
const QByteArray SubPage = "<p>x</p>\n<link rel=stylesheet href=\"old.css\">\n";

} // namespace

// Each test works on the same three files, written anew in init, and on a window of its own. A
// search or replacement goes on after the dialog has closed, so the tests wait for the signal that
// ends it before they look at rows, files or text.
class TestFolderWindow : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString site;
    // The current directory belongs to the whole process, so it is remembered here and put back in
    // cleanup.
    QString startDirectory;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    // This and the two helpers below reach into the window and are valid only while it exists.
    TextControl &text() const { return window->textControl(); }
    FolderResultsPanel *panel() const { return window->DK_FolderSearch; }
    QTreeWidget *rows() const { return panel()->TV_FolderMatches; }

    // Ctrl+Shift+F in the text, the dialog filled, and `button` clicked.
    void runDialog(const QString &find, const QString &replacement, QPushButton *FindInFolderDialog::*button)
    {
        // The driver has to be in place before the key press, because the modal dialog holds up
        // that call until it is closed. It acts once the dialog is the active window. The button
        // is passed as a pointer to member since the dialog does not exist yet when the caller
        // picks one.
        const test::ModalDialogDriver<FindInFolderDialog> driver(
            [&](FindInFolderDialog &dialog) {
                dialog.ED_FolderFind->setText(find);
                dialog.ED_FolderReplace->setText(replacement);
                dialog.ED_Folder->setText(site);
                QTest::mouseClick(dialog.*button, Qt::LeftButton);
            },
            {.ready = test::DialogDriving::Ready::Active});
        window->HTML_WINDOW->setFocus();
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        startDirectory = QDir::currentPath();
        site = home.filePath(QStringLiteral("site"));
        QDir().mkpath(site + QStringLiteral("/sub"));
    }
    void init()
    {
        // Written again for each test, because the replacement changes a page on disk.
        test::writeBytes(site + QStringLiteral("/index.htm"), IndexPage);
        test::writeBytes(site + QStringLiteral("/sub/page.html"), SubPage);
        // The length is given because the array would otherwise end before the zero byte. The text
        // is 7 characters and the zero makes 8; that byte is what gets the file treated as binary.
        test::writeBytes(site + QStringLiteral("/logo.htm"), QByteArray("old.css\0", 8));
        QVERIFY(QDir::setCurrent(home.path()));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
    }
    void cleanup()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
        // The prompts object lives through all tests, so recorded messages would otherwise count
        // in the next one.
        prompts.clearMessages();
        QDir::setCurrent(startDirectory);
    }

    void findListsMatchesByFileAndOpensOne()
    {
        text().setText(QStringLiteral("an unsaved draft"));
        // Created before the search starts so that no signal is missed. The search ends while
        // wait() runs the event loop, after runDialog has returned.
        QSignalSpy finished(&window->folderSearchCommands(), &FolderSearchCommands::searchFinished);
        runDialog(QStringLiteral("old"), {}, &FindInFolderDialog::BT_FolderFind);
        QVERIFY(finished.wait(10'000));
        QVERIFY(panel()->isVisible());
        // One row for each page with matches, and a last one that gathers the files that were not
        // searched.
        QCOMPARE(rows()->topLevelItemCount(), 3);
        QCOMPARE(rows()->topLevelItem(0)->text(0), QStringLiteral("index.htm"));
        QCOMPARE(rows()->topLevelItem(0)->text(1), QStringLiteral("2 matches"));
        // The second match of the page: its line number, counted from 1, and the text of that
        // line.
        QCOMPARE(rows()->topLevelItem(0)->child(1)->text(0), QStringLiteral("2"));
        QCOMPARE(rows()->topLevelItem(0)->child(1)->text(1), QStringLiteral("<p>old text</p>"));
        QCOMPARE(rows()->topLevelItem(1)->text(0), QStringLiteral("sub/page.html"));
        QCOMPARE(rows()->topLevelItem(2)->child(0)->text(0), QStringLiteral("logo.htm"));
        QCOMPARE(rows()->topLevelItem(2)->child(0)->text(1), QStringLiteral("binary file"));
        // Two matches in the index page and one in the sub page make 3; the binary file counts as
        // not searched.
        QCOMPARE(panel()->LB_FolderState->text(), QStringLiteral("3 matches in 2 files (2 files searched, 1 not searched)"));
        QVERIFY(!panel()->PB_FolderSearching->isVisible());

        // Enter on the second page's match: the unsaved draft is given up
        // through the usual question, the page opens with the match selected.
        prompts.answers.enqueue(Answer::No);
        rows()->setCurrentItem(rows()->topLevelItem(1)->child(0));
        rows()->setFocus();
        QTest::keyClick(rows(), Qt::Key_Return);
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        QCOMPARE(window->fileCommands().CurrentFile(), QFileInfo(site + QStringLiteral("/sub/page.html")).absoluteFilePath());
        QCOMPARE(text().SelectedText(), QStringLiteral("old"));
        // Lines count from 0 here, so 1 is the second line of the page, where the link stands.
        QCOMPARE(text().lineFromChar(text().SelectionStart()), 1);
    }

    void keptUnsavedDocumentStaysWhenOpeningIsCancelled()
    {
        text().setText(QStringLiteral("an unsaved draft"));
        QSignalSpy finished(&window->folderSearchCommands(), &FolderSearchCommands::searchFinished);
        runDialog(QStringLiteral("old"), {}, &FindInFolderDialog::BT_FolderFind);
        QVERIFY(finished.wait(10'000));
        prompts.answers.enqueue(Answer::Cancel);
        // In the first line "old" starts at offset 12, after the 12 characters up to and including
        // the quote, and is 3 characters long.
        window->folderSearchCommands().openMatch(site + QStringLiteral("/index.htm"), 1, 12, 3);
        QCOMPARE(prompts.messageTexts().size(), 1);
        QCOMPARE(text().text(), QStringLiteral("an unsaved draft"));
    }

    void replaceInFolderWritesPagesAndEditsTheOpenOne()
    {
        const QString index = site + QStringLiteral("/index.htm");
        // Opened before the replacement, so that this page is changed in the editor while the
        // other one is changed on disk.
        QCOMPARE(window->fileCommands().OpenDocument(index), FileCommands::OpenResult::Opened);
        QSignalSpy replaced(&window->folderSearchCommands(), &FolderSearchCommands::replaceFinished);
        // The question comes up after the dialog has closed and before anything is written, so the
        // answer has to be waiting.
        prompts.answers.enqueue(Answer::Yes);
        runDialog(QStringLiteral("old.css"), QStringLiteral("new.css"), &FindInFolderDialog::BT_FolderReplace);
        QVERIFY(replaced.wait(10'000));
        // One match in each page gives 2 in 2 files; the page open in the editor is included in
        // the count.
        QCOMPARE(prompts.messageTexts(),
                 QStringList{FolderSearchCommands::confirmationText(2, 2, QStringLiteral("old.css"),
                                                                    QStringLiteral("new.css"))});
        QVERIFY(prompts.messages().first().text.startsWith(QStringLiteral("Replace 2 matches of \"old.css\" in 2 files")));
        QCOMPARE(test::readBytes(site + QStringLiteral("/sub/page.html")),
                 QByteArray("<p>x</p>\n<link rel=stylesheet href=\"new.css\">\n"));
        // The file of the open page stays as it was until the user saves it.
        QCOMPARE(test::readBytes(index), IndexPage);
        QCOMPARE(test::readBytes(site + QStringLiteral("/logo.htm")), QByteArray("old.css\0", 8));
        // The second line keeps its "old", since the search text was "old.css".
        QCOMPARE(text().text(), QStringLiteral("<link href=\"new.css\">\r\n<p>old text</p>\r\n"));
        QVERIFY(window->fileCommands().UnsavedChanges());
        QCOMPARE(rows()->topLevelItemCount(), 3);
        QCOMPARE(rows()->topLevelItem(0)->text(1), QStringLiteral("Changed in the editor, not saved: 1 replacement"));
        // Here the skipped file has a row of its own in path order, between the two pages, unlike
        // the shared last row of a plain search.
        QCOMPARE(rows()->topLevelItem(1)->text(0), QStringLiteral("logo.htm"));
        QCOMPARE(rows()->topLevelItem(1)->text(1), QStringLiteral("Skipped: binary file"));
        QCOMPARE(rows()->topLevelItem(2)->text(1), QStringLiteral("Changed: 1 replacement"));
        // A single undo takes the replacement back, so it went through the editor's own undo
        // history.
        text().undo();
        QCOMPARE(text().text(), QString::fromLatin1(IndexPage));
    }

    void replaceDeclinedWritesNothing()
    {
        // Two signals are watched: the first shows that the search did run, so that the missing
        // second one means the answer No stopped the writing and not that nothing happened.
        QSignalSpy finished(&window->folderSearchCommands(), &FolderSearchCommands::searchFinished);
        QSignalSpy replaced(&window->folderSearchCommands(), &FolderSearchCommands::replaceFinished);
        prompts.answers.enqueue(Answer::No);
        runDialog(QStringLiteral("old.css"), QStringLiteral("new.css"), &FindInFolderDialog::BT_FolderReplace);
        QVERIFY(finished.wait(10'000));
        QCOMPARE(prompts.messageTexts().size(), 1);
        QCOMPARE(replaced.size(), 0);
        QCOMPARE(test::readBytes(site + QStringLiteral("/sub/page.html")), SubPage);
        QCOMPARE(test::readBytes(site + QStringLiteral("/index.htm")), IndexPage);
    }
};

QTEST_MAIN(TestFolderWindow)
#include "tst_folderwindow.moc"
