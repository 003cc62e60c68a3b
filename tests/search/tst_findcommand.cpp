// "&Find" and "Find &Next" over the source in a real text control, and the
// find in the preview when the viewer is the active control.
#include "SearchFixture.h"

#include "PositionHelpers.h"

#include <QCheckBox>

using namespace kivo;
using namespace kivo::test;

namespace {

// Gives the exact wording the command must show, so any change to the message fails the tests that
// compare it. For abc the result reads: Search String "abc" not found.
QString notFound(const QString &text)
{
    return QStringLiteral("Search String \"") + text + QStringLiteral("\" not found");
}

// Builds text whose line i reads "line i", counted from 0, so the number in a line equals the
// index the control uses for it. There is no line break after the last line, so text appended to
// the result lands on that line.
QString lines(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("line %1").arg(i);
    return list.join(QLatin1String("\r\n"));
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its matching _data slot adds. The
// fixture in `f` is built anew for each run, so dialog contents, selection and recorded messages
// don't leak from one row into the next.
class TestFindCommand : public QObject {
    Q_OBJECT
    std::unique_ptr<SearchFixture> f;

    // "&Find" with the dialog filled from `input` and closed with Ok.
    bool findWithDialog(const DialogInput &input)
    {
        // The result tells only whether the dialog appeared, not whether the text was found.
        // Callers read the outcome from the control's selection and the recorded prompts.
        return runWithDialog(fillAndClick(input, &TFM_Replace::BT_OK),
                             [this] { f->commands.MNU_FindClick(&f->findItem); });
    }
    bool findNext()
    {
        // No dialog is expected here, so callers check for false. The handler is there for the
        // failing case: should a dialog open after all, Cancel ends its modal run and the test
        // fails instead of hanging.
        return runWithDialog([](TFM_Replace &d) { d.BT_Cancel->click(); },
                             [this] { f->commands.MNU_FindClick(&f->findNextItem); });
    }

private slots:
    void init() { f = std::make_unique<SearchFixture>(); }
    void cleanup()
    {
        // Must come before the reset, since the prompts live inside the fixture. The modal check
        // comes last, when the fixture's own dialog is already gone, so whatever is still modal
        // then was left behind.
        f->prompts.verifyNoUnexpectedMessages();
        f.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        // Offsets count characters from the start of the whole text, with \r and \n as one each.
        // In "one\r\ntwo\r\nthree" the last word therefore starts at 10.
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("fromTop");
        QTest::addColumn<int>("hitStart");   // -1: not found
        const QString longLine = QString(300, QLatin1Char('x')) + QStringLiteral("needle");
        const QString q200(200, QLatin1Char('q'));
        QTest::newRow("without case flag table finds TABLE")
            << "<TABLE>" << 0 << 0 << "table" << false << true << 1;
        // The miss here and the hit in the row above differ only in the flag. The next row holds
        // both spellings, so a search that ignored the flag would stop at 1 instead of 8.
        QTest::newRow("with case flag table does not find TABLE")
            << "<TABLE>" << 0 << 0 << "table" << true << true << -1;
        QTest::newRow("with case flag the exact case is found")
            << "<TABLE> table" << 0 << 0 << "table" << true << true << 8;
        // The T differs in case as well and does fold, so the accented letters alone cause the
        // miss. If they folded too, the hit would be at 0.
        QTest::newRow("case folding leaves accented letters apart")
            << "\u00c9t\u00e9" << 0 << 0 << "\u00e9T\u00c9" << false << true << -1;
        // With nothing selected, the caret's line is searched from its beginning, not from the
        // caret: the caret stands at 8 and the hit is at 0. Only a selection moves the starting
        // point within the line.
        QTest::newRow("caret mid-line finds an occurrence before it")
            << "foo bar baz" << 8 << 0 << "foo" << false << false << 0;
        QTest::newRow("never wraps to lines above the caret")
            << "foo\r\nbar\r\nbaz" << 11 << 0 << "foo" << false << false << -1;
        QTest::newRow("behind a selected hit on its line")
            << "abc abc" << 0 << 3 << "abc" << false << false << 4;
        // The search resumes at the end of the selection, 0 + 2 = 2. Resuming one character behind
        // its start would give the overlapping hit at 1.
        QTest::newRow("hit starting right at the end of the selection")
            << "aaaa" << 0 << 2 << "aa" << false << false << 2;
        QTest::newRow("from top: first line searched from its start")
            << "abc\r\nxx abc abc" << 8 << 3 << "abc" << false << true << 0;
        // From-top moves the start to the first line, but the line holding the selection is still
        // searched only from the selection's end. Here both are the same line, so the occurrence
        // at 0 is passed over and the one at 8 is taken.
        QTest::newRow("from top: on the selection's line only behind it")
            << "abc abc abc" << 4 << 3 << "abc" << false << true << 8;
        // The selection covers 2 to 10 and ends on the second line, behind the "abc" at 7. That
        // line is searched from 10 on, which gives 11.
        QTest::newRow("selection over lines: goes on behind its end")
            << "x abc\r\nabc abc" << 2 << 8 << "abc" << false << false << 11;
        QTest::newRow("match beginning right of column 255")
            << longLine << 0 << 0 << "needle" << false << true << 300;
        // The search text has 250 characters and as a whole occurs nowhere in the 202 characters
        // of text. Only its first 200, all q, match, right behind the leading dash.
        QTest::newRow("search text cut to its first 200 characters")
            << "-" + q200 + "-" << 0 << 0 << q200 + QString(50, QLatin1Char('z')) << false << true << 1;
        QTest::newRow("on a later line")
            << "one\r\ntwo\r\nthree" << 0 << 0 << "three" << false << false << 10;
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, fromTop);
        QFETCH(int, hitStart);
        QVERIFY(f->show(text));
        f->control.select(selStart, selLength);
        QVERIFY(findWithDialog({find, matchCase, fromTop, {}}));
        // The expected selection length, and the text quoted in the message, follow the cut search
        // text rather than what was typed.
        const QString used = find.left(200);
        if (hitStart >= 0) {
            QCOMPARE(f->control.SelectionStart(), hitStart);
            QCOMPARE(f->control.SelectionLength(), used.size());
            QCOMPARE(f->prompts.messages.size(), 0);
        } else {
            // A miss must leave the selection exactly as it was set before the command, not
            // collapse it or move the caret.
            QCOMPARE(f->control.SelectionStart(), selStart);
            QCOMPARE(f->control.SelectionLength(), selLength);
            QCOMPARE(f->prompts.messageTexts(), QStringList{notFound(used)});
            QCOMPARE(f->prompts.messages.first().kind, MessageKind::Information);
            QCOMPARE(f->prompts.messages.first().buttons, Buttons::Ok);
        }
        // A search may only move the selection. Comparing the whole text also catches altered line
        // breaks.
        QCOMPARE(f->control.text(), text);
    }

    // In "abcabc" the two occurrences in turn, then "not found" with the
    // second one still selected, and again: the search never starts over.
    void findNextWalksToTheEndAndStops()
    {
        QVERIFY(f->show(QStringLiteral("abcabc")));
        QVERIFY(findWithDialog({QStringLiteral("abc"), false, true, {}}));
        QCOMPARE(f->control.SelectionStart(), 0);
        QVERIFY(!findNext());
        QCOMPARE(f->control.SelectionStart(), 3);
        QCOMPARE(f->control.SelectionLength(), 3);
        // Recorded messages add up over the test, so round 1 expects one and round 2 expects two:
        // every further try reports again.
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(!findNext());
            QCOMPARE(f->prompts.messages.size(), round);
            QCOMPARE(f->control.SelectionStart(), 3);
            QCOMPARE(f->control.SelectionLength(), 3);
        }
        QCOMPARE(f->prompts.messageTexts().last(), notFound(QStringLiteral("abc")));
    }

    // "Find &Next" takes what the dialog holds, even a text never searched
    // for, and the options as they are; from-top plays no part in it.
    void findNextUsesTheDialogAsItIs()
    {
        QVERIFY(f->show(QStringLiteral("Word word\r\nword")));
        f->dialog.CB_Find->setEditText(QStringLiteral("word"));
        f->dialog.CHK_Case->setChecked(true);
        // The caret stands behind "Word" with nothing selected, so its line is searched from 0.
        // Only the case flag taken from the dialog skips "Word" and makes 5 the first hit; the
        // second run then goes on to the next line, at 11.
        f->control.setCaret(4);
        QVERIFY(!findNext());
        QCOMPARE(f->control.SelectionStart(), 5);
        QVERIFY(!findNext());
        QCOMPARE(f->control.SelectionStart(), 11);
        QCOMPARE(f->prompts.messages.size(), 0);
    }

    void blankTextDoesNothing_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("viaFindItem");
        QTest::newRow("empty, Find") << "" << true;
        QTest::newRow("one blank, Find") << " " << true;
        QTest::newRow("tab first, Find") << "\tline" << true;
        QTest::newRow("empty, Find Next") << "" << false;
        QTest::newRow("one blank, Find Next") << " " << false;
    }
    void blankTextDoesNothing()
    {
        QFETCH(QString, find);
        QFETCH(bool, viaFindItem);
        QVERIFY(f->show(QStringLiteral(" \tline  ")));
        // Selects the tab and the "l", so a search that ran by mistake would start at 3 and show
        // itself: a single blank would be found at 6, while "\tline" would bring up a message.
        f->control.select(1, 2);
        if (viaFindItem) {
            QVERIFY(findWithDialog({find, false, true, {}}));
        } else {
            f->dialog.CB_Find->setEditText(find);
            QVERIFY(!findNext());
        }
        QCOMPARE(f->control.SelectionStart(), 1);
        QCOMPARE(f->control.SelectionLength(), 2);
        QCOMPARE(f->prompts.messages.size(), 0);
    }

    void cancelSearchesNothing()
    {
        QVERIFY(f->show(QStringLiteral("abc")));
        // An "abc" searched for from here would be found at 0 and selected, so an unmoved caret at
        // 3 shows that Cancel stopped the search.
        f->control.setCaret(3);
        QVERIFY(runWithDialog(fillAndClick({QStringLiteral("abc"), false, true, {}},
                                           &TFM_Replace::BT_Cancel),
                              [this] { f->commands.MNU_FindClick(&f->findItem); }));
        QCOMPARE(f->control.SelectionStart(), 3);
        QCOMPARE(f->control.SelectionLength(), 0);
        QCOMPARE(f->prompts.messages.size(), 0);
    }

    void hitLineBecomesTopLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("hit further down scrolls down") << 60;
        QTest::newRow("hit near the top") << 3;
    }
    void hitLineBecomesTopLine()
    {
        QFETCH(int, line);
        QVERIFY(f->show(lines(120)));
        f->control.setCaret(f->control.lineIndex(30));
        ScrollCaretToTop(f->control);
        QCOMPARE(f->control.firstVisibleLine(), 30);
        QVERIFY(findWithDialog({QStringLiteral("line %1").arg(line), false, true, {}}));
        QCOMPARE(f->control.SelectionStart(), f->control.lineIndex(line));
        QCOMPARE(f->control.firstVisibleLine(), line);
    }

    // "&Find" shows "Search From &Begining" exactly when the text control is
    // the active control; "&Replace" leaves it as the last find left it.
    void fromTopShownOnlyForTheSource_data()
    {
        QTest::addColumn<bool>("viewerActive");
        QTest::newRow("source active: shown") << false;
        QTest::newRow("preview active: hidden") << true;
    }
    void fromTopShownOnlyForTheSource()
    {
        QFETCH(bool, viewerActive);
        QVERIFY(f->show(QStringLiteral("abc")));
        f->viewerActive = viewerActive;
        // Both flags start as the opposite of what is expected, so the comparisons fail if a
        // handler never gets to set them.
        bool shownInFind = viewerActive;
        bool shownInReplace = viewerActive;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                // Read while the dialog is open, because a child of a hidden window counts as not
                // visible whatever its own setting.
                shownInFind = d.CHK_FromTop->isVisible();
                d.BT_Cancel->click();
            },
            [this] { f->commands.MNU_FindClick(&f->findItem); }));
        // Switching the active control between the two commands separates remembering from
        // recomputing. After a find over the source the box must still show in Replace although
        // the preview is now active, and the other way round.
        f->viewerActive = !viewerActive;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                shownInReplace = d.CHK_FromTop->isVisible();
                d.BT_Cancel->click();
            },
            [this] { f->commands.MNU_ReplaceClick(); }));
        QCOMPARE(shownInFind, !viewerActive);
        QCOMPARE(shownInReplace, !viewerActive);
    }

    void fromTopShownForReplaceBeforeAnyFind()
    {
        QVERIFY(f->show(QStringLiteral("abc")));
        // With the preview active, a Replace that looked at the active control would hide the box.
        // As no find has run yet, it must show.
        f->viewerActive = true;
        bool shown = false;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                shown = d.CHK_FromTop->isVisible();
                d.BT_Cancel->click();
            },
            [this] { f->commands.MNU_ReplaceClick(); }));
        QVERIFY(shown);
    }

    // The item itself tells "&Find" from "Find &Next", not its caption.
    void theFindItemOpensTheDialogWhateverItsCaption_data()
    {
        QTest::addColumn<bool>("viaFindItem");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("dialogShown");
        QTest::newRow("the find item, captioned otherwise") << true << QStringLiteral("Find...") << true;
        QTest::newRow("another item captioned &Find") << false << QStringLiteral("&Find") << false;
    }
    void theFindItemOpensTheDialogWhateverItsCaption()
    {
        QFETCH(bool, viaFindItem);
        QFETCH(QString, caption);
        QFETCH(bool, dialogShown);
        QVERIFY(f->show(QStringLiteral("one word")));
        // Filled beforehand for the row that opens no dialog. Both rows then search for the same
        // word and must end with the same hit at 4, so only the dialog's appearance differs.
        f->dialog.CB_Find->setEditText(QStringLiteral("word"));
        QAction &item = viaFindItem ? f->findItem : f->findNextItem;
        item.setText(caption);
        const bool shown = runWithDialog(fillAndClick({QStringLiteral("word"), false, true, {}},
                                                      &TFM_Replace::BT_OK),
                                         [&] { f->commands.MNU_FindClick(&item); });
        QCOMPARE(shown, dialogShown);
        QCOMPARE(f->control.SelectionStart(), 4);
        QCOMPARE(f->control.SelectionLength(), 4);
    }

    // With the preview active the search goes to the viewer with the text and
    // the case flag; the source's selection stays, and a hit still scrolls
    // the text control's caret line to the top.
    void previewSearch_data()
    {
        QTest::addColumn<bool>("viaFindItem");
        QTest::addColumn<bool>("viewerFinds");
        QTest::newRow("Find, found in the page") << true << true;
        QTest::newRow("Find, not in the page") << true << false;
        QTest::newRow("Find Next, found in the page") << false << true;
    }
    void previewSearch()
    {
        QFETCH(bool, viaFindItem);
        QFETCH(bool, viewerFinds);
        // The source holds "Table" too, at the end of its last line. A search that went to the
        // source by mistake would find it there and move the selection, which the checks below
        // would notice.
        QVERIFY(f->show(lines(120) + QStringLiteral(" Table")));
        f->control.setCaret(f->control.lineIndex(80));
        f->control.lineScroll(50 - f->control.firstVisibleLine());
        QCOMPARE(f->control.firstVisibleLine(), 50);
        f->viewerActive = true;
        f->viewerFinds = viewerFinds;
        if (viaFindItem) {
            QVERIFY(findWithDialog({QStringLiteral("Table"), true, true, {}}));
        } else {
            f->dialog.CB_Find->setEditText(QStringLiteral("Table"));
            f->dialog.CHK_Case->setChecked(true);
            QVERIFY(!findNext());
        }
        QCOMPARE(f->viewerSearches.size(), 1);
        QCOMPARE(f->viewerSearches.first().text, QStringLiteral("Table"));
        QVERIFY(f->viewerSearches.first().matchCase);
        QCOMPARE(f->control.SelectionStart(), f->control.lineIndex(80));
        QCOMPARE(f->control.SelectionLength(), 0);
        if (viewerFinds) {
            QCOMPARE(f->prompts.messages.size(), 0);
            QCOMPARE(f->control.firstVisibleLine(), 80);
        } else {
            // A miss in the page is reported with the same message as one in the source, and the
            // view stays where it was.
            QCOMPARE(f->prompts.messageTexts(), QStringList{notFound(QStringLiteral("Table"))});
            QCOMPARE(f->control.firstVisibleLine(), 50);
        }
    }

    // A viewer busy with a load answers once the load has ended: the command
    // reports then, and not before.
    void previewAnswerThatComesLater_data()
    {
        QTest::addColumn<bool>("viewerFinds");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("found once the page is there") << true << QStringList{};
        QTest::newRow("not in the page once it is there")
            << false << QStringList{notFound(QStringLiteral("Table"))};
    }
    void previewAnswerThatComesLater()
    {
        QFETCH(bool, viewerFinds);
        QVERIFY(f->show(lines(3)));
        f->viewerActive = true;
        f->viewerAnswersLater = true;
        f->dialog.CB_Find->setEditText(QStringLiteral("Table"));

        // The command returns while the viewer's answer is still outstanding. The search has been
        // handed over once, but nothing may be reported yet.
        QVERIFY(!findNext());
        QCOMPARE(f->viewerSearches.size(), 1);
        QCOMPARE(f->prompts.messages.size(), 0);

        // Checked before the call because calling an empty std::function throws. Giving the answer
        // by hand plays the end of the load, and the message, if any, must come from this call.
        QVERIFY(f->pendingViewerAnswer);
        f->pendingViewerAnswer(viewerFinds);
        // QTEST compares with the "messages" column of the current row: an empty list for a hit,
        // one "not found" text for a miss.
        QTEST(f->prompts.messageTexts(), "messages");
    }
};

// Supplies the main function with the application object that widgets need. The moc output is
// included below it because a Q_OBJECT class declared in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(TestFindCommand)
#include "tst_findcommand.moc"
