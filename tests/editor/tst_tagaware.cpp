/*
 * Tests the commands that know about tags: finding and removing a tag pair, selecting a line with
 * Shift, status text, changing case, exporting without tags and jumping to a line. Most tests
 * write text and selection as one marked string, which load() puts into the control and
 * markedState() reads back, so a row shows the state before and after. The signals are connected
 * in init(), keys and clicks arrive through the editor, and prompts, status texts and opened files
 * are recorded. Some tests call the functions below the commands directly, without an editor.
 */
#include "AtomicFile.h"
#include "HtmlEdit.h"
#include "MarkedText.h"
#include "PositionHelpers.h"
#include "ScriptedPrompts.h"
#include "TagAwareCommands.h"
#include "TagFreeExport.h"
#include "TagPairFinder.h"
#include "TextControl.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::Marked;
using kivo::test::parseMarked;

// Needed for spans to be stored in a data column and fetched again.
Q_DECLARE_METATYPE(kivo::TagSpan)

namespace kivo {
// QCOMPARE finds this through the namespace of its argument and prints both spans on failure. The
// returned text is allocated, and the test library frees it.
char *toString(const TagSpan &span)
{
    return QTest::toString(QStringLiteral("line %1, columns %2..%3")
                               .arg(span.line).arg(span.firstColumn).arg(span.lastColumn));
}
} // namespace kivo

namespace {

// No break follows the last item, so a text ending with a break needs an empty item at the end.
QString lines(const QStringList &list)
{
    return list.join(QLatin1String("\r\n"));
}

// How the keyboard and mouse were used before the context menu opens.
enum class Before { Nothing, ShiftHeld, ShiftF10, ShiftWithControlHeld, ShiftPressedAndReleased, ShiftThenClick };

// A device that takes at most `room` bytes, then reports short writes
// without an error, as a full disk does.
class ShortWriteDevice : public QIODevice {
public:
    // Unbuffered makes each write reach writeData() directly, so a short count is returned to the
    // caller instead of being hidden by a buffer.
    explicit ShortWriteDevice(qint64 room) : m_room(room) { open(WriteOnly | Unbuffered); }
    QByteArray written;

protected:
    // The device is open for writing only, so reading reports an error.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // Takes what still fits and reports that number. With room for 5 bytes and 5 already held,
        // the next write takes 0 and returns 0, not the -1 that means an error.
        const qint64 taken = qMin(size, m_room - qint64(written.size()));
        written.append(data, taken);
        return taken;
    }

private:
    qint64 m_room;
};

} // namespace

Q_DECLARE_METATYPE(Before)

class TestTagAware : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    // Built on edit like the commands and the menu item; cleanup() deletes only edit and prompts.
    TextControl *control = nullptr;
    test::ScriptedPrompts *prompts = nullptr;
    TagAwareCommands *commands = nullptr;
    QAction *removeTagItem = nullptr;
    QStringList statuses;
    QStringList openedInEditor;
    bool edited = false;   // the text changed since load()
    // The export tests change the current folder, which belongs to the whole process, so cleanup()
    // goes back to this one.
    QString originalDir;

    // "[" and "]" enclose the selection and "|" marks a caret without one. The flag is reset last,
    // so the change made by loading does not count as an edit.
    void load(const QString &marked)
    {
        const Marked m = parseMarked(marked);
        control->setText(m.text);
        control->select(m.start, m.length);
        edited = false;
    }

    // The control's text with its selection marked as load() reads it.
    QString markedState() const
    {
        QString text = control->text();
        const int start = control->SelectionStart();
        const int length = control->SelectionLength();
        // An empty selection is shown as the caret, so both kinds of result can be written in the
        // tables.
        if (length == 0)
            return text.insert(start, QLatin1Char('|'));
        // The closing mark goes in first: inserting at the start would move the end by one.
        text.insert(start + length, QLatin1Char(']'));
        return text.insert(start, QLatin1Char('['));
    }

    // Scrolling and visible lines need a window that is laid out. If the check fails it leaves
    // this helper only, while the test is already marked as failed.
    void showEditor()
    {
        edit->resize(400, 200);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
    }

    // A press of the Shift key itself reports the modifiers as they are once
    // it is down (QKeyEvent::modifiers() includes Shift), as a real key does.
    void press(Before before)
    {
        switch (before) {
        case Before::Nothing:
            break;
        case Before::ShiftHeld:
            QTest::keyPress(edit, Qt::Key_Shift);
            break;
        case Before::ShiftF10:
            // Only F10 is pressed here, with Shift as its modifier; no press of the Shift key
            // comes before it.
            QTest::keyPress(edit, Qt::Key_F10, Qt::ShiftModifier);
            break;
        case Before::ShiftWithControlHeld:
            // Shift goes down while Control is already held, which must not count as Shift alone.
            QTest::keyPress(edit, Qt::Key_Shift, Qt::ControlModifier);
            break;
        case Before::ShiftPressedAndReleased:
            QTest::keyPress(edit, Qt::Key_Shift);
            QTest::keyRelease(edit, Qt::Key_Shift);
            break;
        case Before::ShiftThenClick:
            QTest::keyPress(edit, Qt::Key_Shift);
            // The signal is emitted directly, without a mouse event, to reach the connected click
            // handler while Shift is still down.
            emit edit->clicked();
            break;
        }
    }

private slots:
    void init()
    {
        originalDir = QDir::currentPath();
        statuses.clear();
        openedInEditor.clear();
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        prompts = new test::ScriptedPrompts;
        // The two callbacks stand in for the status bar and for opening a file; they only record
        // their argument.
        commands = new TagAwareCommands(
            *control, *prompts, [this](const QString &text) { statuses << text; },
            [this](const QString &path) { openedInEditor << path; }, edit);
        removeTagItem = new QAction(QStringLiteral("&Remove Tag"), edit);

        // Wired as the main window wires them.
        connect(control, &TextControl::changed, this, [this] { edited = true; });
        connect(edit, &HtmlEdit::clicked, commands, &TagAwareCommands::HTML_WINDOWClick);
        connect(edit, &HtmlEdit::keyUp, commands, &TagAwareCommands::HTML_WINDOWKeyUp);
        // The lambda drops the key code: the command decides by the modifiers alone.
        connect(edit, &HtmlEdit::keyDown, commands,
                [this](int, Qt::KeyboardModifiers modifiers) { commands->HTML_WINDOWKeyDown(modifiers); });
    }

    // The prompts are deleted after the editor because the commands were given a reference to
    // them.
    void cleanup()
    {
        QVERIFY(QDir::setCurrent(originalDir));
        delete edit;
        prompts->verifyNoUnexpectedMessages();
        delete prompts;
    }

    // --- The tag pair: finding it on plain lines -------------------------

    void tagAtColumn_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<int>("first");   // 0: no tag
        QTest::addColumn<int>("last");
        QTest::newRow("opening tag at column 1") << "<B>x" << 1 << true << 1 << 3;
        // The scan stops at the first ">", column 3, and ignores the later one at column 5.
        QTest::newRow("opening tag ends at the first >") << "<A>b>" << 1 << true << 1 << 3;
        QTest::newRow("opening column holds text") << "x<B>" << 1 << true << 0 << 0;
        QTest::newRow("opening < without > on the line") << "<B bold" << 1 << true << 0 << 0;
        QTest::newRow("opening column beyond the line") << "<B>" << 4 << true << 0 << 0;
        // Columns count from 1, and the tag takes up columns 2 to 5 behind the "x".
        QTest::newRow("closing tag at the line's end") << "x</B>" << 5 << false << 2 << 5;
        // The walk back from the ">" at column 8 meets no "<" before the line begins, so there is
        // no tag.
        QTest::newRow("closing walk back reaches the line start") << "still B>" << 8 << false << 0 << 0;
        QTest::newRow("closing column holds text") << "</B>x" << 5 << false << 0 << 0;
        // There is no column 0. It stands for an end position with no character before it and must
        // give no tag instead of an access outside the line.
        QTest::newRow("closing column 0") << "</B>" << 0 << false << 0 << 0;
    }
    void tagAtColumn()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(bool, opening);
        QFETCH(int, first);
        QFETCH(int, last);
        const std::optional<TagSpan> span =
            opening ? openingTagAt(line, column) : closingTagEndingAt(line, column);
        // A first column of 0 in the table means that no tag is expected.
        QCOMPARE(span.has_value(), first > 0);
        if (span) {
            QCOMPARE(span->firstColumn, first);
            QCOMPARE(span->lastColumn, last);
        }
    }

    void findTagPairOnLines_data()
    {
        QTest::addColumn<QStringList>("document");
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<int>("endColumn");
        QTest::addColumn<TagSpan>("opening");
        QTest::addColumn<TagSpan>("closing");
        QTest::addColumn<QString>("closingText");
        const QStringList separate{"<CENTER>", "middle", "</CENTER>", "after"};
        // The end column is one past the tag: "</CENTER>" fills columns 1 to 9, so the selection
        // ends at 10. The closing text is expected without its "<".
        QTest::newRow("pair on separate lines")
            << separate << 0 << 1 << 2 << 10 << TagSpan{0, 1, 8} << TagSpan{2, 1, 9} << "/CENTER>";
        // A selection ending at column 1 holds nothing of that line, so the closing tag is looked
        // for at the end of the line before.
        QTest::newRow("selection ending at column 1 closes on the line before")
            << separate << 0 << 1 << 3 << 1 << TagSpan{0, 1, 8} << TagSpan{2, 1, 9} << "/CENTER>";
        // A tab counts as one column, whatever its width on screen: the tag begins at 2 and ends
        // at 5.
        QTest::newRow("end line beginning with a tab holds the closing tag")
            << QStringList{"<B>x", "\t</B>"} << 0 << 1 << 1 << 6 << TagSpan{0, 1, 3}
            << TagSpan{1, 2, 5} << "/B>";
        // 240 characters come first, so "<I>" fills columns 241 to 243, the "x" is at 244 and
        // "</I>" fills 245 to 248.
        QTest::newRow("tag far right on a long line")
            << QStringList{QString(240, 'a') + "<I>x</I>"} << 0 << 241 << 0 << 249
            << TagSpan{0, 241, 243} << TagSpan{0, 245, 248} << "/I>";
    }
    void findTagPairOnLines()
    {
        QFETCH(QStringList, document);
        QFETCH(int, firstLine);
        QFETCH(int, startColumn);
        QFETCH(int, lastLine);
        QFETCH(int, endColumn);
        // value() gives an empty string for a line outside the list, so a request beyond either
        // end does no harm. Lines count from 0 here.
        const LineReader readLine = [&document](int line) { return document.value(line); };
        const std::optional<TagPair> pair =
            findTagPair(readLine, {firstLine, lastLine}, {startColumn, endColumn});
        QVERIFY(pair);
        QTEST(pair->opening, "opening");
        QTEST(pair->closing, "closing");
        QTEST(pair->closingText, "closingText");
    }

    // --- The context menu's offer and the removal ------------------------

    void removeTagPair_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("caption");   // "Remove": nothing offered
        QTest::addColumn<QString>("after");     // unchanged when nothing is offered
        // After a removal the caret stands at the end of the line that held the opening tag; the
        // rows below show the same with text behind the pair and with a closing tag on another
        // line.
        QTest::newRow("italic pair leaves its text")
            << "[<I>x</I>]" << "Remo&ve <I>..</I>" << "x|";
        // The caret ends up behind the "y", at the end of the line, not directly behind the freed
        // text.
        QTest::newRow("bold pair inside a line")
            << "x [<B>bold</B>] y" << "Remo&ve <B>..</B>" << "x bold y|";
        // Only the tags go. Both lines stay as empty lines, and the caret is on the first of them.
        QTest::newRow("pair on separate lines leaves both lines empty")
            << lines({"a", "b", "c", "[<CENTER>", "middle", "</CENTER>]", "end"})
            << "Remo&ve <CENTER>..</CENTER>" << lines({"a", "b", "c", "|", "middle", "", "end"});
        QTest::newRow("selection starting with text")
            << "[x<B>y</B>]" << "Remove" << "[x<B>y</B>]";
        // The selection begins with the line break and not with "<", so nothing is offered even
        // though a pair follows.
        QTest::newRow("selection starting at a line break")
            << "ab[\r\n<B>x</B>]" << "Remove" << "ab[\r\n<B>x</B>]";
        QTest::newRow("opening < without > on its line")
            << "[<B bold\r\nmore</B>]" << "Remove" << "[<B bold\r\nmore</B>]";
        // The closing tag must be complete on its own line; the "<" on the line above does not
        // count.
        QTest::newRow("no < before the line start in the backward walk")
            << "[<B>bold\r\nstill bold B>]" << "Remove" << "[<B>bold\r\nstill bold B>]";
        QTest::newRow("a single tag is no pair") << "[<B>]" << "Remove" << "[<B>]";
        // The opening tag would reach up to the only ">", which already belongs to the closing
        // one, so the two overlap and make no pair.
        QTest::newRow("first > lies inside the closing tag")
            << "[<B bold</B>]" << "Remove" << "[<B bold</B>]";
        QTest::newRow("closing text empty by the blank test")
            << "[<B>x<\t>]" << "Remove" << "[<B>x<\t>]";
        // The caption shows the first 20 characters of the opening tag, here up to "page", and the
        // removal still takes the whole tag.
        QTest::newRow("long tags are shown cut and removed whole")
            << "[<A HREF=\"a-long-page-name.htm\">Link</A>]"
            << "Remo&ve <A HREF=\"a-long-page..</A>" << "Link|";
        // Both tags are cut: 8 characters for "Remo&ve ", 20 for the opening tag, 2 for the dots
        // and 21 for the closing tag make 51.
        QTest::newRow("two long tags make a caption of 51 characters")
            << "[<" + QString(30, 'X') + ">y</" + QString(30, 'X') + ">]"
            << "Remo&ve <" + QString(19, 'X') + "..</" + QString(19, 'X') << "y|";
        // In a menu text a single "&" marks a shortcut letter, so it is doubled. The tag has
        // exactly 20 characters and is shown whole, which means that the added "&" does not count
        // towards the limit.
        QTest::newRow("ampersand in a tag shows as itself")
            << "[<A HREF=\"a?b=1&c=2\">x</A>]" << "Remo&ve <A HREF=\"a?b=1&&c=2\">..</A>" << "x|";
        QTest::newRow("line longer than 200 characters keeps its other text")
            << QString(150, 'a') + "[<B>" + QString(100, 'b') + "</B>]" + QString(120, 'c')
            << "Remo&ve <B>..</B>" << QString(150, 'a') + QString(100, 'b') + QString(120, 'c') + "|";
        // The selection includes the line break, but the closing tag is still found on the line
        // before, and the break stays in the text.
        QTest::newRow("selection ending at column 1 of the following line")
            << "[<P>para</P>\r\n]next" << "Remo&ve <P>..</P>" << "para|\r\nnext";
        QTest::newRow("selection ending at the start of an empty line")
            << "[<P>para</P>\r\n]\r\nnext" << "Remo&ve <P>..</P>" << "para|\r\n\r\nnext";
        // The end lies at column 1, so the line before it is tried. That line is empty and has no
        // closing tag, and the search goes no further back.
        QTest::newRow("selection ending at column 1 after an empty line")
            << "[<B>x\r\n\r\n]y" << "Remove" << "[<B>x\r\n\r\n]y";
        QTest::newRow("closing tag on a line beginning with a tab")
            << "[<B>x\r\n\t</B>]" << "Remo&ve <B>..</B>" << "x|\r\n\t";
    }
    void removeTagPair()
    {
        QFETCH(QString, before);
        QFETCH(QString, caption);
        load(before);

        // The menu is prepared first, as it is when a user opens it, and the command runs
        // afterwards on the same selection.
        commands->PopHTMLPopup(removeTagItem);
        QCOMPARE(removeTagItem->text(), caption);
        // The item is enabled exactly when it offers a pair; the bare caption belongs to the
        // disabled state.
        QCOMPARE(removeTagItem->isEnabled(), caption != QLatin1String("Remove"));

        // Run even where the item is disabled: without a pair nothing changes.
        commands->RemoveTag1Click();
        QTEST(markedState(), "after");
    }

    void nothingSelectedOffersNothing()
    {
        load(QStringLiteral("<I>x|</I>"));
        // The item still shows the offer of an earlier menu, which opening the menu again must
        // clear.
        removeTagItem->setText(QStringLiteral("Remo&ve <B>..</B>"));
        removeTagItem->setEnabled(true);
        commands->PopHTMLPopup(removeTagItem);
        QCOMPARE(removeTagItem->text(), QStringLiteral("Remove"));
        QVERIFY(!removeTagItem->isEnabled());
        commands->RemoveTagPair();
        QCOMPARE(markedState(), QStringLiteral("<I>x|</I>"));
    }

    void removalIsOneChangeOfTheText()
    {
        load(QStringLiteral("x [<B>bold</B>] y"));
        commands->RemoveTagPair();
        QVERIFY(edited);
        // One undo must bring back both tags. If the removal were two changes, one tag would still
        // be missing here.
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("x <B>bold</B> y"));
    }

    void shiftSelectsCaretLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<Before>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("caption");
        const QString caretMidLine = lines({"one", "tw|o words", "three"});
        // The line is selected without its break, so it can end directly with a closing tag.
        const QString wholeLine = lines({"one", "[two words]", "three"});
        QTest::newRow("Shift held, caret in the middle of a line")
            << caretMidLine << Before::ShiftHeld << wholeLine << "Remove";
        // A single selected character is treated like a caret, and the line replaces it.
        QTest::newRow("Shift held, one character selected")
            << lines({"one", "t[w]o words", "three"}) << Before::ShiftHeld << wholeLine << "Remove";
        // The line is selected before the pair is looked for, so one opening of the menu both
        // selects the line and offers the removal.
        QTest::newRow("Shift held on a line that is a tag pair")
            << lines({"x", "<B>b|old</B>", "y"}) << Before::ShiftHeld
            << lines({"x", "[<B>bold</B>]", "y"}) << "Remo&ve <B>..</B>";
        QTest::newRow("Shift+F10 opens the menu")
            << caretMidLine << Before::ShiftF10 << wholeLine << "Remove";
        QTest::newRow("Shift held on the last line without a break")
            << lines({"one", "la|st"}) << Before::ShiftHeld << lines({"one", "[last]"}) << "Remove";
        // Two selected characters are already a choice of the user that Shift must not replace.
        QTest::newRow("Shift held with a longer selection keeps it")
            << lines({"one", "t[wo] words"}) << Before::ShiftHeld << lines({"one", "t[wo] words"})
            << "Remove";
        QTest::newRow("no key held") << caretMidLine << Before::Nothing << caretMidLine << "Remove";
        QTest::newRow("Shift together with Control")
            << caretMidLine << Before::ShiftWithControlHeld << caretMidLine << "Remove";
        // The state follows the key and not the last press: letting go of Shift cancels it, and so
        // does the click in the last row.
        QTest::newRow("Shift released before the menu opens")
            << caretMidLine << Before::ShiftPressedAndReleased << caretMidLine << "Remove";
        QTest::newRow("a click after Shift went down")
            << caretMidLine << Before::ShiftThenClick << caretMidLine << "Remove";
    }
    void shiftSelectsCaretLine()
    {
        QFETCH(QString, before);
        QFETCH(Before, keys);
        load(before);
        press(keys);

        commands->PopHTMLPopup(removeTagItem);
        QTEST(markedState(), "after");
        QTEST(removeTagItem->text(), "caption");
        // Opening the menu uses up the request, so it must be gone in every row, whether or not a
        // line was selected.
        QVERIFY(!commands->ShiftSelectsLine());
    }

    void shiftLineSelectionIsUsedOnce()
    {
        load(lines({"one", "tw|o"}));
        press(Before::ShiftHeld);
        QVERIFY(commands->ShiftSelectsLine());
        commands->PopHTMLPopup(removeTagItem);
        // Shift has not been released, but the first menu used the request. The second one must
        // leave the new caret alone.
        control->setCaret(1);
        commands->PopHTMLPopup(removeTagItem);
        QCOMPARE(markedState(), lines({"o|ne", "two"}));
    }

    // --- Status text and change tracking ---------------------------------

    void statusTextOnClick_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const QStringList eight{"1", "2", "3", "4", "5", "6", "7", "8"};
        QTest::newRow("first line of eight ending with a break")
            << "|" + lines(eight) + "\r\n" << "Line 1/9   ";
        QTest::newRow("final empty line of eight ending with a break")
            << lines(eight) + "\r\n|" << "Line 9/9   ";
        QTest::newRow("third line of three without a final break")
            << lines({"a", "b", "c|"}) << "Line 3/4   ";
        QTest::newRow("empty text") << "|" << "Line 1/1   ";
        QTest::newRow("selection over lines reports its start line")
            << lines({"a", "[b", "c]"}) << "Line 2/4   ";
    }
    void statusTextOnClick()
    {
        QFETCH(QString, text);
        load(text);
        // Loading a text must not report a status by itself, or the count below would include it.
        QVERIFY(statuses.isEmpty());
        commands->HTML_WINDOWClick();
        QCOMPARE(statuses.size(), 1);
        QTEST(statuses.value(0), "status");
    }

    void statusTextFollowsKeyRelease()
    {
        load(lines({"|first", "second", "third"}));
        // A key click is a press and a release. One status per click shows that the text is
        // reported once, after the caret has moved.
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(statuses, (QStringList{"Line 2/4   ", "Line 3/4   "}));
    }

    // --- Case change ------------------------------------------------------

    void caseChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("after");
        // The whole selection is changed, attribute values included, and the caret is left behind
        // it.
        QTest::newRow("upper case on a tag")
            << "[<a href=\"x.htm\">]" << "U&PPER CASE" << "<A HREF=\"X.HTM\">|";
        QTest::newRow("lower case on a tag")
            << "x[<A HREF=\"X.HTM\">]y" << "&lower case" << "x<a href=\"x.htm\">|y";
        // Only the letters a to z change. A conversion that knows Unicode would turn "ß" into "SS"
        // and lengthen the text.
        QTest::newRow("letters outside ASCII keep their case")
            << QString::fromUtf8("[é straße Ÿ]") << "U&PPER CASE" << QString::fromUtf8("é STRAßE Ÿ|");
        // The caption selects the direction and must match "U&PPER CASE" exactly; this one differs
        // in letters and lacks the "&", so it means lower case.
        QTest::newRow("any other caption lower-cases")
            << "[MiXeD]" << "Upper Case" << "mixed|";
        QTest::newRow("selection over two lines")
            << lines({"[ab", "cd]"}) << "U&PPER CASE" << lines({"AB", "CD|"});
    }
    void caseChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, caption);
        load(before);
        commands->MNU_UpperClick(caption);
        QTEST(markedState(), "after");
        QVERIFY(edited);
    }

    void caseChangeWithoutSelectionChangesNothing()
    {
        load(QStringLiteral("ab|cd"));
        commands->MNU_UpperClick(QStringLiteral("U&PPER CASE"));
        QCOMPARE(markedState(), QStringLiteral("ab|cd"));
        // Replacing an empty selection with nothing would look the same, but it must not mark the
        // document as changed.
        QVERIFY(!edited);
    }

    // --- Format Selection -------------------------------------------------

    void formatSelectionPoint_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("point");
        // Half the width and height are added to the corner. QRect::center() would give (511, 383)
        // here, since it works with the last pixel inside the rectangle.
        QTest::newRow("window at the screen's origin") << QRect(0, 0, 1024, 768) << QPoint(512, 384);
        // Halves are rounded down: 100 + 801 / 2 is 500 and 50 + 601 / 2 is 350.
        QTest::newRow("window away from the origin") << QRect(100, 50, 801, 601) << QPoint(500, 350);
        QTest::newRow("window right of the screen's middle")
            << QRect(1200, 100, 600, 400) << QPoint(1500, 300);
    }
    void formatSelectionPoint()
    {
        QFETCH(QRect, frame);
        QTEST(TagAwareCommands::formatSelectionPoint(frame), "point");
    }

    // --- Export without tags ----------------------------------------------

    void exportWithoutTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("oldFile");   // empty: no file before
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("single line of markup") << "<P>Hello</P>" << QByteArray() << QByteArray("Hello\r\n");
        QTest::newRow("empty document writes an empty file") << "" << QByteArray() << QByteArray();
        // A tag may run over a line break. The break itself stays, so the first line is empty and
        // the second one holds "Link".
        QTest::newRow("tag spanning two lines")
            << lines({"<A HREF=", "x.htm>Link</A>"}) << QByteArray() << QByteArray("\r\nLink\r\n");
        // The empty piece behind the last break is not written as a line of its own, so the file
        // ends with a single break.
        QTest::newRow("document ending with a line break")
            << lines({"<B>a</B>", "b", ""}) << QByteArray() << QByteArray("a\r\nb\r\n");
        QTest::newRow("letters outside ASCII as UTF-8")
            << QString::fromUtf8("<B>café</B>") << QByteArray() << QByteArray("caf\xc3\xa9\r\n");
        // The old content is longer than the new one, so a write that did not cut the file would
        // leave its rest behind.
        QTest::newRow("replaces an older, longer file")
            << "<I>new</I>" << QByteArray("old text that was longer\r\n") << QByteArray("new\r\n");
    }
    void exportWithoutTags()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, oldFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The command takes no path and writes TMPFILE.TXT into the current folder, so the test
        // moves into its own folder first.
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString path = dir.filePath(QStringLiteral("TMPFILE.TXT"));
        if (!oldFile.isEmpty()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(oldFile), oldFile.size());
        }
        // The marker gives load() a caret at the end; the export takes the whole text all the
        // same.
        load(text + "|");

        commands->Exportwithouttags1Click();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTEST(file.readAll(), "written");
        // The file handed on for viewing must be the one just written.
        QCOMPARE(openedInEditor, QStringList{path});
        QVERIFY(prompts->messages.isEmpty());
    }

    // The current folder cannot take the export: it goes to the temporary
    // folder and opens from there; when that fails too, the user is told why.
    void exportFallsBackToTheTemporaryFolder_data()
    {
        QTest::addColumn<bool>("temporaryWritable");
        QTest::newRow("written to the temporary folder") << true;
        QTest::newRow("temporary folder blocked too: reported with the reason") << false;
    }
    void exportFallsBackToTheTemporaryFolder()
    {
        QFETCH(bool, temporaryWritable);
        QTemporaryDir dir;
        QTemporaryDir temporary;
        QVERIFY(dir.isValid() && temporary.isValid());
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // On Unix, Qt takes the temporary folder from this variable. The test's own two folders
        // were created before the change, so the setting affects only the export.
        qputenv("TMPDIR", temporary.path().toUtf8());
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString path = dir.filePath(QStringLiteral("TMPFILE.TXT"));
        const QString fallback = temporary.filePath(QStringLiteral("TMPFILE.TXT"));
        // A folder with the name of the file blocks the export, also for a user whom file
        // permissions would not stop.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("TMPFILE.TXT")));
        if (!temporaryWritable)
            QVERIFY(QDir(temporary.path()).mkdir(QStringLiteral("TMPFILE.TXT")));
        load(QStringLiteral("<P>Hello</P>|"));

        commands->Exportwithouttags1Click();
        // Put back before the first check, because a failed check leaves the function and the
        // later tests would keep the changed value.
        qputenv("TMPDIR", oldTemp);

        QVERIFY(QFileInfo(path).isDir());
        if (temporaryWritable) {
            QVERIFY(prompts->messages.isEmpty());
            QCOMPARE(openedInEditor, QStringList{fallback});
            QFile file(fallback);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("Hello\r\n"));
        } else {
            QVERIFY(openedInEditor.isEmpty());
            QCOMPARE(prompts->messages.size(), 1);
            QCOMPARE(prompts->messages.value(0).kind, MessageKind::Error);
            const QStringList lines = prompts->messages.value(0).text.split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 2);
            // The message names the path in the current folder, not the fallback that failed after
            // it; the second line gives the reason.
            QCOMPARE(lines.at(0), "Cannot create file " + path);
            QVERIFY2(!lines.at(1).isEmpty(), "no reason given");
        }
    }

    // The two lines make 14 bytes with their breaks. Room for 100 takes all of them, while room
    // for 5 ends behind "Hello".
    void writeChecksEveryByte_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("complete");
        QTest::newRow("device takes everything") << qint64(100) << true;
        QTest::newRow("device takes part of the text") << qint64(5) << false;
    }
    void writeChecksEveryByte()
    {
        QFETCH(qint64, room);
        ShortWriteDevice device(room);
        // The device reports no error, so the result can only be false if the number of bytes
        // taken is compared with the number handed over.
        QTEST(writeCrLfLines(device, {"Hello", "world"}), "complete");
        QCOMPARE(device.written, QByteArray("Hello\r\nworld\r\n").left(room));
    }

    // --- Jump to line -----------------------------------------------------

    void jumpToLine_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<int>("caretLine");   // -1: end of the text
        QTest::addColumn<int>("topLine");     // -1: scrolled as far down as it goes
        QTest::newRow("1 goes to the start and scrolls to the top") << "1" << 0 << 0;
        QTest::newRow("line in the middle becomes the top line") << "50" << 49 << 49;
        // The last line cannot become the top line because no text follows to fill the window, so
        // the scroll bar must be at its maximum.
        QTest::newRow("last line") << "200" << 199 << -1;
        // The caret goes behind the last character here, whereas entering 200 puts it at the start
        // of the last line.
        QTest::newRow("number beyond the last line goes to the end") << "500" << -1 << -1;
        QTest::newRow("0 goes to the start") << "0" << 0 << 0;
        QTest::newRow("negative number goes to the start") << "-7" << 0 << 0;
        QTest::newRow("blanks around the number") << " 30 " << 29 << 29;
    }
    void jumpToLine()
    {
        QFETCH(QString, entered);
        QFETCH(int, caretLine);
        QFETCH(int, topLine);
        startJumpFromLine100();
        prompts->inputAnswers << entered;

        commands->MNU_JumpLineClick();

        QCOMPARE(prompts->inputs.size(), 1);
        QCOMPARE(prompts->inputs[0].caption, QStringLiteral("Jump to Line"));
        QCOMPARE(prompts->inputs[0].label, QStringLiteral("Line #"));
        // The input box opens empty, without the current line as a suggestion.
        QCOMPARE(prompts->inputs[0].initial, QString());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(control->SelectionLength(), 0);
        QCOMPARE(control->SelectionStart(),
                 caretLine < 0 ? control->textLength() : control->lineIndex(caretLine));
        if (topLine < 0)
            QCOMPARE(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
        else
            QCOMPARE(control->firstVisibleLine(), topLine);
    }

    void jumpToLineRejectsNonNumbers_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty entry") << "";
        QTest::newRow("digits followed by letters") << "12abc";
        QTest::newRow("decimal fraction") << "1.5";
        // The digits are fine, but the number is above 2147483647, the largest value of a 32-bit
        // int.
        QTest::newRow("too large for an integer") << "99999999999";
    }
    void jumpToLineRejectsNonNumbers()
    {
        QFETCH(QString, entered);
        startJumpFromLine100();
        const int caret = control->SelectionStart();
        prompts->inputAnswers << entered;

        commands->MNU_JumpLineClick();

        // The message quotes the entry exactly as typed, so the empty entry gives two quotes with
        // nothing between them.
        QCOMPARE(prompts->messageTexts(), QStringList{"'" + entered + "' is not a valid integer value"});
        QCOMPARE(prompts->messages.value(0).kind, MessageKind::Error);
        QCOMPARE(control->SelectionStart(), caret);
        // A rejected entry must move neither the caret nor the view.
        QCOMPARE(control->firstVisibleLine(), 99);
    }

    void jumpToLineCancelled()
    {
        startJumpFromLine100();
        const int caret = control->SelectionStart();
        // An empty optional stands for Cancel. It ends the command silently, unlike an empty text,
        // which is rejected with a message.
        prompts->inputAnswers << std::nullopt;

        commands->MNU_JumpLineClick();

        QCOMPARE(prompts->inputs.size(), 1);
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(control->SelectionStart(), caret);
        QCOMPARE(control->firstVisibleLine(), 99);
    }

private:
    // 200 lines "line 1".."line 200", the caret inside line 100, which is the
    // top line, so that a jump must scroll either way.
    void startJumpFromLine100()
    {
        // The window must be shown before scrolling, as the visible lines depend on its height.
        showEditor();
        QStringList numbered;
        for (int i = 1; i <= 200; ++i)
            numbered << QStringLiteral("line %1").arg(i);
        control->setText(lines(numbered));
        // Two characters into the line, so the caret is not at a line start and a jump that leaves
        // it alone can be told from one that moves it.
        control->setCaret(control->lineIndex(99) + 2);
        ScrollCaretToTop(*control);
        QCOMPARE(control->firstVisibleLine(), 99);
    }
};

// The editor is a widget and needs the application object that this main function creates before
// the tests run.
QTEST_MAIN(TestTagAware)
#include "tst_tagaware.moc"
