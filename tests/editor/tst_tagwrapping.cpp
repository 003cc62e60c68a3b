/*
 * Checks how HTML tags are put into the text of an editor, both through free functions working on
 * a text control and through the command object behind menu-style clicks. Most tests take a string
 * in which square brackets mark a selection and a bar marks the caret, load it, run one command,
 * and compare the resulting text and selection with a second marked string. Others look at undo or
 * feed real key events to a shown widget. The widget, control and command object are shared
 * through member pointers and built anew for every test run.
 */
#include "HtmlEdit.h"
#include "MarkedText.h"
#include "InsertionRoad.h"
#include "TagCommands.h"
#include "TagWrapping.h"
#include "TextControl.h"

#include <QTest>

using namespace kivo;
using kivo::test::Marked;
using kivo::test::parseMarked;


// Qt Test finds the private slots through the meta-object and runs them as tests, feeding each one
// the rows of the slot with the same name plus _data. The two helpers stand outside that section
// so that they are not run as tests themselves.
class TestTagWrapping : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;
    TagCommands *tags = nullptr;

    // Sets the text before the selection, because the offsets refer to the new text. "Hello
    // [world]" gives the text "Hello world" with start 6 and length 5.
    void load(const QString &marked)
    {
        const Marked m = parseMarked(marked);
        control->setText(m.text);
        control->select(m.start, m.length);
    }
    // A failing QCOMPARE returns only from this helper, so the calling test is marked as failed
    // but still runs its remaining lines.
    void verifyState(const QString &expectedMarked)
    {
        const Marked m = parseMarked(expectedMarked);
        QCOMPARE(control->text(), m.text);
        QCOMPARE(control->SelectionStart(), m.start);
        QCOMPARE(control->SelectionLength(), m.length);
    }

private slots:
    // Runs before every data row too, so no text, undo state or auto-break setting carries over.
    // The order matters: the control needs the widget, and the commands need the control.
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        tags = new TagCommands(*control, edit);
    }
    // Only the widget is deleted here. The other two pointers must not be used again until init
    // has replaced them.
    void cleanup() { delete edit; }

    void wrapSelection_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("after");
        QTest::newRow("word selected, bold")
            << QStringLiteral("Hello [world]") << QStringLiteral("B") << QStringLiteral("Hello [<B>world</B>]");
        // With nothing selected the caret ends up between the tags, ready for typing; with a
        // selection, the new selection covers both tags as well.
        QTest::newRow("caret between two letters")
            << QStringLiteral("a|b") << QStringLiteral("H&2") << QStringLiteral("a<H2>|</H2>b");
        QTest::newRow("access key removed, case kept")
            << QStringLiteral("[x]") << QStringLiteral("&Center") << QStringLiteral("[<Center>x</Center>]");
        QTest::newRow("middle of line 3 to middle of line 5")
            << QStringLiteral("l1\r\nl2\r\nab[cd\r\nmid\r\nef]gh") << QStringLiteral("EM")
            << QStringLiteral("l1\r\nl2\r\nab[<EM>cd\r\nmid\r\nef</EM>]gh");
        // The selection ends at the start of the next line, so the closing tag goes in front of
        // "two" and not at the end of "one".
        QTest::newRow("selection ends just after a line break")
            << QStringLiteral("[one\r\n]two") << QStringLiteral("P")
            << QStringLiteral("[<P>one\r\n</P>]two");
        QTest::newRow("caret at the end of the text")
            << QStringLiteral("end|") << QStringLiteral("I") << QStringLiteral("end<I>|</I>");
        QTest::newRow("empty document")
            << QStringLiteral("|") << QStringLiteral("Strong") << QStringLiteral("<Strong>|</Strong>");
    }
    void wrapSelection()
    {
        QFETCH(QString, before);
        QFETCH(QString, tag);
        QFETCH(QString, after);
        load(before);
        WrapSelection(*control, tag);
        verifyState(after);
    }

    // The line grows from 504 to 511 characters and must come back without any break added inside
    // it.
    void wrapSelectionKeepsLongLinesWhole()
    {
        const QString head(250, QLatin1Char('a'));
        const QString tail(250, QLatin1Char('z'));
        control->setText(head + QStringLiteral("word") + tail);
        control->select(250, 4);
        WrapSelection(*control, QStringLiteral("B"));
        QCOMPARE(control->text(), head + QStringLiteral("<B>word</B>") + tail);
    }

    void wrapLinesInList_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("two selected lines")
            << QStringLiteral("[one\r\ntwo]") << QStringLiteral("<UL>\r\n<LI>one\r\n<LI>two|\r\n</UL>");
        // A caret anywhere in a line takes the whole line as an item, and the caret moves to the
        // end of the last item, before the break that precedes the closing tag.
        QTest::newRow("caret line becomes the single item")
            << QStringLiteral("a\r\nb|b\r\nc") << QStringLiteral("a\r\n<UL>\r\n<LI>bb|\r\n</UL>\r\nc");
        // The selection's end already lies on the line "two", so that line becomes an item
        // although none of its characters are selected.
        QTest::newRow("selection ending after a line break takes the next line")
            << QStringLiteral("[one\r\n]two\r\nthree")
            << QStringLiteral("<UL>\r\n<LI>one\r\n<LI>two|\r\n</UL>\r\nthree");
        // The empty line after the final break is not made into an item; the break stays behind
        // the closing tag.
        QTest::newRow("document with a final break")
            << QStringLiteral("[x\r\ny]\r\n") << QStringLiteral("<UL>\r\n<LI>x\r\n<LI>y|\r\n</UL>\r\n");
    }
    void wrapLinesInList()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        load(before);
        tags->UnNumberList1Click();
        verifyState(after);
    }

    void orderedListOverThreeLines()
    {
        load(QStringLiteral("[a\r\nb\r\nc]"));
        tags->NumberList1Click();
        QCOMPARE(control->text(), QStringLiteral("<OL>\r\n<LI>a\r\n<LI>b\r\n<LI>c\r\n</OL>"));
    }

    void singleTags_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("after");
        // These commands keep the selected text: the tag goes in at the selection start and the
        // selection collapses to a caret just behind it.
        QTest::newRow("line break before the selection")
            << QStringLiteral("x[sel]y") << 0 << QStringLiteral("x<BR>|sely");
        QTest::newRow("horizontal line at the caret")
            << QStringLiteral("a|b") << 1 << QStringLiteral("a<HR>|b");
        QTest::newRow("paragraph mark over a selection across lines")
            << QStringLiteral("[one\r\ntwo]") << 2 << QStringLiteral("<P>|one\r\ntwo");
    }
    void singleTags()
    {
        QFETCH(QString, before);
        QFETCH(int, command);
        QFETCH(QString, after);
        load(before);
        if (command == 0)
            tags->LineBreakClick();
        else if (command == 1)
            tags->HorizontalLine1Click();
        else
            tags->NextLine1Click();
        verifyState(after);
    }

    void captionCommands_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("secondCharacter");
        QTest::addColumn<QString>("after");
        QTest::newRow("heading") << QStringLiteral("H&1") << false << QStringLiteral("[<H1>t</H1>]");
        QTest::newRow("BIG keeps its case") << QStringLiteral("BI&G") << false << QStringLiteral("[<BIG>t</BIG>]");
        QTest::newRow("Small") << QStringLiteral("S&mall") << false << QStringLiteral("[<Small>t</Small>]");
        // Here the tag is the single character after the ampersand, so "&Bold" gives B, whereas
        // the rows above use the whole caption with the ampersand removed.
        QTest::newRow("Bold from the second character") << QStringLiteral("&Bold") << true << QStringLiteral("[<B>t</B>]");
        QTest::newRow("UnderLine") << QStringLiteral("&UnderLine") << true << QStringLiteral("[<U>t</U>]");
    }
    void captionCommands()
    {
        QFETCH(QString, caption);
        QFETCH(bool, secondCharacter);
        QFETCH(QString, after);
        load(QStringLiteral("[t]"));
        if (secondCharacter)
            tags->Bold1Click(caption);
        else
            tags->BT_TAGClick(caption);
        verifyState(after);
    }

    void fixedTagCommands()
    {
        const QList<std::pair<void (TagCommands::*)(), QString>> commands = {
            {&TagCommands::Blinking1Click, QStringLiteral("BLINK")},
            {&TagCommands::MNU_EmphasisClick, QStringLiteral("EM")},
            {&TagCommands::PreformatText1Click, QStringLiteral("PRE")},
            {&TagCommands::Paragraph1Click, QStringLiteral("P")},
        };
        for (const auto &[command, tag] : commands) {
            // Reloading in each pass keeps the previous command's tags out of the next comparison.
            load(QStringLiteral("[t]"));
            (tags->*command)();
            QCOMPARE(control->text(), QStringLiteral("<%1>t</%1>").arg(tag));
        }
    }

    void autoLineBreakOnEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void autoLineBreakOnEnter()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        // init does not make this connection, so each test that types Enter has to make it before
        // sending the key.
        connect(edit, &HtmlEdit::keyPress, tags, &TagCommands::HTML_WINDOWKeyPress);
        load(QStringLiteral("line|"));
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        QCOMPARE(control->text(), QStringLiteral("line\r\n"));

        // The click flips the setting and returns the new state: true here, false at the end of
        // the test. Before it, Enter gives a bare line break.
        QVERIFY(tags->MNU_AutoBRClick());
        load(QStringLiteral("one [sel] two"));
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        // The selected "sel" is replaced by the tag and the break, with the caret at the start of
        // the new line.
        verifyState(QStringLiteral("one <BR>\r\n| two"));
        QVERIFY(!tags->MNU_AutoBRClick());
    }

    // The <BR> and the line break come back out together, and a second undo
    // puts both back.
    void autoLineBreakIsOneUndoStep()
    {
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        connect(edit, &HtmlEdit::keyPress, tags, &TagCommands::HTML_WINDOWKeyPress);
        tags->setAutoLineBreak(true);
        load(QStringLiteral("one [sel] two"));
        QTest::keyClick(edit, Qt::Key_Return);
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("one sel two"));
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("one <BR>\r\n two"));
    }

    void wrapIsOneUndoStep_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("word selected")
            << QStringLiteral("Hello [world]") << QStringLiteral("Hello <I>world</I>");
        QTest::newRow("caret, both tags on one line")
            << QStringLiteral("a|b") << QStringLiteral("a<I></I>b");
        QTest::newRow("selection over three lines")
            << QStringLiteral("ab[cd\r\nmid\r\nef]gh") << QStringLiteral("ab<I>cd\r\nmid\r\nef</I>gh");
    }
    void wrapIsOneUndoStep()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        load(before);
        tags->Bold1Click(QStringLiteral("&Italic"));
        QCOMPARE(control->text(), after);
        control->undo();
        QCOMPARE(control->text(), parseMarked(before).text);
        // A second undo reapplies the change instead of going further back, so the wrapped text
        // returns.
        control->undo();
        QCOMPARE(control->text(), after);
    }

    // A wrap made while another edit block is open (a generator's several
    // edits) leaves that block open: everything undoes together.
    void wrapInsideAnOpenEditBlock()
    {
        load(QStringLiteral("[x]"));
        control->beginEditBlock();
        control->ReplaceSelection(QStringLiteral("y"));
        // Selects the "y" just written, so the wrap yields "<P>y</P>" and leaves all of it
        // selected. That is why the next replacement leaves only "z".
        control->select(0, 1);
        tags->Paragraph1Click();
        control->ReplaceSelection(QStringLiteral("z"));
        control->endEditBlock();
        QCOMPARE(control->text(), QStringLiteral("z"));
        // If the wrap had closed the outer block, this undo would stop at an intermediate text
        // instead of reaching "x".
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("x"));
    }

    void insertionRoadInsertsEachLineWithABreak()
    {
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        load(QStringLiteral("before [old] after"));
        // The lines replace the selected "old", and the last one gets a break too, so " after"
        // moves to a line of its own with the caret in front of it.
        insertLines(*control, {QStringLiteral("<TABLE>"), QStringLiteral("</TABLE>")});
        verifyState(QStringLiteral("before <TABLE>\r\n</TABLE>\r\n| after"));
        // The editor has to be visible again once the insertion returns.
        QVERIFY(edit->isVisible());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestTagWrapping)
#include "tst_tagwrapping.moc"
