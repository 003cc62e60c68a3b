#include "HtmlEdit.h"
#include "LineNumberArea.h"
#include "TextControl.h"

#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace kivo;

namespace {

QString numberedLines(int count, const QString &each = QStringLiteral("<p>line</p>"))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << each;
    return lines.join(QStringLiteral("\r\n"));
}

// How many pixels of the column's row at viewport height `top` (one text
// row high) are exactly `colour`.
int pixelsOfColour(LineNumberArea &area, int top, int height, const QColor &colour)
{
    const QImage image = area.grab().toImage();
    int count = 0;
    for (int y = qMax(0, top); y < qMin(image.height(), top + height); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

// The line number column at the left of the text control.
class TestLineNumbers : public QObject {
    Q_OBJECT

private slots:
    void offByDefaultAndOffGivesTheOldLayout();
    void widthFollowsTheDigits_data();
    void widthFollowsTheDigits();
    void widthFollowsTheEditorFont();
    void numbersAreTheDocumentLinesOnceForAWrappedLine();
    void caretLineIsMarked();
    void typingThatWrapsALineRedrawsTheNumbersBelow();
    void columnNeverChangesTheText();
};

void TestLineNumbers::offByDefaultAndOffGivesTheOldLayout()
{
    HtmlEdit edit;
    edit.resize(400, 300);
    edit.setPlainText(QStringLiteral("one\ntwo"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QRect oldViewport = edit.viewport()->geometry();
    QVERIFY(!edit.lineNumbers());
    QVERIFY(!edit.findChild<LineNumberArea *>());
    QCOMPARE(oldViewport.left(), edit.frameWidth());

    edit.setLineNumbers(true);
    QVERIFY(edit.lineNumbers());
    LineNumberArea *area = edit.lineNumberArea();
    QVERIFY(area);
    QCOMPARE(edit.viewport()->geometry().left(), oldViewport.left() + area->width());
    QCOMPARE(area->geometry().right() + 1, edit.viewport()->geometry().left());
    QCOMPARE(area->height(), edit.viewport()->height());

    edit.setLineNumbers(false);
    QVERIFY(!edit.findChild<LineNumberArea *>());
    QCOMPARE(edit.viewport()->geometry(), oldViewport);
}

void TestLineNumbers::widthFollowsTheDigits_data()
{
    QTest::addColumn<int>("fewer");
    QTest::addColumn<int>("more");
    QTest::addColumn<bool>("wider");
    QTest::newRow("9 to 10 lines: one digit more") << 9 << 10 << true;
    QTest::newRow("99 to 100 lines") << 99 << 100 << true;
    QTest::newRow("999 to 1000 lines") << 999 << 1000 << true;
    QTest::newRow("10 to 99 lines: the same digits") << 10 << 99 << false;
}

// The column is as wide as the digits of the line count need, and follows
// the text as lines come and go.
void TestLineNumbers::widthFollowsTheDigits()
{
    QFETCH(int, fewer);
    QFETCH(int, more);
    QFETCH(bool, wider);
    HtmlEdit edit;
    edit.resize(500, 300);
    edit.setLineNumbers(true);
    edit.setPlainText(numberedLines(fewer));
    const int narrow = edit.lineNumberArea()->width();
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(more - fewer, QChar::ParagraphSeparator));
    QCOMPARE(edit.blockCount(), more);
    const int width = edit.lineNumberArea()->width();
    QCOMPARE(width > narrow, wider);
    QCOMPARE(width == narrow, !wider);
    QCOMPARE(edit.viewport()->geometry().left(), edit.frameWidth() + width);
    const int digitWidth = QFontMetrics(edit.font()).horizontalAdvance(QLatin1Char('9'));
    QVERIFY(width >= QString::number(more).size() * digitWidth);
    // Taking the lines away again narrows it.
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, more - fewer);
    end.removeSelectedText();
    QCOMPARE(edit.lineNumberArea()->width(), narrow);
}

// A larger editor font widens the column, and the text moves with it.
void TestLineNumbers::widthFollowsTheEditorFont()
{
    HtmlEdit edit;
    edit.resize(500, 300);
    edit.setLineNumbers(true);
    edit.setPlainText(numberedLines(120));
    QFont small = edit.font();
    small.setPixelSize(10);
    edit.setFont(small);
    const int narrow = edit.lineNumberArea()->width();
    QFont large = small;
    large.setPixelSize(30);
    edit.setFont(large);
    QVERIFY(edit.lineNumberArea()->width() > narrow);
    QCOMPARE(edit.viewport()->geometry().left(), edit.frameWidth() + edit.lineNumberArea()->width());
}

// Each document line shows its number at its top row, the number "Line
// n/m" gives for a caret on it (and that Jump to line and the page check
// take); the further rows of a wrapped line show none.
void TestLineNumbers::numbersAreTheDocumentLinesOnceForAWrappedLine()
{
    HtmlEdit edit;
    TextControl control(&edit);
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit.resize(300, 600);
    edit.setLineNumbers(true);
    const QString longLine = QStringLiteral("<p>%1</p>").arg(QString(QStringLiteral("word ")).repeated(30));
    QVERIFY(control.setText(QStringLiteral("short\r\n%1\r\nthird\r\n%1\r\nfifth").arg(longLine)));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    LineNumberArea &area = *edit.lineNumberArea();
    const int rowHeight = QFontMetrics(edit.font()).height();
    for (int line = 0; line < 5; ++line) {
        control.setCaret(control.lineIndex(line));
        const int n = control.lineFromChar(control.SelectionStart()) + 1;
        QCOMPARE(n, line + 1);
        QCOMPARE(area.numberAt(edit.cursorRect().top()), n);
        QCOMPARE(area.numberAt(edit.cursorRect().center().y()), n);
    }
    // The second line is wrapped: its second row has no number of its own.
    const QTextBlock wrapped = edit.document()->findBlockByNumber(1);
    QVERIFY(wrapped.layout()->lineCount() > 1);
    control.setCaret(control.lineIndex(1));
    const int firstRow = edit.cursorRect().top();
    QCOMPARE(area.numberAt(firstRow + rowHeight + rowHeight / 2), 0);
    // The line below the wrapped one gets the next number, whatever its row.
    control.setCaret(control.lineIndex(2));
    QVERIFY(edit.cursorRect().top() >= firstRow + 2 * rowHeight);
    QCOMPARE(area.numberAt(edit.cursorRect().top()), 3);
}

// The caret's number is drawn in the palette's window text colour; the
// others in a paler one.
void TestLineNumbers::caretLineIsMarked()
{
    HtmlEdit edit;
    edit.resize(400, 300);
    edit.setLineNumbers(true);
    edit.setPlainText(numberedLines(5));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    LineNumberArea &area = *edit.lineNumberArea();
    const QColor marked = area.palette().color(QPalette::WindowText);
    const int rowHeight = QFontMetrics(edit.font()).height();
    const auto rowTop = [&](int line) {
        QTextCursor at(edit.document()->findBlockByNumber(line));
        return edit.cursorRect(at).top();
    };
    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(2)));
    QVERIFY(pixelsOfColour(area, rowTop(2), rowHeight, marked) > 0);
    QCOMPARE(pixelsOfColour(area, rowTop(0), rowHeight, marked), 0);
    QCOMPARE(pixelsOfColour(area, rowTop(4), rowHeight, marked), 0);

    edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(4)));
    QVERIFY(pixelsOfColour(area, rowTop(4), rowHeight, marked) > 0);
    QCOMPARE(pixelsOfColour(area, rowTop(2), rowHeight, marked), 0);
    // The other numbers are there, in their own colour.
    const QImage image = area.grab().toImage();
    const QColor background = area.palette().color(QPalette::Window);
    int drawn = 0;
    for (int y = rowTop(0); y < rowTop(0) + rowHeight; ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixelColor(x, y) != background;
    QVERIFY(drawn > 0);
}

// What the screen shows of the column (the window's backing store) is what
// the column draws afresh: after typing on a line (no number moves) and after
// the line wraps onto one more row (every number below moves down).
void TestLineNumbers::typingThatWrapsALineRedrawsTheNumbersBelow()
{
    HtmlEdit edit;
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit.resize(300, 300);
    edit.setLineNumbers(true);
    edit.setPlainText(numberedLines(12, QStringLiteral("<p>a</p>")));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    LineNumberArea &area = *edit.lineNumberArea();
    const auto shownColumn = [&] {
        QCoreApplication::processEvents();
        const QPoint at = area.mapTo(edit.window(), QPoint(0, 0));
        return edit.screen()->grabWindow(edit.window()->winId(), at.x(), at.y(), area.width(), area.height())
            .toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnColumn = [&] { return area.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QCOMPARE(shownColumn(), drawnColumn());

    edit.setFocus();
    edit.moveCursor(QTextCursor::Start);
    edit.moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    QCOMPARE(shownColumn(), drawnColumn());

    const int rowsBefore = edit.document()->firstBlock().layout()->lineCount();
    for (int i = 0; i < 200 && edit.document()->firstBlock().layout()->lineCount() == rowsBefore; ++i)
        QTest::keyClick(&edit, Qt::Key_W);
    QCOMPARE(edit.document()->firstBlock().layout()->lineCount(), rowsBefore + 1);
    const QImage shown = shownColumn();
    QCOMPARE(shown, drawnColumn());
    QCOMPARE(area.numberAt(edit.cursorRect(QTextCursor(edit.document()->findBlockByNumber(1))).top()), 2);
}

// Switching the column on and off, and scrolling with it, leaves the text,
// its undo steps and its modified state alone.
void TestLineNumbers::columnNeverChangesTheText()
{
    HtmlEdit edit;
    TextControl control(&edit);
    QVERIFY(control.setText(numberedLines(300)));
    control.setModifyFlag(false);
    edit.document()->setModified(false);
    const int undoSteps = edit.document()->availableUndoSteps();
    QSignalSpy contents(edit.document(), &QTextDocument::contentsChange);
    QSignalSpy changed(&control, &TextControl::changed);
    edit.resize(400, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setLineNumbers(true);
    edit.scrollToLine(150);
    edit.lineNumberArea()->grab();
    edit.setLineNumbers(false);
    QCOMPARE(contents.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!control.ModifyFlag());
    QVERIFY(!edit.document()->isModified());
    QCOMPARE(edit.document()->availableUndoSteps(), undoSteps);
    QCOMPARE(control.text(), numberedLines(300));
}

QTEST_MAIN(TestLineNumbers)
#include "tst_linenumbers.moc"
