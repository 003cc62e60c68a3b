/*
 * Checks a text control wrapped round a real edit widget, by setting a text and reading offsets,
 * lines, selection and clipboard back. init builds a new widget and control before a test function
 * or data row and cleanup removes them, so no text, caret or undo state passes from one test to
 * the next; the clipboard is shared by all. Texts go into the control and come out of it with CR
 * LF, while the clipboard and a drag carry LF, and several tests follow one text through both
 * forms. The tests of keys, focus and scrolling first show the widget and wait for its window.
 */
#include "HtmlEdit.h"
#include "TextControl.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {

// Opens the widget's mime data hooks, which a drag and a drop go through.
class DragProbe : public HtmlEdit {
public:
    using HtmlEdit::createMimeDataFromSelection;
    using HtmlEdit::insertFromMimeData;
};

} // namespace

// The text control's contract on the real widget: offsets count a line
// break as two characters.
class TestTextControl : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;

private slots:
    void init()
    {
        edit = new HtmlEdit;
        // The widget is passed twice: as the edit to control and as the parent, so deleting the
        // widget in cleanup takes the control with it.
        control = new TextControl(edit, edit);
    }
    void cleanup() { delete edit; }

    void offsetsAroundLineBreaks_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lineStart");
        // "ab\r\ncd\r\n\r\nef": lines at 0, 4, 8, 10.
        QTest::newRow("start of text") << 0 << 0 << 0;
        QTest::newRow("end of first line") << 2 << 0 << 0;
        QTest::newRow("between CR and LF") << 3 << 0 << 0;
        QTest::newRow("start of second line") << 4 << 1 << 4;
        QTest::newRow("empty third line") << 8 << 2 << 8;
        QTest::newRow("last character") << 11 << 3 << 10;
        // The offset one past the last character is valid: 12 equals the text length and counts to
        // the last line.
        QTest::newRow("end of text") << 12 << 3 << 10;
    }
    void offsetsAroundLineBreaks()
    {
        QFETCH(int, offset);
        QFETCH(int, line);
        QFETCH(int, lineStart);
        control->setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        // Six letters and three breaks of two characters give 12; counting a break as one
        // character would give 9.
        QCOMPARE(control->textLength(), 12);
        QCOMPARE(control->lineFromChar(offset), line);
        QCOMPARE(control->lineIndex(line), lineStart);
    }

    void caretRoundTripsThroughOffsets()
    {
        control->setText(QStringLiteral("ab\r\ncd\r\n\r\nef"));
        // The offsets 3, 7 and 9 are left out: they lie between CR and LF, where the caret is not
        // expected to come back unchanged.
        for (int offset : {0, 1, 2, 4, 5, 6, 8, 10, 11, 12}) {
            control->setCaret(offset);
            QCOMPARE(control->SelectionStart(), offset);
            QCOMPARE(control->SelectionLength(), 0);
        }
        // An offset beyond the text is cut down to its end, here from 500 to 12.
        control->setCaret(500);
        QCOMPARE(control->SelectionStart(), 12);
    }

    // A final break ends its line and opens no further one for this count, so "a" and "a\r\n" both
    // have one line. InsertLine sees it differently: there the empty line behind a final break
    // exists.
    void lineTotal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("total");
        // Without any character there is not even one empty line.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("one line without break") << QStringLiteral("a") << 1;
        QTest::newRow("one line with break") << QStringLiteral("a\r\n") << 1;
        QTest::newRow("two lines, final break") << QStringLiteral("a\r\nb\r\n") << 2;
        QTest::newRow("empty line in the middle") << QStringLiteral("a\r\n\r\nb") << 3;
        // The first break ends "a" and the second ends an empty line; nothing is counted behind
        // it.
        QTest::newRow("two final breaks") << QStringLiteral("a\r\n\r\n") << 2;
    }
    void lineTotal()
    {
        QFETCH(QString, text);
        QFETCH(int, total);
        control->setText(text);
        QCOMPARE(control->LineTotal(), total);
    }

    void readLineReturnsWholeLines()
    {
        // A line of 5003 characters with a mark at its end: a reader with a buffer of fixed size
        // would lose the END.
        const QString longLine = QString(5000, QLatin1Char('x')) + QStringLiteral("END");
        control->setText(QStringLiteral("first\r\n") + longLine + QStringLiteral("\r\nlast"));
        QCOMPARE(control->ReadLine(0), QStringLiteral("first"));
        QCOMPARE(control->ReadLine(1), longLine);
        QCOMPARE(control->ReadLine(2), QStringLiteral("last"));
        // A line number past the last line, or a negative one, gives an empty string, which a
        // caller cannot tell from an empty line.
        QCOMPARE(control->ReadLine(3), QString());
        QCOMPARE(control->ReadLine(-1), QString());
    }

    void replaceLineKeepsItsBreak()
    {
        control->setText(QStringLiteral("one\r\ntwo\r\nthree"));
        control->ReplaceLine(1, QStringLiteral("TWO!"));
        QCOMPARE(control->text(), QStringLiteral("one\r\nTWO!\r\nthree"));
        // "one" and its break take 5 characters and the new text 4, so the caret stands at 9,
        // before the break that was kept.
        QCOMPARE(control->SelectionStart(), 9);   // caret at the end of the new text
        // A line that does not exist is neither appended nor reported; the text just stays as it
        // is.
        control->ReplaceLine(7, QStringLiteral("missing"));
        QCOMPARE(control->text(), QStringLiteral("one\r\nTWO!\r\nthree"));
    }

    // An existing line is pushed down, so the new text gets a break behind it. A missing line
    // means appending: the break then goes before the new text and none follows it.
    void insertLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("before the first line") << QStringLiteral("a\r\nb") << 0 << QStringLiteral("X\r\na\r\nb");
        QTest::newRow("before the last line") << QStringLiteral("a\r\nb") << 1 << QStringLiteral("a\r\nX\r\nb");
        QTest::newRow("missing line appends") << QStringLiteral("a\r\nb") << 2 << QStringLiteral("a\r\nb\r\nX");
        QTest::newRow("final empty line exists") << QStringLiteral("a\r\n") << 1 << QStringLiteral("a\r\nX\r\n");
        QTest::newRow("far beyond the end") << QStringLiteral("a") << 9 << QStringLiteral("a\r\nX");
        QTest::newRow("empty text") << QString() << 0 << QStringLiteral("X\r\n");
    }
    void insertLine()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, expected);
        control->setText(text);
        control->InsertLine(line, QStringLiteral("X"));
        QCOMPARE(control->text(), expected);
    }

    void selectionSetAndRead()
    {
        control->setText(QStringLiteral("ab\r\ncd"));
        // Start and length, not start and end: 4 characters from offset 1 are b, CR, LF and c.
        control->select(1, 4);
        QCOMPARE(control->SelectionStart(), 1);
        QCOMPARE(control->SelectionLength(), 4);
        QCOMPARE(control->SelectedText(), QStringLiteral("b\r\nc"));
        // Only the length changes; the selection collapses to its start at 1 and not to its end at
        // 5.
        control->setSelectionLength(0);
        QCOMPARE(control->SelectionStart(), 1);
        QCOMPARE(control->SelectionLength(), 0);
        control->selectAll();
        QCOMPARE(control->SelectionStart(), 0);
        QCOMPARE(control->SelectionLength(), 6);
    }

    void replaceSelectionPutsCaretBehindText()
    {
        control->setText(QStringLiteral("Hello world"));
        control->select(6, 5);
        control->ReplaceSelection(QStringLiteral("there\r\nall"));
        QCOMPARE(control->text(), QStringLiteral("Hello there\r\nall"));
        // The replaced word started at 6 and the new text has 10 characters, its break counted as
        // two, which gives 16.
        QCOMPARE(control->SelectionStart(), 16);
        QCOMPARE(control->SelectionLength(), 0);
    }

    void textKeepsCharactersPlainTextWouldChange()
    {
        // QTextDocument's plain text turns a no-break space into a blank and U+2028 into a line
        // feed. text() and SelectedText() must bring both back as they went in, as they would
        // otherwise alter a page on saving.
        const QString text = QStringLiteral("a\u00A0b\u2028c\r\nd");
        control->setText(text);
        QCOMPARE(control->text(), text);
        control->selectAll();
        QCOMPARE(control->SelectedText(), text);
    }

    void capacityIsChecked()
    {
        control->setText(QStringLiteral("kept"));
        QString error;
        // One character over the limit is refused as a whole. The return value and the message
        // tell the caller, and the check comes before the old text is touched.
        QVERIFY(!control->setText(QString(TextControl::MemoCapacity + 1, QLatin1Char('x')), &error));
        QCOMPARE(error, QStringLiteral("Text exceeds memo capacity (16,777,215 characters)"));
        QCOMPARE(control->text(), QStringLiteral("kept"));
    }

    void changeEventAndModifyFlag()
    {
        QSignalSpy changed(control, &TextControl::changed);
        // Cleared first, so that the flag seen below can only come from the replacement.
        control->setModifyFlag(false);
        control->ReplaceSelection(QStringLiteral("x"));
        // How many signals one replacement sends is left open; there must be at least one.
        QVERIFY(changed.count() >= 1);
        QVERIFY(control->ModifyFlag());
        control->setModifyFlag(false);
        QVERIFY(!control->ModifyFlag());
    }

    // undo works as a toggle between the last two states and not as a walk back through the
    // history: from ">base1" to "base1", back to ">base1", and to "base1" again.
    void undoAgainRedoes()
    {
        control->setText(QStringLiteral("base"));
        control->setCaret(4);
        control->ReplaceSelection(QStringLiteral("1"));
        control->setCaret(0);
        control->ReplaceSelection(QStringLiteral(">"));
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("base1"));
        control->undo();
        QCOMPARE(control->text(), QStringLiteral(">base1"));
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("base1"));
        // An edit after an undo: the next undo undoes that edit.
        control->setCaret(5);
        control->ReplaceSelection(QStringLiteral("<"));
        // The new edit made "base1<". Had undo still been set to redo here, the text would not
        // return to "base1".
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("base1"));
    }

    void clipboardCommands()
    {
        control->setText(QStringLiteral("cut me"));
        control->select(0, 3);
        control->cut();
        QCOMPARE(control->text(), QStringLiteral(" me"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cut"));
        // Three characters are left after the cut, so 3 is the end of the text and the paste
        // appends.
        control->setCaret(3);
        control->paste();
        QCOMPARE(control->text(), QStringLiteral(" mecut"));
    }

    // Every key that would break a line makes an ordinary line break, never
    // the soft break U+2028, which would count as one character of the line.
    void keysThatBreakALine_data()
    {
        // The key is kept as an int in the table and cast back to Qt::Key when it is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Shift+Enter on the keypad")
            << int(Qt::Key_Enter) << (Qt::ShiftModifier | Qt::KeypadModifier);
    }
    void keysThatBreakALine()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        control->setText(QStringLiteral("ab\r\ncd"));
        control->setCaret(1);
        QTest::keyClick(edit, Qt::Key(key), modifiers);
        // Looked up in the raw text, where a soft break would still stand as itself.
        QVERIFY(!control->rawText().contains(QChar::LineSeparator));
        QCOMPARE(control->text(), QStringLiteral("a\r\nb\r\ncd"));
        QCOMPARE(control->LineTotal(), 3);
        QCOMPARE(control->SelectionStart(), 3);
        QCOMPARE(control->lineFromChar(3), 1);
    }

    // What leaves the control by Cut, Copy or a drag is the text as it
    // stands: a no-break space stays one; a line break goes as LF.
    void clipboardKeepsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onClipboard");
        QTest::newRow("no-break space")
            << QStringLiteral("a\u00A0b") << QStringLiteral("a\u00A0b");
        QTest::newRow("no-break spaces around a line break")
            << QStringLiteral("\u00A0x\r\ny\u00A0") << QStringLiteral("\u00A0x\ny\u00A0");
        // The text looks like markup but is to be taken literally: the entity must not become a
        // character, nor the tag vanish.
        QTest::newRow("entity text and a tab")
            << QStringLiteral("&nbsp;\t<B>") << QStringLiteral("&nbsp;\t<B>");
    }
    void clipboardKeepsTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, onClipboard);
        control->setText(text);
        control->selectAll();
        control->copy();
        QCOMPARE(QApplication::clipboard()->text(), onClipboard);

        // Works on the same selection, so copy must have left it in place.
        control->cut();
        QCOMPARE(QApplication::clipboard()->text(), onClipboard);
        QCOMPARE(control->text(), QString());
        // The clipboard holds LF by now; the paste has to make CR LF of it again for the text to
        // equal the first one.
        control->paste();
        QCOMPARE(control->text(), text);
    }

    void cutThenPasteKeepsANoBreakSpace()
    {
        control->setText(QStringLiteral("<P>a\u00A0b</P>"));
        // The opening tag takes offsets 0 to 2, so the three characters from 3 are a, the no-break
        // space and b.
        control->select(3, 3);
        control->cut();
        QCOMPARE(control->text(), QStringLiteral("<P></P>"));
        // No caret is set in between: the cut leaves it at 3, between the tags, and the paste
        // depends on that.
        control->paste();
        QCOMPARE(control->text(), QStringLiteral("<P>a\u00A0b</P>"));
    }

    void dragCarriesTheSameText()
    {
        auto *probe = new DragProbe;
        // Without a parent, since this control lives on the stack; as a child of the probe it
        // would be deleted by the probe as well.
        TextControl probeControl(probe);
        probeControl.setText(QStringLiteral("x\u00A0y\r\nz"));
        probeControl.selectAll();
        // createMimeDataFromSelection hands over a new object which the caller must delete.
        std::unique_ptr<QMimeData> dragged(probe->createMimeDataFromSelection());
        QVERIFY(dragged);
        QCOMPARE(dragged->text(), QStringLiteral("x\u00A0y\nz"));
        // Plain text only: a target that prefers HTML would otherwise receive a rendered version
        // and not the source text.
        QVERIFY(!dragged->hasHtml());

        // Drops the selection, so the insertion goes before the old text and replaces nothing. The
        // old z and the new x then meet without a break.
        probeControl.setCaret(0);
        probe->insertFromMimeData(dragged.get());
        QCOMPARE(probeControl.text(), QStringLiteral("x\u00A0y\r\nzx\u00A0y\r\nz"));
        delete probe;
    }

    // Text from elsewhere may hold soft or paragraph breaks; in the control
    // they become ordinary line breaks.
    void pastedBreaksBecomeLineBreaks_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("soft line break") << QStringLiteral("one\u2028two");
        QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two");
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
        QTest::newRow("LF") << QStringLiteral("one\ntwo");
    }
    void pastedBreaksBecomeLineBreaks()
    {
        QFETCH(QString, pasted);
        control->setText(QStringLiteral("[]"));
        // Between the two brackets, which show that the paste adds nothing at either end.
        control->setCaret(1);
        QApplication::clipboard()->setText(pasted);
        control->paste();
        QCOMPARE(control->text(), QStringLiteral("[one\r\ntwo]"));
        QCOMPARE(control->LineTotal(), 2);
    }

    void droppedSoftBreakBecomesALineBreak()
    {
        auto *probe = new DragProbe;
        TextControl probeControl(probe);
        QMimeData dropped;
        dropped.setText(QStringLiteral("a\u2028b"));
        // Goes straight to the hook for drops, past the control's paste command, so the conversion
        // has to happen in the widget itself.
        probe->insertFromMimeData(&dropped);
        QCOMPARE(probeControl.text(), QStringLiteral("a\r\nb"));
        delete probe;
    }

    void hideShowFocus()
    {
        // As in the main window, the control is a child of a window.
        QWidget window;
        auto *other = new QLineEdit(&window);
        edit->setParent(&window);
        edit->move(0, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus starts elsewhere, so that hasFocus() below proves the control's own
        // setFocus().
        other->setFocus();
        control->hide();
        QVERIFY(!edit->isVisible());
        control->show();
        QVERIFY(edit->isVisible());
        control->setFocus();
        // The focus may arrive only with later window events, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY(control->hasFocus());
        // The window is a local object and deletes its children. The widget is taken out first,
        // because cleanup deletes it.
        edit->setParent(nullptr);
    }

    void scrollsLines()
    {
        edit->resize(300, 120);
        // Without wrapping, a line of text is one line on the screen, so scroll steps and line
        // numbers agree.
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        control->setText(lines.join(QLatin1String("\r\n")));
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QCOMPARE(control->firstVisibleLine(), 0);
        control->lineScroll(50);
        QCOMPARE(control->firstVisibleLine(), 50);
        // A negative count scrolls up, relative to the present position: 50 - 20 = 30.
        control->lineScroll(-20);
        QCOMPARE(control->firstVisibleLine(), 30);
    }

    // A text taller than the view gets its scroll bar as it goes in, not in
    // the next pass of the event loop: a narrower view lays every line out
    // anew, which the first key typed after opening a large page would wait
    // for.
    void scrollBarComesWithTheText()
    {
        edit->resize(300, 120);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        // The bar is absent while the text is empty, so its presence further down is the work of
        // setText.
        QVERIFY(!edit->verticalScrollBar()->isVisible());
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        QVERIFY(control->setText(lines.join(QLatin1String("\r\n"))));
        QVERIFY(edit->verticalScrollBar()->isVisible());
        const int width = edit->viewport()->width();
        // Runs whatever layout work was put off. A bar that came only now would take its width
        // from the viewport, and the comparison would fail.
        QCoreApplication::processEvents();
        QCOMPARE(edit->viewport()->width(), width);
    }
};

// Supplies main() with a QApplication, which widgets and clipboard need. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTextControl)
#include "tst_textcontrol.moc"
