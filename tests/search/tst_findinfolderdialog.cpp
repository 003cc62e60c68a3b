// The Find in Folder dialog: its fields at first, the request it makes, the
// folder chooser, the refusals that keep it open, and the folder the
// command puts in it.
#include "FindInFolderDialog.h"
#include "FolderResultsPanel.h"
#include "FolderSearchCommands.h"
#include "HtmlEdit.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TextControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using namespace kivo::test;

// Drives the folder search dialog through its fields and buttons and checks what comes out: the
// request it builds, the folder the chooser puts in, the messages that refuse bad input, and the
// folder filled in by the command. Messages and folder choices go through the scripted prompts, a
// member the tests share, so cleanup() empties the messages between them. The last test lets the
// command run the dialog modally, with a driver set up beforehand to fill and close it.
class TestFindInFolderDialog : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    ScriptedPrompts prompts;

private slots:
    void cleanup()
    {
        // Qt Test calls this after each test function and each data row. The messages must be
        // cleared here, because refusals() compares the whole list with one message and would
        // otherwise also see those of earlier rows.
        prompts.verifyNoUnexpectedMessages();
        prompts.clearMessages();
    }

    void fieldsAtFirstAndTheRequest()
    {
        FindInFolderDialog dialog(prompts);
        QCOMPARE(dialog.ED_FilePatterns->text(), QStringLiteral("*.htm;*.html;*.css;*.js;*.txt"));
        QVERIFY(dialog.CHK_SubFolders->isChecked());
        QVERIFY(!dialog.CHK_FolderCase->isChecked());
        QVERIFY(!dialog.CHK_FolderRegExp->isChecked());
        QVERIFY(!dialog.CHK_FolderWholeWords->isChecked());
        dialog.ED_FolderFind->setText(QStringLiteral("<h1>"));
        // The slash at the end, and the blank before "*.php" below, are there to be cleaned away:
        // the request must hold the plain folder path and the bare pattern.
        dialog.ED_Folder->setText(folder.path() + QStringLiteral("/"));
        dialog.ED_FilePatterns->setText(QStringLiteral("*.htm; *.php"));
        dialog.CHK_SubFolders->setChecked(false);
        dialog.CHK_FolderRegExp->setChecked(true);
        const FolderSearchRequest request = dialog.request();
        QCOMPARE(request.text, QStringLiteral("<h1>"));
        QCOMPARE(request.folder, QDir::cleanPath(folder.path()));
        QCOMPARE(request.patterns, (QStringList{QStringLiteral("*.htm"), QStringLiteral("*.php")}));
        QVERIFY(!request.subFolders);
        QVERIFY(request.options.regularExpression);
        QVERIFY(!request.options.matchCase);
    }

    void chooserFillsTheFolder()
    {
        FindInFolderDialog dialog(prompts);
        dialog.ED_Folder->setText(folder.path());
        // The answer must be queued before the click, as the chooser is asked while the click is
        // handled.
        prompts.folderAnswers.enqueue(QStringLiteral("/srv/site"));
        QTest::mouseClick(dialog.BT_ChooseFolder, Qt::LeftButton);
        // The chooser starts at the folder that stood in the field; its answer then replaces that
        // text.
        QCOMPARE(prompts.folderDialogs.last().startFolder, folder.path());
        QCOMPARE(dialog.ED_Folder->text(), QStringLiteral("/srv/site"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folderName");   // empty: the temporary folder
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<QString>("message");
        QTest::newRow("no text") << "" << "" << "*.htm" << false << "Type the text to find.";
        QTest::newRow("no such folder") << "a" << "/no/such/folder" << "*.htm" << false
                                        << "The folder \"/no/such/folder\" is not there.";
        // Splitting " ; " at the semicolon leaves two blank parts, which count as no pattern.
        QTest::newRow("no pattern") << "a" << "" << " ; " << false << "Give at least one file pattern, such as *.htm.";
        // The expression has two characters, so position 2 is its end, where the parenthesis was
        // still open.
        QTest::newRow("invalid expression") << "(a" << "" << "*.htm" << true
                                            << "Regular expression \"(a\": missing closing parenthesis at position 2";
    }
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, folderName);
        QFETCH(QString, patterns);
        QFETCH(bool, regExp);
        QFETCH(QString, message);
        FindInFolderDialog dialog(prompts);
        dialog.ED_FolderFind->setText(text);
        dialog.ED_Folder->setText(folderName.isEmpty() ? folder.path() : folderName);
        dialog.ED_FilePatterns->setText(patterns);
        dialog.CHK_FolderRegExp->setChecked(regExp);
        // Shown without a modal loop, so that the click returns here and isVisible() below can
        // tell whether the dialog stayed open.
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        QTest::mouseClick(dialog.BT_FolderFind, Qt::LeftButton);
        QCOMPARE(prompts.messageTexts(), QStringList{message});
        QCOMPARE(finished.size(), 0);
        QVERIFY(dialog.isVisible());
    }

    // The document's folder at first; after a search, the folder last used.
    void commandPutsTheFolderIn()
    {
        HtmlEdit edit;
        TextControl control(&edit);
        FindInFolderDialog dialog(prompts);
        FolderResultsPanel panel;
        QString current = folder.filePath(QStringLiteral("page.htm"));
        FolderSearchHost host;
        // Captured by reference: the later assignment to current changes the document's folder for
        // the same commands object.
        host.currentFile = [&current] { return current; };
        FolderSearchCommands commands(control, prompts, dialog, panel, host);
        const QString other = folder.filePath(QStringLiteral("other"));
        // The folder has to exist, or the dialog would refuse it and stay open.
        QVERIFY(QDir().mkpath(other));
        QString shown;
        {
            // Set up before the command runs, since the command does not return until the dialog
            // is closed. The folder is noted before the field is overwritten.
            const ModalDialogDriver<FindInFolderDialog> driver([&](FindInFolderDialog &d) {
                shown = d.ED_Folder->text();
                d.ED_FolderFind->setText(QStringLiteral("x"));
                d.ED_Folder->setText(other);
                QTest::mouseClick(d.BT_FolderFind, Qt::LeftButton);
            });
            commands.MNU_FindInFolderClick();
        }
        QCOMPARE(shown, QDir::toNativeSeparators(folder.path()));
        QSignalSpy finished(&commands, &FolderSearchCommands::searchFinished);
        // The search may already be over here; waiting then would run into the timeout, as no
        // further signal comes.
        if (commands.isSearching())
            QVERIFY(finished.wait(20'000));
        // A third folder, so that the comparison below tells the last used folder from the
        // document's.
        current = QStringLiteral("/elsewhere/page.htm");
        {
            const ModalDialogDriver<FindInFolderDialog> driver([&](FindInFolderDialog &d) {
                shown = d.ED_Folder->text();
                d.reject();
            });
            commands.MNU_FindInFolderClick();
        }
        QCOMPARE(shown, QDir::toNativeSeparators(other));
    }
};

// The tests make widgets, so they need the QApplication this macro creates.
QTEST_MAIN(TestFindInFolderDialog)
#include "tst_findinfolderdialog.moc"
