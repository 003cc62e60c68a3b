/*
 * Checks the marks that HtmlEdit shows on the caret's tag and on its partner, and the jump from
 * one to the other. A text goes in with its caret marked, and the widget's extra selections are
 * read back as short strings that hold position and text together. A caret set from code has its
 * marks at once, while edits elsewhere and key presses renew them later, so those tests let the
 * event loop run before they compare. The rest hold the marks to leaving the document untouched
 * and to colours that stay readable in the palette in use.
 */
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "PaletteTints.h"
#include "TagMarkColours.h"
#include "TextControl.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace kivo;

namespace {

// The text with its "|" taken out, which marks the caret.
QString withoutCaret(const QString &marked)
{
    // Works on a copy, as remove() changes the string in place. It takes out every "|" while
    // putText() uses the position of the first, so a text has to hold exactly one.
    return QString(marked).remove(QLatin1Char('|'));
}

// Each mark as "position:marked text".
QStringList marksOf(const HtmlEdit &edit)
{
    QStringList marks;
    // Positions count characters of the document, a line break as one. selectedText() gives a line
    // break as U+2029, which is turned into "\n" so that the expected strings can be written
    // plainly.
    for (const QTextEdit::ExtraSelection &mark : edit.extraSelections())
        marks << QStringLiteral("%1:%2")
                     .arg(mark.cursor.selectionStart())
                     .arg(mark.cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return marks;
}

// Puts `marked` into the edit, the caret at its "|".
void putText(HtmlEdit &edit, const QString &marked)
{
    // The text goes in first because setPlainText() resets the caret. Nothing is removed before
    // the "|", so its index in `marked` is also the caret's position in the text without it.
    edit.setPlainText(withoutCaret(marked));
    // textCursor() returns a copy, so moving it has no effect on the widget until setTextCursor()
    // hands it back.
    QTextCursor caret = edit.textCursor();
    caret.setPosition(int(marked.indexOf(QLatin1Char('|'))));
    edit.setTextCursor(caret);
}

QPalette paletteOf(const QColor &base, const QColor &text, const QColor &highlight)
{
    // setColor() without a colour group sets the role for active, inactive and disabled alike, so
    // the window's state does not change the colours under test.
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

} // namespace

// The marks of the caret's tag and its partner in the text control.
class TestTagMatchMarks : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots and pairs a test with the slot of the same name plus "_data",
    // once per row, so both names have to be changed together.
    void marksFollowTheCaret_data();
    void marksFollowTheCaret();
    void marksNeverChangeTheText();
    void offMarksNothing();
    void editAwayFromTheCaretRenewsTheMarks();
    void typedKeysRenewTheMarksWhenTheyPause();
    void arrowKeysRenewTheMarksAtOnce();
    void marksAreReadableInLightAndDarkStyles_data();
    void marksAreReadableInLightAndDarkStyles();
    void goToMatchingTag_data();
    void goToMatchingTag();
};

void TestTagMatchMarks::marksFollowTheCaret_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<bool>("error");
    // "<div>" fills positions 0 to 4 and "text" 5 to 8, so the end tag starts at 9. The caret at 5
    // is already behind the ">" and still counts as being at the tag.
    QTest::newRow("caret just after a <div>: it and its end tag")
        << "<div>|text</div>" << QStringList{"0:<div>", "9:</div>"} << false;
    QTest::newRow("caret inside the end tag: it and its start tag")
        << "<div>text</d|iv>" << QStringList{"0:<div>", "9:</div>"} << false;
    // The names pair without regard to case, "<A" with "</a>". The start tag fills 1 to 16 and
    // "link" 17 to 20, which puts the end tag at 21.
    QTest::newRow("caret at the < of a start tag with attributes")
        << "x|<A HREF=\"a.htm\">link</a>" << QStringList{"1:<A HREF=\"a.htm\">", "21:</a>"} << false;
    // The caret at 5 touches two tags, the outer one that ends there and the inner one that starts
    // there; the one that starts at the caret is taken.
    QTest::newRow("nested: the inner div pairs with the first end tag")
        << "<div>|<div>x</div></div>" << QStringList{"5:<div>", "11:</div>"} << false;
    QTest::newRow("nested: the outer end tag pairs with the outer start tag")
        << "<div><div>x</div><|/div>" << QStringList{"0:<div>", "17:</div>"} << false;
    QTest::newRow("partner on another line")
        << "<ul>\n<li>a</li>\n|</ul>" << QStringList{"0:<ul>", "16:</ul>"} << false;
    // The start tag has 11 characters, its line break included, and "a" is at 11, so the end tag
    // starts at 12.
    QTest::newRow("tag over two lines") << "<p\nclass=x|>a</p>" << QStringList{"0:<p\nclass=x>", "12:</p>"}
                                        << false;
    QTest::newRow("void element: none") << "a<b|r>b" << QStringList{} << false;
    QTest::newRow("tag ended by />: none") << "<div/|>" << QStringList{} << false;
    // A start tag without an end tag is not treated as an error, as HTML lets some end tags be
    // left out, that of "p" among them. An end tag without a start tag is, as the next row shows.
    QTest::newRow("start tag whose end tag is missing: none") << "<p>|one<p>two" << QStringList{} << false;
    QTest::newRow("end tag without a start tag: it, in the error colour")
        << "<p>x</p>\n</d|iv>" << QStringList{"9:</div>"} << true;
    QTest::newRow("end tag whose > never comes: marked up to its name")
        << "</d|iv\nmore\ntext" << QStringList{"0:</div"} << true;
    QTest::newRow("caret in the text between tags: none") << "<div>te|xt</div>" << QStringList{} << false;
    QTest::newRow("caret in a comment: none") << "<!-- <d|iv> --></div>" << QStringList{} << false;
}

void TestTagMatchMarks::marksFollowTheCaret()
{
    QFETCH(QString, text);
    QFETCH(QStringList, marks);
    QFETCH(bool, error);
    HtmlEdit edit;
    edit.setMatchTag(true);
    putText(edit, text);
    // Read without running the event loop, so a caret set from code has to bring its marks by the
    // time setTextCursor() returns.
    QCOMPARE(marksOf(edit), marks);
    const TagMarkColours colours = tagMarkColoursFor(edit.palette());
    // A row has one colour for its marks, partner or unmatched; in rows without marks this loop
    // checks nothing.
    for (const QTextEdit::ExtraSelection &mark : edit.extraSelections())
        QCOMPARE(mark.format.background().color(), error ? colours.unmatched : colours.partner);
    // Moved into plain text, the marks go.
    edit.moveCursor(QTextCursor::End);
    // The end of the text alone would not do: in "<div>text</div>" it lies just behind the end
    // tag, where the caret still counts as at that tag. The added words keep it clear, and
    // setPlainText() resets the caret, so it is moved to the end again.
    edit.setPlainText(edit.toPlainText() + QStringLiteral(" plain"));
    edit.moveCursor(QTextCursor::End);
    QCOMPARE(marksOf(edit), QStringList());
}

// Marks are shown for the caret; the text, its undo steps and its modified
// state are not touched, and no change of the text is reported.
void TestTagMatchMarks::marksNeverChangeTheText()
{
    HtmlEdit edit;
    TextControl control(&edit);
    edit.setMatchTag(true);
    QVERIFY(control.setText(QStringLiteral("<div>\r\n<p>x</p>\r\n</div>")));
    // setText() may leave either flag set, so both are cleared to give the checks below a known
    // start.
    edit.document()->setModified(false);
    control.setModifyFlag(false);
    const int undoSteps = edit.document()->availableUndoSteps();
    // The spies are made after the text is in, so signals from setText() are not counted.
    // contentsChange also reports formatting applied to the document, so marks made that way would
    // be caught too.
    QSignalSpy contents(edit.document(), &QTextDocument::contentsChange);
    QSignalSpy changed(&control, &TextControl::changed);
    control.setCaret(2);
    QCOMPARE(marksOf(edit).size(), 2);
    // Position 9 is at "<p>" whether the line break before it counts as one character or two, so
    // the marks go from the "div" pair to the "p" pair.
    control.setCaret(9);
    QCOMPARE(marksOf(edit).size(), 2);
    QCOMPARE(contents.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!edit.document()->isModified());
    QVERIFY(!control.ModifyFlag());
    QCOMPARE(edit.document()->availableUndoSteps(), undoSteps);
    QCOMPARE(control.text(), QStringLiteral("<div>\r\n<p>x</p>\r\n</div>"));
}

// Off (as a new control starts), or switched off, nothing is marked.
void TestTagMatchMarks::offMarksNothing()
{
    HtmlEdit edit;
    QVERIFY(!edit.matchTag());
    putText(edit, "<div>|x</div>");
    QCOMPARE(marksOf(edit), QStringList());
    // Switching on marks the tag at the present caret at once, without a caret move, and switching
    // off below clears the marks the same way.
    edit.setMatchTag(true);
    QCOMPARE(marksOf(edit).size(), 2);
    edit.setMatchTag(false);
    QCOMPARE(marksOf(edit), QStringList());
    putText(edit, "<p>|x</p>");
    QCOMPARE(marksOf(edit), QStringList());
}

// An edit that leaves the caret where it is (a command's, say) is looked at
// once the program is idle.
void TestTagMatchMarks::editAwayFromTheCaretRenewsTheMarks()
{
    HtmlEdit edit;
    edit.setMatchTag(true);
    putText(edit, "<div>|x\nend");
    QCOMPARE(marksOf(edit), QStringList());
    // A second cursor on the same document edits the text without moving the widget's own caret,
    // so no caret move can be what renews the marks.
    QTextCursor elsewhere(edit.document());
    elsewhere.movePosition(QTextCursor::End);
    elsewhere.insertText(QStringLiteral("</div>"));
    QCOMPARE(edit.textCursor().position(), 5);
    // The end tag lands at 10, behind "<div>", "x", the line break and "end". QTRY_COMPARE runs
    // the event loop while it polls, which gives the delayed search its chance.
    QTRY_COMPARE(marksOf(edit), (QStringList{"0:<div>", "10:</div>"}));
}

// Typing in a marked tag takes the marks away (the search waits for the
// keys to pause); once they pause the tag as typed is marked again.
void TestTagMatchMarks::typedKeysRenewTheMarksWhenTheyPause()
{
    HtmlEdit edit;
    edit.setMatchTag(true);
    putText(edit, "<div class=a|>x</div>");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QCOMPARE(marksOf(edit), (QStringList{"0:<div class=a>", "14:</div>"}));
    QTest::keyClicks(&edit, QStringLiteral("bc"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("<div class=abc>x</div>"));
    // Compared straight after the keys, before a pause can pass: the old marks have to be gone by
    // now, not left on a tag whose text has changed.
    QCOMPARE(marksOf(edit), QStringList());
    QTRY_COMPARE(marksOf(edit), (QStringList{"0:<div class=abc>", "16:</div>"}));
    // Typed into the end tag: it and its start tag, once the keys pause.
    edit.moveCursor(QTextCursor::End);
    // From the end of the text, one step left puts the caret between the "v" and the ">" of
    // "</div>". Backspace and "v" then restore the same text, so the marks expected are the same
    // as before.
    edit.moveCursor(QTextCursor::Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("v"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("<div class=abc>x</div>"));
    QTRY_COMPARE(marksOf(edit), (QStringList{"0:<div class=abc>", "16:</div>"}));
}

// A key that only moves the caret does not wait for a pause: the marks
// follow once the key is handled.
void TestTagMatchMarks::arrowKeysRenewTheMarksAtOnce()
{
    HtmlEdit edit;
    edit.setMatchTag(true);
    putText(edit, "<p>a|b</p><i>c</i>");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setFocus();
    QCOMPARE(marksOf(edit), QStringList());
    QTest::keyClick(&edit, Qt::Key_Right);
    // One pass of the event loop has to be enough. QTRY_COMPARE would wait for seconds and so
    // would also accept marks that come only after a typing pause.
    QCoreApplication::processEvents();
    QCOMPARE(marksOf(edit), (QStringList{"0:<p>", "5:</p>"}));
    QTest::keyClick(&edit, Qt::Key_End);
    QCoreApplication::processEvents();
    QCOMPARE(marksOf(edit), (QStringList{"9:<i>", "13:</i>"}));
    QCOMPARE(edit.toPlainText(), QStringLiteral("<p>ab</p><i>c</i>"));
}

void TestTagMatchMarks::marksAreReadableInLightAndDarkStyles_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << paletteOf(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6));
    QTest::newRow("dark") << paletteOf(QColor(0x2a, 0x2a, 0x2a), Qt::white, QColor(0x2a, 0x82, 0xda));
    // This highlight is nearly as light as the text, about 1.2 to 1 by the WCAG formula, so using
    // it unchanged as a mark would miss the 4.5 asked for below.
    QTest::newRow("dark with a pale highlight")
        << paletteOf(QColor(0x20, 0x20, 0x20), QColor(0xee, 0xee, 0xee), QColor(0xcc, 0xdd, 0xff));
}

// Text stays readable on either mark, both stand out from the page, the
// error is the redder of the two, and the control uses its palette's.
void TestTagMatchMarks::marksAreReadableInLightAndDarkStyles()
{
    QFETCH(QPalette, palette);
    const TagMarkColours colours = tagMarkColoursFor(palette);
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    for (const QColor &mark : {colours.partner, colours.unmatched}) {
        // 4.5 to 1 is the least contrast WCAG level AA asks for normal text. The colour's name is
        // printed when the check fails.
        QVERIFY2(colourContrast(mark, text) >= 4.5, qPrintable(mark.name()));
        QVERIFY2(mark != base, qPrintable(mark.name()));
    }
    // Redness is taken as red minus blue, which can be negative: a mark like the light highlight
    // would give 48 - 198 = -150. Just the order of the two colours matters, not their distance.
    QVERIFY(colours.unmatched.red() - colours.unmatched.blue() > colours.partner.red() - colours.partner.blue());

    HtmlEdit edit;
    edit.setPalette(palette);
    edit.setMatchTag(true);
    putText(edit, "</d|iv>");
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(edit.extraSelections().size(), 1);
    // The expected colour comes from the widget's own palette, since setPalette() combines the
    // given palette with the inherited one and the result may differ from `palette`.
    QCOMPARE(edit.extraSelections().first().format.background().color(),
             tagMarkColoursFor(edit.palette()).unmatched);
}

void TestTagMatchMarks::goToMatchingTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    // The inner pair is skipped: "<div>a" fills 0 to 5, "<div>b</div>" 6 to 17 and "c" 18, so the
    // outer end tag starts at 19.
    QTest::newRow("from a start tag to its end tag's <") << "<d|iv>a<div>b</div>c</div>" << 19;
    QTest::newRow("from an end tag back to its start tag's <") << "<div>a<div>b</div>c</di|v>" << 0;
    QTest::newRow("over lines") << "<ul>|\n<li>a</li>\n</ul>" << 16;
    // Where the caret stays, `caretAfter` has to equal the position of the "|", since the test
    // derives the expected return value from the two.
    QTest::newRow("void element: the caret stays") << "<b|r>" << 2;
    QTest::newRow("end tag without start tag: the caret stays") << "</p|>" << 3;
    QTest::newRow("in text: the caret stays") << "<p>a|b</p>" << 4;
}

// Whether the marks are shown or not.
void TestTagMatchMarks::goToMatchingTag()
{
    QFETCH(QString, text);
    QFETCH(int, caretAfter);
    // The jump has to find the partner by itself and not rely on marks being shown, so each row
    // runs with them on and off.
    for (const bool shown : {true, false}) {
        HtmlEdit edit;
        edit.setMatchTag(shown);
        putText(edit, text);
        const int before = edit.textCursor().position();
        // goToMatchingTag() returns true just when the caret moved; a tag without a partner gives
        // false and leaves the caret alone.
        QCOMPARE(edit.goToMatchingTag(), caretAfter != before);
        QCOMPARE(edit.textCursor().position(), caretAfter);
        // The caret has to move without selecting the text between the tags, or the next typed key
        // would replace it.
        QVERIFY(!edit.textCursor().hasSelection());
    }
}

QTEST_MAIN(TestTagMatchMarks)
#include "tst_tagmatchmarks.moc"
