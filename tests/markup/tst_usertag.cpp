/*
 * Drives the user tag window, a grid of start tags, end tags and descriptions, and compares what
 * it hands back, asks and writes with exact expected values. Some tests build TFM_UserTag directly
 * and call loadTags themselves; the others queue any answer in m_prompts, set up a
 * ModalDialogDriver whose callback works the window, and only then call ChooseUserTag. The two
 * file paths and m_prompts are shared by the tests, so init deletes the files beforehand and
 * cleanup checks and clears the messages afterwards. Expected files come from fileOf, because a
 * saved list has 254 lines however few entries are filled.
 */
#include "Usrtag32.h"

#include "ModalDialogDriver.h"
#include "ProfileFile.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"
#include "TestFiles.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kivo;

namespace {

// A grid row with three empty cells as it stands in the file: each field between backquotes,
// commas between the fields, CR LF at the end.
const QByteArray EmptyLine("``,``,``\r\n");

// Gives the exact bytes of a saved list that begins with `entries`. One entry is followed by 253
// empty lines, two by 252; with 254 or more nothing is added, and nothing is cut off either.
QByteArray fileOf(const QList<QByteArray> &entries)
{
    QByteArray bytes;
    for (const QByteArray &entry : entries)
        bytes += entry + "\r\n";
    for (qsizetype i = entries.size(); i < 254; ++i)
        bytes += EmptyLine;
    return bytes;
}

// Types `text` into the cell as the user does: the first key opens the
// cell's editor, which takes the rest, and Enter ends the edit.
void typeIntoCell(StringGrid &grid, int col, int row, const QString &text)
{
    // The keys go to the current cell, so row and column have to be set before the first one is
    // sent.
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClicks(&grid, text.left(1));
    // A failed QVERIFY in this helper records the failure and returns from the helper only; the
    // calling test carries on.
    QVERIFY(grid.isEditing());
    // The editor is looked up by the current index, so this works only while the edit is open on
    // that cell. The cast gives null for an editor that is not a QLineEdit, which the next check
    // catches.
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(editor);
    // No Enter is sent here, so the editor is still open when the helper returns.
    // insertTakesACellStillBeingTyped relies on that, and escapeAfterAnEditAsksToSave sends Return
    // itself.
    QTest::keyClicks(editor, text.mid(1));
}

} // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data,
// which supply the rows for the slot of the same name. init and cleanup run around every such row,
// not just around every slot.
class TstUserTag : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        m_settingsFile = m_home.filePath(QStringLiteral("KIVO.INI"));
        m_tagFile = m_home.filePath(QStringLiteral("usertags.lst"));
        // The results of both removals are ignored because the files usually do not exist yet.
        // QFile::remove does not delete a folder, so a test that puts one at these paths has to
        // clear it away itself.
        QFile::remove(m_settingsFile);
        QFile::remove(m_tagFile);
    }
    void cleanup()
    {
        // The messages are checked before they are cleared. m_prompts outlives the single test, so
        // without the clearing the next test would find these texts in messageTexts().
        m_prompts.verifyNoUnexpectedMessages();
        m_prompts.clearMessages();
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Windows built on a test's stack are gone by now, so a visible one here was left open by
        // the code under test.
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
    }

    void namesCaptionsAndGrid()
    {
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        // init has removed the list file, so this also shows that a missing list counts as a
        // successful load.
        QVERIFY(window.loadTags());
        QCOMPARE(window.windowTitle(), QStringLiteral("User Tags"));
        QCOMPARE(window.size(), QSize(600, 396));
        // One heading row and 254 entry rows. The other tests rely on this split: grid row n holds
        // line n of the file.
        QCOMPARE(window.SG1->rowCount(), 255);
        QCOMPARE(window.SG1->colCount(), 3);
        QCOMPARE(window.SG1->fixedRows(), 1);
        QCOMPARE(window.SG1->fixedCols(), 0);
        QCOMPARE(window.SG1->cell(0, 0), QStringLiteral("Start Tag"));
        QCOMPARE(window.SG1->cell(1, 0), QStringLiteral("End Tag"));
        QCOMPARE(window.SG1->cell(2, 0), QStringLiteral("Description"));
        QCOMPARE(window.SG1->columnWidth(0), 184);
        QCOMPARE(window.SG1->columnWidth(1), 184);
        QCOMPARE(window.SG1->columnWidth(2), 178);
        QCOMPARE(window.SG1->rowHeight(1), 20);
        // Row 0 holds the fixed headings, so the first entry is the current one from the start.
        QCOMPARE(window.SG1->row(), 1);
        QCOMPARE(window.SG1->col(), 0);
        QVERIFY(window.SG1->isEditable());
        QVERIFY(window.BT_Insert->isDefault());
        QCOMPARE(window.BT_Insert->text(), QStringLiteral("&Insert Tags"));
        QCOMPARE(window.BT_Insert->toolTip(), QStringLiteral("Insert Tag / String"));
        QCOMPARE(window.BT_SaveTag->text(), QStringLiteral("&Save Tags"));
        QCOMPARE(window.BT_SaveTag->toolTip(), QStringLiteral("Save Tag List"));
        QVERIFY(!window.BT_SaveTag->isEnabled());
        // Qt shows a doubled ampersand in a button text as one ampersand; a single one, as in the
        // other captions, marks the shortcut letter.
        QCOMPARE(window.BT_SaveWin->text(), QStringLiteral("Save Window Size && Position"));
        QCOMPARE(window.BT_Close->text(), QStringLiteral("&Close"));
        QCOMPARE(window.BT_Close->toolTip(), QStringLiteral("Close"));
        QCOMPARE(window.BT_UP->toolTip(), QStringLiteral("Move Row Up"));
        QCOMPARE(window.BT_Down->toolTip(), QStringLiteral("Move Row Down"));
        QVERIFY(!window.BT_UP->icon().isNull());
    }

    // The three columns share the grid's width in their design proportions:
    // no horizontal scroll bar, so a click on Description cannot scroll
    // Start Tag out of sight.
    void columnsFitTheGrid_data()
    {
        QTest::addColumn<int>("widen");
        QTest::newRow("design size") << 0;
        QTest::newRow("widened window") << 200;
    }
    void columnsFitTheGrid()
    {
        QFETCH(int, widen);
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The resize comes after the window is exposed, so the columns must follow a change of
        // width and not just start out right.
        window.resize(window.width() + widen, window.height());
        // A lambda and not a stored sum, because QTRY_COMPARE evaluates its first argument again
        // on each attempt.
        const auto columnsWidth = [&window] {
            int sum = 0;
            for (int col = 0; col < window.SG1->colCount(); ++col)
                sum += window.SG1->columnWidth(col);
            return sum;
        };
        // The new width may reach the grid only once events have been processed, so the comparison
        // is retried until it holds or times out.
        QTRY_COMPARE(columnsWidth(), window.SG1->viewport()->width());
        QCOMPARE(window.SG1->horizontalScrollBar()->maximum(), 0);
        // The two tag columns have the same design width, 184; one pixel of difference is left for
        // rounding when the grid's width is shared out.
        QVERIFY(qAbs(window.SG1->columnWidth(0) - window.SG1->columnWidth(1)) <= 1);
        // Description is the narrower column by design, 178 against 184, and has to stay so after
        // widening.
        QVERIFY(window.SG1->columnWidth(2) < window.SG1->columnWidth(0));
        window.SG1->setCol(2);
        // Scrolling to the last column would push column 0 to a negative position if the columns
        // were wider than the viewport.
        window.SG1->scrollTo(window.SG1->model()->index(1, 2));
        QCOMPARE(window.SG1->columnViewportPosition(0), 0);
    }

    void firstUseSavesAllRowsOnlyAfterAnEdit()
    {
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        window.show();
        QVERIFY(window.loadTags());
        // Row 0 is left out because it holds the headings, which are not empty.
        for (int row = 1; row <= 254; ++row)
            QCOMPARE(window.SG1->cell(2, row), QString());
        QVERIFY(!window.BT_SaveTag->isEnabled());
        typeIntoCell(*window.SG1, 2, 1, QStringLiteral("Bold, strong"));
        // The editor is still open at this point, so typing alone must enable the button, without
        // waiting for the edit to end.
        QVERIFY(window.BT_SaveTag->isEnabled());
        QVERIFY(!QFile::exists(m_tagFile));
        // The click comes while the cell is still being edited, yet the bytes expected below
        // contain the typed text, so saving has to take over the open editor's text first.
        window.BT_SaveTag->click();
        QVERIFY(!window.BT_SaveTag->isEnabled());
        // The comma in the description needs no escaping: it stands between backquotes and so does
        // not separate fields.
        QCOMPARE(test::readBytes(m_tagFile), fileOf({"``,``,`Bold, strong`"}));
    }

    void listIsReadFromItsFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("row1");
        QTest::newRow("bold entry, CR LF") << QByteArray("`<B>`,`</B>`,`Bold text`\r\n")
                                           << QStringList{"<B>", "</B>", "Bold text"};
        QTest::newRow("LF line ends") << QByteArray("`<I>`,`</I>`,`Italic`\n`<U>`,`</U>`,`Under`\n")
                                      << QStringList{"<I>", "</I>", "Italic"};
        // 0x84, 0xE9 and 0x93 are the low opening quote, e acute and the closing quote in
        // Windows-1252. In this order they are not valid UTF-8, so the bytes cannot be read as
        // such. The literal is split after \x84 because a hex escape takes every hex digit that
        // follows, and the c, a and f of the word would count as digits.
        QTest::newRow("Windows-1252") << QByteArray("`<Q>`,`</Q>`,`Citation \x84" "caf\xe9\x93`\r\n")
                                      << QStringList{"<Q>", "</Q>", QStringLiteral("Citation „café“")};
    }
    void listIsReadFromItsFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, row1);
        test::writeBytes(m_tagFile, bytes);
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(window.loadTags());
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE((QStringList{window.SG1->cell(0, 1), window.SG1->cell(1, 1), window.SG1->cell(2, 1)}), row1);
        QCOMPARE(window.SG1->rowCount(), 255);
        // Filling the grid from the file does not count as a change.
        QVERIFY(!window.BT_SaveTag->isEnabled());
    }

    void windows1252ListIsSavedAsUtf8()
    {
        test::writeBytes(m_tagFile, "`<Q>`,`</Q>`,`caf\xe9`\r\n");
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(window.loadTags());
        // The slot is called directly because loading leaves the button disabled, and click() does
        // nothing on a disabled button.
        QVERIFY(window.BT_SaveTagClick());
        // The single byte E9 comes back as the two bytes C3 A9, and the one-line list is filled up
        // to 254 lines.
        QCOMPARE(test::readBytes(m_tagFile), fileOf({"`<Q>`,`</Q>`,`caf\xc3\xa9`"}));
    }

    void linesPast254AreDroppedOnSaving()
    {
        QByteArray bytes;
        for (int i = 1; i <= 300; ++i)
            bytes += QStringLiteral("`<T%1>`,``,`%1`\r\n").arg(i).toUtf8();
        test::writeBytes(m_tagFile, bytes);
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(window.loadTags());
        QCOMPARE(window.SG1->rowCount(), 255);
        QCOMPARE(window.SG1->cell(0, 254), QStringLiteral("<T254>"));
        QVERIFY(window.BT_SaveTagClick());
        const QByteArray saved = test::readBytes(m_tagFile);
        QCOMPARE(saved.count("\r\n"), 254);
        QVERIFY(saved.endsWith("`<T254>`,``,`254`\r\n"));
    }

    void rowMoves_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("up from the third entry") << true << 3 << 2;
        QTest::newRow("down from the first entry") << false << 1 << 2;
        QTest::newRow("up from the first entry does nothing") << true << 1 << 1;
        QTest::newRow("down from the last row does nothing") << false << 254 << 254;
    }
    void rowMoves()
    {
        QFETCH(bool, up);
        QFETCH(int, from);
        QFETCH(int, to);
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        // Each cell names its own origin, such as 3.1 for row 3, column 1, so a swap that missed a
        // column or took the wrong neighbour would show.
        for (int row = 1; row <= 254; ++row)
            for (int col = 0; col < 3; ++col)
                window.SG1->setCell(col, row, QStringLiteral("%1.%2").arg(row).arg(col));
        window.SG1->setRow(from);
        window.SG1->setCol(1);
        (up ? window.BT_UP : window.BT_Down)->click();
        // The selection follows the moved entry and stays in its column, so repeated clicks carry
        // the same entry further.
        QCOMPARE(window.SG1->row(), to);
        QCOMPARE(window.SG1->col(), 1);
        // Filling the cells with setCell does not enable saving; a move does, and a click at
        // either end of the list, which moves nothing, does not.
        QCOMPARE(window.BT_SaveTag->isEnabled(), from != to);
        // Moving row 3 up leaves 3.0, 3.1 and 3.2 in row 2 and 2.0, 2.1 and 2.2 in row 3. Where
        // `from` equals `to`, both comparisons look at the same unchanged row.
        for (int col = 0; col < 3; ++col) {
            QCOMPARE(window.SG1->cell(col, to), QStringLiteral("%1.%2").arg(from).arg(col));
            QCOMPARE(window.SG1->cell(col, from), QStringLiteral("%1.%2").arg(to).arg(col));
        }
        QCOMPARE(window.SG1->rowCount(), 255);
    }

    void tabMovesBetweenCells()
    {
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        window.show();
        // Keyboard focus needs an active window, so being exposed is not enough for this test.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.SG1->setFocus();
        window.SG1->setRow(1);
        window.SG1->setCol(0);
        QTest::keyClick(window.SG1, Qt::Key_Tab);
        QCOMPARE(window.SG1->col(), 1);
        QTest::keyClick(window.SG1, Qt::Key_Tab);
        // The third Tab leaves the last column, and the selection goes on to the first column of
        // row 2 instead of passing the focus to the next control.
        QTest::keyClick(window.SG1, Qt::Key_Tab);
        QCOMPARE(window.SG1->row(), 2);
        QCOMPARE(window.SG1->col(), 0);
        QVERIFY(window.SG1->hasFocus());
    }

    void insertHandsOverTheCurrentRowsTags_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Insert Tags button") << false;
        QTest::newRow("Enter, the default button") << true;
    }
    void insertHandsOverTheCurrentRowsTags()
    {
        QFETCH(bool, byEnter);
        // The second entry has quotation marks and a comma inside its fields and a space before
        // its end tag; all of them have to survive the reading, and the space must not be trimmed.
        test::writeBytes(m_tagFile, "`<B>`,`</B>`,`Bold`\r\n`<FONT SIZE=\"+1\">`,` </FONT>`,`Bigger, a bit`\r\n");
        // The driver has to exist before ChooseUserTag is called, because its callback must act
        // while that call is still waiting for the window.
        const test::ModalDialogDriver<TFM_UserTag> driver([byEnter](TFM_UserTag &window) {
            window.SG1->setRow(2);
            if (byEnter)
                QTest::keyClick(window.SG1, Qt::Key_Return);
            else
                window.BT_Insert->click();
        });
        const UserTagChoice choice = ChooseUserTag(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(driver.seen());
        QVERIFY(choice.inserted);
        QCOMPARE(choice.startTag, QStringLiteral("<FONT SIZE=\"+1\">"));
        QCOMPARE(choice.endTag, QStringLiteral(" </FONT>"));
    }

    void insertTakesACellStillBeingTyped()
    {
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &window) {
            // The edit is left open on purpose, so the click on Insert has to take the editor's
            // text into the cell before the tags are read.
            typeIntoCell(*window.SG1, 1, 3, QStringLiteral("</EM>"));
            window.BT_Insert->click();
        });
        const UserTagChoice choice = ChooseUserTag(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(choice.inserted);
        // There is no list file, so the start tag in row 3 is empty; an entry with only one of the
        // two tags can still be inserted.
        QCOMPARE(choice.startTag, QString());
        QCOMPARE(choice.endTag, QStringLiteral("</EM>"));
    }

    void closeAfterAMoveAsksToSave_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("No closes without writing") << Answer::No << false;
        QTest::newRow("Yes saves, then closes") << Answer::Yes << true;
    }
    void closeAfterAMoveAsksToSave()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, written);
        const QByteArray original("`<B>`,`</B>`,`Bold`\r\n`<I>`,`</I>`,`Italic`\r\n");
        test::writeBytes(m_tagFile, original);
        // The answer has to be queued before the window opens, since the question comes up inside
        // ChooseUserTag.
        m_prompts.answers.enqueue(answer);
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &window) {
            window.SG1->setRow(2);
            window.BT_UP->click();
            window.BT_Close->click();
        });
        const UserTagChoice choice = ChooseUserTag(m_prompts, m_settingsFile, m_tagFile);
        QVERIFY(!choice.inserted);
        QCOMPARE(m_prompts.messageTexts(), QStringList{"Save changes before exit?"});
        QCOMPARE(m_prompts.messages().constFirst().kind, MessageKind::Confirmation);
        QCOMPARE(m_prompts.messages().constFirst().buttons, Buttons::YesNo);
        // After No the file still has its two original lines, without the filling up to 254. After
        // Yes the moved entry stands first and the empty lines follow.
        QCOMPARE(test::readBytes(m_tagFile),
                 written ? fileOf({"`<I>`,`</I>`,`Italic`", "`<B>`,`</B>`,`Bold`"}) : original);
    }

    void closeWithoutChangesAsksNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Close button") << false;
        QTest::newRow("Esc, the cancel button") << true;
    }
    void closeWithoutChangesAsksNothing()
    {
        QFETCH(bool, byEscape);
        const test::ModalDialogDriver<TFM_UserTag> driver([byEscape](TFM_UserTag &window) {
            // Both ways out have to act alike: no question, nothing inserted, and no list file
            // created for an empty grid.
            if (byEscape)
                QTest::keyClick(window.SG1, Qt::Key_Escape);
            else
                window.BT_Close->click();
        });
        QVERIFY(!ChooseUserTag(m_prompts, m_settingsFile, m_tagFile).inserted);
        QCOMPARE(m_prompts.messageTexts(), QStringList());
        QVERIFY(!QFile::exists(m_tagFile));
    }

    void escapeAfterAnEditAsksToSave()
    {
        m_prompts.answers.enqueue(Answer::No);
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &window) {
            typeIntoCell(*window.SG1, 0, 1, QStringLiteral("<S>"));
            // The edit is ended with Return first, because Escape in an open editor would drop the
            // text and leave nothing to ask about. Item views make their editors children of the
            // viewport, which is why the search starts there.
            QTest::keyClick(window.SG1->viewport()->findChild<QLineEdit *>(), Qt::Key_Return);
            QTest::keyClick(window.SG1, Qt::Key_Escape);
        });
        QVERIFY(!ChooseUserTag(m_prompts, m_settingsFile, m_tagFile).inserted);
        QCOMPARE(m_prompts.messageTexts(), QStringList{"Save changes before exit?"});
        QVERIFY(!QFile::exists(m_tagFile));
    }

    void titleBarCloseDiscardsWithoutAsking()
    {
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &window) {
            // setCell alone does not enable saving, so the move below is what makes the list count
            // as changed; the check after it confirms that there is something to discard.
            window.SG1->setCell(0, 1, QStringLiteral("<S>"));
            window.BT_Down->click();
            QVERIFY(window.BT_SaveTag->isEnabled());
            // close() takes the path of the title bar, not that of BT_Close: no answer is queued,
            // and no question may appear although changes are pending.
            window.close();
        });
        QVERIFY(!ChooseUserTag(m_prompts, m_settingsFile, m_tagFile).inserted);
        QCOMPARE(m_prompts.messageTexts(), QStringList());
        QVERIFY(!QFile::exists(m_tagFile));
    }

    void backquoteInACellIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<bool>("fromClose");
        QTest::newRow("Save Tags") << false;
        QTest::newRow("Yes to saving on Close keeps the window open") << true;
    }
    void backquoteInACellIsRefusedAndNothingWritten()
    {
        QFETCH(bool, fromClose);
        const QByteArray original("`<B>`,`</B>`,`Bold`\r\n");
        test::writeBytes(m_tagFile, original);
        // Only Close asks whether to save; Save Tags goes straight to the refusal and would leave
        // a queued answer unused.
        if (fromClose)
            m_prompts.answers.enqueue(Answer::Yes);
        bool stillOpen = false;
        bool saveStillEnabled = false;
        const test::ModalDialogDriver<TFM_UserTag> driver([&](TFM_UserTag &window) {
            // Backquotes mark the ends of a field in the file, so a cell that contains them could
            // not be read back correctly.
            typeIntoCell(*window.SG1, 2, 4, QStringLiteral("Say `hi`"));
            // The current cell is moved away from the offending one, so the checks for row 4 and
            // column 2 show that the refusal leads the user back to it.
            window.SG1->setRow(1);
            (fromClose ? window.BT_Close : window.BT_SaveTag)->click();
            // Both states are noted here, while the window is still open, and checked after
            // ChooseUserTag has returned.
            stillOpen = window.isVisible();
            saveStillEnabled = window.BT_SaveTag->isEnabled();
            QCOMPARE(window.SG1->row(), 4);
            QCOMPARE(window.SG1->col(), 2);
            QCOMPARE(window.SG1->cell(2, 4), QStringLiteral("Say `hi`"));
            // The refusal keeps the window open, so the callback has to close it, in the way that
            // asks nothing more.
            window.close();
        });
        QVERIFY(!ChooseUserTag(m_prompts, m_settingsFile, m_tagFile).inserted);
        QVERIFY(stillOpen);
        QVERIFY(saveStillEnabled);
        const QList<test::ScriptedPrompts::Message> shown = m_prompts.messages();
        // Through Close there is the question and then the error, so 2 messages; through Save Tags
        // there is the error alone.
        QCOMPARE(shown.size(), fromClose ? 2 : 1);
        QCOMPARE(shown.constLast().kind, MessageKind::Error);
        // The message counts rows without the heading row and names the column by its caption, so
        // the user can find the cell.
        QVERIFY2(shown.constLast().text.contains(QStringLiteral("row 4, column \"Description\"")),
                 qPrintable(shown.constLast().text));
        QCOMPARE(test::readBytes(m_tagFile), original);
    }

    void listThatCannotBeWrittenSaysSo()
    {
        QFile blocker(m_home.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path below a regular file cannot be created by any user, whereas a write-protected
        // folder would not stop an administrator.
        const QString unwritable = blocker.fileName() + QStringLiteral("/usertags.lst");
        TFM_UserTag window(m_prompts, m_settingsFile, unwritable);
        QVERIFY(window.loadTags());
        window.SG1->setCell(0, 1, QStringLiteral("<B>"));
        QVERIFY(!window.BT_SaveTagClick());
        const QStringList texts = m_prompts.messageTexts();
        QCOMPARE(texts.size(), 1);
        // Only the beginning of the message is compared; what follows the path is left open.
        QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot create file ") + unwritable), qPrintable(texts.first()));
    }

    void unreadableListIsReportedAndTheWindowNotShown()
    {
        // A folder with the list's name exists but cannot be read as a file, which sets this case
        // apart from a missing list, which loads as empty.
        QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("usertags.lst")));
        // No window is expected, so the driver is told that one may or may not appear. If one did,
        // the callback would close it and the test would fail on the count below instead of
        // hanging.
        const test::ModalDialogDriver<TFM_UserTag> driver([](TFM_UserTag &window) { window.close(); },
                                                          {test::DialogDriving::Expected::Maybe});
        QVERIFY(!ChooseUserTag(m_prompts, m_settingsFile, m_tagFile).inserted);
        QCOMPARE(driver.shown(), 0);
        const QStringList texts = m_prompts.messageTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot open file ") + m_tagFile), qPrintable(texts.first()));
        QVERIFY(QFileInfo(m_tagFile).isDir());
        // init removes files only, so the folder has to go here or the following tests would find
        // it in place of their list.
        QDir(m_tagFile).removeRecursively();
    }

    void placementCentredWithoutStoredPlace_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("no UserTag section") << QByteArray("[Table]\r\nTop=10\r\n");
        // One impossible coordinate discards the whole stored place: the valid width of 300 and
        // height of 200 are not used either, and the window gets its design size of 600 x 396.
        QTest::newRow("Top of -5000") << QByteArray("[UserTag]\r\nTop=-5000\r\nLeft=3\r\nHeight=200\r\nWidth=300\r\n");
    }
    void placementCentredWithoutStoredPlace()
    {
        QFETCH(QByteArray, settings);
        test::writeBytes(m_settingsFile, settings);
        TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
        QCOMPARE(outerPlacement(window), centredPlacement(QSize(600, 396), &window));
    }

    void placementSavedAndRestored()
    {
        const QRect stored(70, 40, 520, 330);
        {
            TFM_UserTag window(m_prompts, m_settingsFile, m_tagFile);
            window.setGeometry(stored);
            window.BT_SaveWin->click();
        }
        const ProfileFile settings(m_settingsFile);
        QCOMPARE(readWindowPlacement(settings, QStringLiteral("UserTag"), QRect()), stored);
        // The constructor alone has to restore the place; the window is neither shown nor loaded
        // before the comparison.
        TFM_UserTag reopened(m_prompts, m_settingsFile, m_tagFile);
        QCOMPARE(outerPlacement(reopened), stored);
    }

private:
    // One temporary folder serves the whole run and is deleted together with the test object.
    QTemporaryDir m_home;
    QString m_settingsFile;
    QString m_tagFile;
    // Every window gets this object for its questions and messages. It holds the queued answers as
    // well as the record of what was shown.
    test::ScriptedPrompts m_prompts;
};

QTEST_MAIN(TstUserTag)
#include "tst_usertag.moc"
