/*
 * Follows a document in the main window from a file named on the command line to the question
 * asked at close, including saving and the Close menu item. Each test builds a window with
 * makeWindow and, through showAndActivate, waits for its start-up to end, because the command-line
 * file is opened and the page chosen by then. Questions and save dialogs are answered from queues
 * in the shared prompts object, so an answer must be queued before the call that asks. A new home
 * folder for each test keeps the recent files and settings apart.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "TagAwareCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {
const QString SaveQuestion = QStringLiteral("Save changes to HTML file?");
}

// The document's life in the main window: the file named on the command
// line, and the unsaved-changes question at close.
class TestDocumentLife : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    test::ScriptedPrompts prompts;

    // A line of 0 means that none was asked for, which is the default.
    std::unique_ptr<TFM_MainForm> makeWindow(const QStringList &arguments = {}, int line = 0)
    {
        TFM_MainForm::Options options;
        options.arguments = arguments;
        options.line = line;
        options.showAbout = [](QWidget *) {};
        return std::make_unique<TFM_MainForm>(prompts, options);
    }

    // Writes the bytes without any conversion of line ends or encoding, which the tests that
    // compare offsets and bytes depend on.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = home->filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // QVERIFY leaves the function with a plain return when it fails, so a helper that uses it has
    // to return void.
    static void showAndActivate(TFM_MainForm &window)
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.StartupDone());
    }

private slots:
    // Runs after each test, so a message that no test expected fails the one that raised it.
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        prompts = test::ScriptedPrompts();
    }

    void fileOnTheCommandLineIsOpened()
    {
        const QString page = writeFile(QStringLiteral("page.htm"), "<P>Hello</P>\r\n");
        auto window = makeWindow({page});
        showAndActivate(*window);
        QCOMPARE(window->textControl().text(), QStringLiteral("<P>Hello</P>\r\n"));
        QCOMPARE(window->shownTitle(), QStringLiteral("KivoPro32 - ") + page);
        QCOMPARE(window->fileCommands().recentFiles().HistoryList(), QStringList{page});
        // Page 1 is the preview and page 0 the document itself.
        QCOMPARE(window->TabSet1->currentIndex(), 1);
        QVERIFY(!window->fileCommands().UnsavedChanges());
        QVERIFY(prompts.messages().isEmpty());
    }

    // "kivopro +N page.htm": the page opens with the caret at the start of
    // line N, on the document page so that the line is seen; without a line
    // the start-up shows the preview as before.
    void lineOnTheCommandLinePutsTheCaretThere_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("caret");
        // Lines start at offsets 0, 6 and 12 (every line break counts two).
        QTest::newRow("no line asked for: the start") << 0 << 0;
        QTest::newRow("line 1") << 1 << 0;
        QTest::newRow("line 3") << 3 << 12;
        // The text is 3 * 6 = 18 characters long, so a line beyond the last one puts the caret at
        // 18 and is no error.
        QTest::newRow("past the last line: the end") << 9 << 18;
    }
    void lineOnTheCommandLinePutsTheCaretThere()
    {
        QFETCH(int, line);
        QFETCH(int, caret);
        const QString page = writeFile(QStringLiteral("lines.htm"), "<P>1\r\n<P>2\r\n<P>3\r\n");
        auto window = makeWindow({page}, line);
        showAndActivate(*window);
        QCOMPARE(window->textControl().SelectionStart(), caret);
        QCOMPARE(window->textControl().SelectionLength(), 0);
        // Asking for a line keeps the document page in front, where the caret can be seen.
        // Otherwise the preview comes up.
        QCOMPARE(window->TabSet1->currentIndex(), line > 0 ? 0 : 1);
    }

    void missingFileOnTheCommandLineIsReported()
    {
        const QString missing = home->filePath(QStringLiteral("missing.htm"));
        // The second name does not exist either, yet a single message is expected below: just the
        // first argument is opened.
        auto window = makeWindow({missing, QStringLiteral("ignored.htm")});
        showAndActivate(*window);
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("Cannot open file ") + missing
                                                     + QStringLiteral("\nNo such file or directory")});
        QCOMPARE(window->shownTitle(), QStringLiteral("KivoPro32"));
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
        // After a failed open the window stays on the document page and does not go to the
        // preview.
        QCOMPARE(window->TabSet1->currentIndex(), 0);
        QCOMPARE(window->NB_MainWindow->currentIndex(), 0);
    }

    void closingAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // The answer travels as an int because the test data column is declared that way; the test
        // turns it back into an Answer.
        QTest::newRow("Cancel keeps the program running") << int(Answer::Cancel) << false;
        QTest::newRow("No closes without saving") << int(Answer::No) << true;
    }
    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        auto window = makeWindow();
        showAndActivate(*window);
        window->HTML_WINDOW->setFocus();
        // A real key press, so the unsaved flag has to be set by typing and not by a call from the
        // test.
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_X);
        QVERIFY(window->fileCommands().UnsavedChanges());
        prompts.answers.enqueue(Answer(answer));
        // close() returns false when the window refuses to close, and the window then has to stay
        // visible.
        QCOMPARE(window->close(), closes);
        QCOMPARE(prompts.messageTexts(), QStringList{SaveQuestion});
        QCOMPARE(window->isVisible(), !closes);
    }

    void yesOnAnUntitledDocumentAsksForANameAndCancelKeepsRunning()
    {
        auto window = makeWindow();
        showAndActivate(*window);
        window->textControl().ReplaceSelection(QStringLiteral("text"));
        prompts.answers.enqueue(Answer::Yes);
        // An empty optional stands for a save dialog that was cancelled. The document has no name
        // yet, so Yes leads to that dialog, and giving it up must stop the close as well.
        prompts.saveAnswers.enqueue(std::nullopt);
        QVERIFY(!window->close());
        QCOMPARE(prompts.messageTexts(), QStringList{SaveQuestion});
        QVERIFY(window->isVisible());
        QCOMPARE(prompts.saveDialogs.size(), 1);
        // The text was not written anywhere, so it still counts as unsaved.
        QVERIFY(window->fileCommands().UnsavedChanges());
    }

    void yesSavesAndCloses()
    {
        const QString target = home->filePath(QStringLiteral("saved.htm"));
        auto window = makeWindow();
        showAndActivate(*window);
        window->textControl().ReplaceSelection(QStringLiteral("kept"));
        prompts.answers.enqueue(Answer::Yes);
        prompts.saveAnswers.enqueue(target);
        // The close goes through because the save succeeded; the file is read back below to prove
        // it.
        QVERIFY(window->close());
        QCOMPARE(prompts.messageTexts(), QStringList{SaveQuestion});
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("kept"));
    }

    void closeItemBehavesLikeNew()
    {
        const QString page = writeFile(QStringLiteral("a.htm"), "abc");
        auto window = makeWindow({page});
        showAndActivate(*window);
        // The document is unchanged, so the command empties it without a question; cleanup would
        // catch one.
        window->menuAction(QStringLiteral("MNU_Close"))->trigger();
        QVERIFY(window->textControl().text().isEmpty());
        QCOMPARE(window->shownTitle(), QStringLiteral("KivoPro32"));
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
        // The recent file shows in the menu after New.
        QAction *first = window->menuAction(QStringLiteral("History1"));
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("&1 ") + page);
    }

    void unchangedFileSurvivesOpenAndSave()
    {
        // Byte 81 has no character in Windows-1252, one break is a lone line feed and the last
        // line has no break. Each of these would be lost if the program rewrote the text in a
        // uniform way when saving.
        const QByteArray bytes("caf\xE9 \x80 \x81\nsecond line\r\nno break");   // Windows-1252, mixed breaks
        const QString page = writeFile(QStringLiteral("legacy.htm"), bytes);
        auto window = makeWindow({page});
        showAndActivate(*window);
        // Saving without an edit must give back the same bytes, not just the same visible text.
        window->menuAction(QStringLiteral("MNU_Save"))->trigger();
        QFile saved(page);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }
};

QTEST_MAIN(TestDocumentLife)
#include "tst_documentlife.moc"
