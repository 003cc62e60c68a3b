/*
 * Drives the page check through the main window, with real key presses and mouse clicks on a small
 * page saved in a temporary folder. Before each test a new window opens that page; F7 then starts
 * a check which ends later, so the tests wait for the checked signal or poll isChecking() before
 * they read the panel's rows. The cases follow a list through its life: filled, used for jumps,
 * greyed by an edit, rebuilt by the next F7 and emptied by New or Open. The expected lines,
 * columns and messages depend on the exact bytes of FaultyPage and on the files initTestCase()
 * writes beside it.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "PageCheckCommands.h"
#include "PageCheckPanel.h"
#include "PictureFixtures.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace kivo;

namespace {

// A page with one finding of each kind: a picture of the wrong size (line 8),
// a link to a file that was renamed (line 9) and a missing end tag (line 10).
const QByteArray FaultyPage =
    "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<title>Faults</title>\r\n</head>\r\n<body>\r\n"
    "<p><img src=\"images/logo.gif\" width=\"100\" height=\"60\" alt=\"Logo\"></p>\r\n"
    "<p><a href=\"old-name.htm\">next</a></p>\r\n"
    "<p>Some <b>bold text</p>\r\n"
    "</body>\r\n</html>\r\n";

} // namespace

// The page check in the main window: F7 lists the findings under the text,
// a row takes the caret to its place, an edit marks the list out of date.
class TestPageCheckWindow : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // The working directory from before the tests; init() moves into the temporary folder and
    // cleanup() comes back here.
    QString startDirectory;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    TextControl &text() const { return window->textControl(); }
    PageCheckPanel *panel() const { return window->DK_PageCheck; }
    QTreeWidget *rows() const { return panel()->LV_Findings; }

    // F7 in the text control, then the end of the check.
    void checkByKey()
    {
        // The spy has to exist before the key press, or a signal could go by unseen. wait() counts
        // only signals that arrive while it runs, so this also relies on the check ending after
        // keyClick() has returned.
        QSignalSpy done(&window->pageCheckCommands(), &PageCheckCommands::checked);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        QVERIFY(done.wait(20000));
    }

    // Opens the page from disk instead of setting its text, because relative links are checked
    // only when the page has a file to be relative to. The focus is then put in the text, where
    // the tests type.
    void openFaultyPage()
    {
        QCOMPARE(window->fileCommands().OpenDocument(home.filePath(QStringLiteral("page.htm"))),
                 FileCommands::OpenResult::Opened);
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
    }

    // The caret where row `row` points (its line and column, from 1).
    void verifyJumpedTo(int line, int column)
    {
        // The click or the Enter key left the focus in the list, so the jump has to hand it back
        // to the text.
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        QCOMPARE(text().SelectionLength(), 0);
        QCOMPARE(text().SelectionStart(), text().lineIndex(line - 1) + column - 1);
    }

    // Looks the kind up in column 1. The result is null when no row matches and also when several
    // do, so callers can rely on a non-null row being the only one of its kind.
    QTreeWidgetItem *rowOfKind(const QString &kind) const
    {
        const QList<QTreeWidgetItem *> found = rows()->findItems(kind, Qt::MatchExactly, 1);
        return found.size() == 1 ? found.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        startDirectory = QDir::currentPath();
        QDir(home.path()).mkpath(QStringLiteral("images"));
        // The picture is really 120 x 60 while the page claims 100 x 60, which makes the size
        // finding. Only new-name.htm is written, so the page's link to old-name.htm has no target.
        test::writeBytes(home.filePath(QStringLiteral("images/logo.gif")), test::gifFile(120, 60));
        test::writeBytes(home.filePath(QStringLiteral("new-name.htm")), "<p>moved</p>");
        test::writeBytes(home.filePath(QStringLiteral("page.htm")), FaultyPage);
    }
    // The page file is written once for the whole run. The tests change only the text in the
    // window and do not save it, so each one opens the same faulty page.
    void init()
    {
        QVERIFY(QDir::setCurrent(home.path()));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
        openFaultyPage();
    }
    void cleanup()
    {
        // The window goes first, so that a message raised while it is being destroyed is still
        // caught by the check of the prompts.
        window.reset();
        prompts.verifyNoUnexpectedMessages();
        QDir::setCurrent(startDirectory);
    }

    void checkPageIsInTheSearchMenuOnF7()
    {
        QAction *item = window->menuAction(QStringLiteral("Check_Page"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Check &Page"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(window->findChild<QMenu *>(QStringLiteral("MNU_Search"))->actions().contains(item));
        // Opening a page does not bring the panel up; it stays hidden until a check is asked for.
        QVERIFY(panel()->isHidden());
    }

    void findingsAreListedOneRowEach()
    {
        // checkByKey() is of no use here: it returns when the check has ended, and the working
        // state would be over.
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        // The panel says that the check is working until its findings come.
        QVERIFY(panel()->isVisible());
        QVERIFY(panel()->PB_Checking->isVisible());
        QCOMPARE(panel()->LB_CheckState->text(), QStringLiteral("Checking the page..."));
        // Two waits, as the end of the check and the hiding of the progress bar are separate
        // states; the rows are read after both.
        QTRY_VERIFY_WITH_TIMEOUT(!window->pageCheckCommands().isChecking(), 20000);
        QTRY_VERIFY(!panel()->PB_Checking->isVisible());

        QCOMPARE(rows()->topLevelItemCount(), 3);
        QCOMPARE(panel()->LB_CheckState->text(), QStringLiteral("3 findings"));
        // Column 0 is the line, 1 the kind and 2 the message; the rows are expected in the order
        // of the lines.
        const QStringList expected[] = {
            {"8", "Picture size", "WIDTH=100 HEIGHT=60, but \"images/logo.gif\" is 120 x 60"},
            {"9", "Missing file", "HREF \"old-name.htm\" of <A>: no such file"},
            {"10", "Warning", "missing </b> before </p>"}};
        for (int row = 0; row < 3; ++row) {
            QTreeWidgetItem *item = rows()->topLevelItem(row);
            QCOMPARE((QStringList{item->text(0), item->text(1), item->text(2)}), expected[row]);
        }
    }

    void doubleClickPutsTheCaretOnTheFinding()
    {
        checkByKey();
        QTreeWidgetItem *item = rowOfKind(QStringLiteral("Warning"));
        QVERIFY(item);
        // visualItemRect() gives viewport coordinates, so the row is scrolled into view first and
        // the mouse events go to the viewport, not to the tree itself.
        rows()->scrollToItem(item);
        const QPoint centre = rows()->visualItemRect(item).center();
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(rows()->viewport(), Qt::LeftButton, {}, centre);
        verifyJumpedTo(10, 9);   // Tidy's column: the <b> left open
    }

    void enterPutsTheCaretOnTheFinding()
    {
        checkByKey();
        QTreeWidgetItem *item = rowOfKind(QStringLiteral("Missing file"));
        QVERIFY(item);
        rows()->setFocus();
        QTRY_VERIFY(rows()->hasFocus());
        // Enter acts on the current row, so the row is made current without a click.
        rows()->setCurrentItem(item);
        QTest::keyClick(rows(), Qt::Key_Return);
        // The "<p>" before it takes columns 1 to 3.
        verifyJumpedTo(9, 4);   // the <a> tag
    }

    void checkLeavesTheTextUnchanged()
    {
        const QString before = text().rawText();
        checkByKey();
        QCOMPARE(text().rawText(), before);
        QVERIFY(!window->fileCommands().UnsavedChanges());
        QVERIFY(!panel()->isOutOfDate());
    }

    void editMarksTheListOutOfDateUntilTheNextCheck()
    {
        checkByKey();
        QVERIFY(!panel()->isOutOfDate());
        QCOMPARE(panel()->windowTitle(), QStringLiteral("Page Check"));
        // A default brush means the row has no colour of its own.
        QCOMPARE(rows()->topLevelItem(0)->foreground(2), QBrush());

        text().setCaret(text().lineIndex(9));
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("x"));
        QVERIFY(panel()->isOutOfDate());
        QCOMPARE(panel()->windowTitle(), QStringLiteral("Page Check (out of date)"));
        QVERIFY(panel()->LB_CheckState->text().startsWith(QStringLiteral("Out of date")));
        // The expected grey comes from the panel's own palette, so the comparison holds under any
        // colour scheme.
        const QBrush grey = panel()->palette().brush(QPalette::Disabled, QPalette::Text);
        for (int row = 0; row < rows()->topLevelItemCount(); ++row)
            QCOMPARE(rows()->topLevelItem(row)->foreground(2), grey);

        checkByKey();
        QVERIFY(!panel()->isOutOfDate());
        QCOMPARE(panel()->windowTitle(), QStringLiteral("Page Check"));
        QCOMPARE(rows()->topLevelItem(0)->foreground(2), QBrush());
    }

    void editDuringTheCheckMarksItsListOutOfDate()
    {
        QSignalSpy done(&window->pageCheckCommands(), &PageCheckCommands::checked);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        // Typed after F7 but before the findings arrive: they describe the text as it was without
        // the "x", so the list must be out of date from the moment it appears.
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("x"));
        QVERIFY(done.wait(20000));
        QVERIFY(panel()->isOutOfDate());
    }

    void secondCheckDuringACheckRunsOnTheNewText()
    {
        QSignalSpy done(&window->pageCheckCommands(), &PageCheckCommands::checked);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        // Index 10 is the start of the </body> line, so the new link still lies inside the body.
        text().setCaret(text().lineIndex(10));
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<a href=\"gone.htm\">x</a>"));
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        QVERIFY(done.wait(20000));
        QCOMPARE(done.size(), 1);   // the first check's findings are never shown
        QVERIFY(!panel()->isOutOfDate());
        // Only the text typed after the first F7 holds this link, so finding its row proves that
        // the list comes from the second check.
        QVERIFY(!rows()->findItems(QStringLiteral("HREF \"gone.htm\" of <A>: no such file"),
                                   Qt::MatchExactly, 2).isEmpty());
    }

    // New and Open put another page in the text: the old page's findings,
    // which point at its lines, go, and the next check lists the new page's.
    void anotherDocumentEmptiesThePanel_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("New") << false;
        QTest::newRow("Open") << true;
    }
    void anotherDocumentEmptiesThePanel()
    {
        QFETCH(bool, open);
        checkByKey();
        QVERIFY(rows()->topLevelItemCount() > 0);
        if (open) {
            // Queued before the click, since the file prompt takes its answer while the click is
            // being handled.
            prompts.openAnswers.enqueue(home.filePath(QStringLiteral("new-name.htm")));
            window->BT_LOADHTML->click();
            QCOMPARE(window->fileCommands().CurrentFile(), home.filePath(QStringLiteral("new-name.htm")));
        } else {
            window->BT_NEW->click();
        }
        QCOMPARE(rows()->topLevelItemCount(), 0);
        QVERIFY(panel()->isVisible());
        QVERIFY(!panel()->isOutOfDate());
        QCOMPARE(panel()->windowTitle(), QStringLiteral("Page Check"));
        QCOMPARE(panel()->LB_CheckState->text(),
                 QStringLiteral("This page has not been checked. Press F7 to check it."));

        // An empty list has nothing to be out of date.
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<p>"));
        QVERIFY(!panel()->isOutOfDate());
        checkByKey();
        QVERIFY(!panel()->LB_CheckState->text().startsWith(QStringLiteral("This page")));
    }

    // A check still running on the old page when New comes is not listed.
    void checkRunningWhenAnotherDocumentComesIsNotListed()
    {
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F7);
        // Makes sure that New really arrives in the middle of a check; otherwise the test would
        // prove nothing.
        QVERIFY(window->pageCheckCommands().isChecking());
        window->BT_NEW->click();
        // Waits on isChecking() and not on the checked signal, as no findings are to be announced
        // for the page that has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!window->pageCheckCommands().isChecking(), 20000);
        QCOMPARE(rows()->topLevelItemCount(), 0);
        QVERIFY(!panel()->PB_Checking->isVisible());
        QVERIFY(panel()->LB_CheckState->text().startsWith(QStringLiteral("This page has not been checked")));
    }

    void fixedPageYieldsNoFindings()
    {
        QString page = QString::fromUtf8(FaultyPage);
        // One repair for each finding: the width now fits the 120 x 60 picture, the link names a
        // file that exists, and the <b> is closed. setText() leaves the page's file as it is, so
        // relative links are still looked up.
        page.replace(QStringLiteral("width=\"100\""), QStringLiteral("width=\"120\""))
            .replace(QStringLiteral("old-name.htm"), QStringLiteral("new-name.htm"))
            .replace(QStringLiteral("bold text</p>"), QStringLiteral("bold text</b></p>"));
        QVERIFY(text().setText(page));
        checkByKey();
        QCOMPARE(rows()->topLevelItemCount(), 0);
        QCOMPARE(panel()->LB_CheckState->text(), QStringLiteral("No findings"));
    }

    void unsavedPageSaysRelativeLinksAreNotChecked()
    {
        window->fileCommands().BT_NEWClick();
        QVERIFY(window->fileCommands().CurrentFile().isEmpty());
        // The same missing target as in FaultyPage, which would give a "Missing file" row if the
        // page had a file.
        QVERIFY(text().setText(QStringLiteral("<a href=\"old-name.htm\">x</a>")));
        checkByKey();
        QVERIFY(!rowOfKind(QStringLiteral("Missing file")));
        QVERIFY(panel()->LB_CheckState->text().endsWith(
            QStringLiteral("Relative links are checked once the page is saved.")));
    }
};

QTEST_MAIN(TestPageCheckWindow)
#include "tst_pagecheckwindow.moc"
