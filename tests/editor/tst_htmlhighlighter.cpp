// The source colouring on a real document: what each line shows, how edits
// and idle slices keep the colours current, that colouring is display only,
// and that its colours are readable on light and dark palettes.
#include "ContrastRatio.h"
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "HtmlLineTokens.h"
#include "SourceColours.h"
#include "TextControl.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using namespace kivo;

Q_DECLARE_METATYPE(HtmlSpanKind)

namespace {

constexpr int NoSpan = -1;  // the "kind" of plain text in the tables

// Setting a role without naming a colour group sets it for the active, inactive and disabled
// groups alike, so the colours derived from it do not depend on whether the test window has the
// focus.
QPalette paletteOf(const QColor &base, const QColor &text)
{
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

// The foreground at `column` of `line`; invalid when the text there is plain.
QColor shownColour(const QTextDocument *doc, int line, int column)
{
    // A run covers start up to, but not including, start + length: with runs 0+3 and 7+4, column 2
    // has the colour of the first, columns 3 to 6 fall through to the invalid colour, and column 7
    // has the colour of the second. An invalid QColor is not equal to black, so plain text cannot
    // be mistaken for text coloured black.
    const QTextBlock block = doc->findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : HtmlHighlighter::colourRunsOf(block))
        if (column >= range.start && column < range.start + range.length)
            return range.format.foreground().color();
    return QColor();
}

// A line as "(colour:text)" for each stretch of one colour, plain text as it is.
// Blanks count as plain: a blank shows no colour, and the highlighter gives
// blanks the colour of the run before them so that it has fewer runs.
QString runsOf(const QString &text, QStringList colourPerCharacter)
{
    // The list is a by-value copy, so the caller's colours stay as they were. It must have one
    // entry per character of the text. Clearing the blanks lets spans that leave blanks out
    // compare equal to shown runs that include them: "<A HREF" becomes "(c1:<A) (c2:HREF)" either
    // way.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))
            colourPerCharacter[i].clear();
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        // j starts on i itself, so the inner loop takes at least one character and the outer loop
        // moves on. An empty text skips both loops and gives an empty line.
        qsizetype j = i;
        while (j < text.size() && colourPerCharacter.at(j) == colourPerCharacter.at(i))
            ++j;
        const QString piece = text.mid(i, j - i);
        line += colourPerCharacter.at(i).isEmpty()
            ? piece
            : QLatin1Char('(') + colourPerCharacter.at(i) + QLatin1Char(':') + piece + QLatin1Char(')');
        i = j;
    }
    return line;
}

// What every line of the document would show when coloured from the top.
QStringList expectedLines(const QTextDocument *doc, const SourceColours &colours)
{
    QStringList out;
    int state = HtmlLineStart;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const HtmlLineTokens tokens = tokenizeHtmlLine(text, state);
        // One empty string per character. Characters that no span covers keep it, and runsOf
        // prints those as plain text.
        QStringList perCharacter(text.size());
        for (const HtmlSpan &span : tokens.spans)
            for (int i = span.start; i < span.start + span.length; ++i)
                perCharacter[i] = colours.of(span.kind).name();
        out << runsOf(text, perCharacter);
        state = tokens.endState;
    }
    return out;
}

// What every line shows, in the same form.
QStringList shownLines(const QTextDocument *doc)
{
    QStringList out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The runs are read as they are stored in the block, without asking the highlighter for
        // new ones, so a stale line shows up as a difference from expectedLines. The inner loop
        // also stops at the end of the text, so a run that reaches beyond it cannot index past the
        // list.
        QStringList perCharacter(text.size());
        for (const QTextLayout::FormatRange &range : HtmlHighlighter::colourRunsOf(block))
            for (int i = range.start; i < range.start + range.length && i < text.size(); ++i)
                perCharacter[i] = range.format.foreground().color().name();
        out << runsOf(text, perCharacter);
    }
    return out;
}

// Two colours that a glyph's edge pixels still tell apart from the rest.
bool isNear(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 30;
}

// Unlike shownLines this counts a run even if it covers nothing but blanks, so a false result
// means that no block has a run left at all.
bool hasAnyColour(const QTextDocument *doc)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        if (!HtmlHighlighter::colourRunsOf(block).isEmpty())
            return true;
    return false;
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<P CLASS=\"n%1\">line %1 &amp; more</P>").arg(i);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestHtmlHighlighter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showsEachKind_data();
    void showsEachKind();
    void joinsRunsOfOneColour_data();
    void joinsRunsOfOneColour();
    void largeTextIsColouredVisibleFirstThenInSlices();
    void editsKeepEveryLineCurrent_data();
    void editsKeepEveryLineCurrent();
    void colouringIsDisplayOnly();
    void switchingOffClearsAndOnRestores();
    void coloursAreReadable_data();
    void coloursAreReadable();
    void followsAPaletteChange();
    void followsTheApplicationPalette();
    void aKeystrokeRedrawsOnlyItsLine_data();
    void aKeystrokeRedrawsOnlyItsLine();
    void slicesBelowTheViewRedrawNothing();
    void slicesRedrawTheLinesInView();

private:
    // Kept out of the private slots, because Qt Test would otherwise run it as a test of its own.
    void waitUntilComplete();
    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;
};

void TestHtmlHighlighter::init()
{
    edit = new HtmlEdit;
    edit->resize(600, 400);
    control = new TextControl(edit, edit);
}

// Qt Test calls this after a failed row too, so a QVERIFY that leaves a test early does not keep
// its editor alive into the next row.
void TestHtmlHighlighter::cleanup()
{
    delete edit;
    edit = nullptr;
}

void TestHtmlHighlighter::waitUntilComplete()
{
    // The macro processes events between its checks. That is what gives the idle slices their
    // turn; a plain loop on isComplete() would block them.
    QTRY_VERIFY_WITH_TIMEOUT(edit->highlighter()->isComplete(), 20000);
}

void TestHtmlHighlighter::showsEachKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");
    const QString page = QStringLiteral(
        "<!DOCTYPE HTML>\r\n"                         // 0
        "<A HREF=\"a.htm\"\r\n"                       // 1
        "   TARGET=_top>x &amp; y</A>\r\n"            // 2
        "<!-- a comment\r\n"                          // 3
        "<B>still comment --> <I>\r\n"                // 4
        "<SCRIPT>if (a<b) s = '&amp;';\r\n"           // 5
        "<!-- x --></SCRIPT> text");                  // 6
    QTest::newRow("doctype") << page << 0 << 3 << int(HtmlSpanKind::Doctype);
    QTest::newRow("tag name") << page << 1 << 1 << int(HtmlSpanKind::TagName);
    QTest::newRow("attribute name") << page << 1 << 4 << int(HtmlSpanKind::AttributeName);
    QTest::newRow("quoted attribute value") << page << 1 << 10 << int(HtmlSpanKind::AttributeValue);
    QTest::newRow("attribute of a tag begun on the line above") << page << 2 << 4 << int(HtmlSpanKind::AttributeName);
    QTest::newRow("unquoted value") << page << 2 << 11 << int(HtmlSpanKind::AttributeValue);
    QTest::newRow("closing bracket of that tag") << page << 2 << 14 << int(HtmlSpanKind::TagName);
    QTest::newRow("text between tags is plain") << page << 2 << 15 << NoSpan;
    QTest::newRow("entity") << page << 2 << 18 << int(HtmlSpanKind::Entity);
    QTest::newRow("comment start") << page << 3 << 6 << int(HtmlSpanKind::Comment);
    QTest::newRow("comment on its second line") << page << 4 << 1 << int(HtmlSpanKind::Comment);
    QTest::newRow("tag behind the comment's end") << page << 4 << 22 << int(HtmlSpanKind::TagName);
    QTest::newRow("script content is plain") << page << 5 << 12 << NoSpan;
    QTest::newRow("entity in a script is plain") << page << 5 << 23 << NoSpan;
    QTest::newRow("comment in a script is plain") << page << 6 << 1 << NoSpan;
    QTest::newRow("script end tag") << page << 6 << 12 << int(HtmlSpanKind::TagName);
    QTest::newRow("text behind the script") << page << 6 << 21 << NoSpan;
}

void TestHtmlHighlighter::showsEachKind()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, kind);
    QVERIFY(control->setText(text));
    waitUntilComplete();
    // NoSpan is handled before the cast, since it is no HtmlSpanKind, and maps to the invalid
    // colour that shownColour returns for plain text. The expected colour comes from the
    // highlighter itself, so this checks where a kind is shown and leaves the choice of colours to
    // coloursAreReadable.
    const QColor expected = kind == NoSpan ? QColor() : edit->highlighter()->colours().of(HtmlSpanKind(kind));
    QCOMPARE(shownColour(edit->document(), line, column), expected);
}

// Every run is a separately shaped and drawn item of the line's layout, so
// a tag's parts and the blanks between spans share one run where that shows
// the same; "=" and text between tags stay plain.
void TestHtmlHighlighter::joinsRunsOfOneColour_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("a tag's name and bracket") << QStringLiteral("<B>bold</B>")
                                              << QStringList{"0+3", "7+4"};
    // Traced: "<A" and its blank give 0+3, HREF gives 3+4, "=" at 7 has no run, x and the two
    // blanks behind it give 8+3, TARGET gives 11+6, "=" at 17 again has none, _top gives 18+4 and
    // the bracket 22+1.
    QTest::newRow("blanks join the span before them")
        << QStringLiteral("<A HREF=x  TARGET=_top>") << QStringList{"0+3", "3+4", "8+3", "11+6", "18+4", "22+1"};
    QTest::newRow("a blank between two tags")
        << QStringLiteral("</B> <I>") << QStringList{"0+8"};
    QTest::newRow("text between tags stays apart") << QStringLiteral("<I>x</I>") << QStringList{"0+3", "4+4"};
}

void TestHtmlHighlighter::joinsRunsOfOneColour()
{
    QFETCH(QString, line);
    QFETCH(QStringList, runs);
    QVERIFY(control->setText(line));
    waitUntilComplete();
    QStringList shown;
    for (const QTextLayout::FormatRange &range : HtmlHighlighter::colourRunsOf(edit->document()->firstBlock()))
        shown << QStringLiteral("%1+%2").arg(range.start).arg(range.length);
    QCOMPARE(shown, runs);
    // The exact runs above count blanks, this comparison does not. It makes sure that joining has
    // not given a visible character the wrong colour.
    QCOMPARE(shownLines(edit->document()), expectedLines(edit->document(), edit->highlighter()->colours()));
}

// Putting in a text colours more than a screen of lines at once (what is
// shown first), not the whole text; the rest follows while idle.
void TestHtmlHighlighter::largeTextIsColouredVisibleFirstThenInSlices()
{
    const int lines = 20 * HtmlHighlighter::LinesPerChange;
    QVERIFY(control->setText(numberedLines(lines)));
    const QTextDocument *doc = edit->document();
    const QColor tag = edit->highlighter()->colours().of(HtmlSpanKind::TagName);
    QCOMPARE(shownColour(doc, 0, 0), tag);
    QCOMPARE(shownColour(doc, HtmlHighlighter::LinesPerChange - 1, 0), tag);
    QCOMPARE(shownColour(doc, lines - 1, 0), QColor());
    QVERIFY(!edit->highlighter()->isComplete());

    QSignalSpy completed(edit->highlighter(), &HtmlHighlighter::completed);
    QVERIFY(completed.wait(20000));
    QVERIFY(edit->highlighter()->isComplete());
    QCOMPARE(shownLines(doc), expectedLines(doc, edit->highlighter()->colours()));
}

void TestHtmlHighlighter::editsKeepEveryLineCurrent_data()
{
    QTest::addColumn<int>("position");    // in document positions, in the 3,000-line text
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("whileColouring");  // the edit comes before the idle slices are done
    const int lineLength = numberedLines(1).size() + 1;  // the first line, its break included
    QTest::newRow("comment opened at the top reaches far below")
        << 0 << 0 << QStringLiteral("<!-- ") << false;
    QTest::newRow("comment opened low in the text") << lineLength * 2500 << 0 << QStringLiteral("<!--") << false;
    QTest::newRow("quote opened inside the first tag") << 7 << 0 << QStringLiteral("\"") << false;
    QTest::newRow("lines removed across many lines") << 5 << lineLength * 1200 << QString() << false;
    QTest::newRow("lines with a script start put in")
        << lineLength * 10 << 0 << QStringLiteral("<SCRIPT>\nx = '<b>';\n<P>still script\n") << false;
    QTest::newRow("a line break inside a tag") << 3 << 0 << QStringLiteral("\n") << false;
    QTest::newRow("lines removed above the lines still to colour")
        << lineLength * 10 << lineLength * 100 << QString() << true;
    QTest::newRow("lines put in above the lines still to colour")
        << lineLength * 10 << 0 << QStringLiteral("<B>\n<!-- x\n-->\n") << true;
}

// After any edit, once idle, every line shows what colouring the whole text
// from the top would give: the chain of line states stays correct even where
// an edit changes the state of many lines below it.
void TestHtmlHighlighter::editsKeepEveryLineCurrent()
{
    QFETCH(int, position);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(bool, whileColouring);
    QVERIFY(control->setText(numberedLines(3000)));
    if (!whileColouring)
        waitUntilComplete();
    // Makes sure the row tests what it claims: if 3,000 lines were already finished here, the rows
    // that edit during colouring would quietly become ordinary ones.
    QCOMPARE(edit->highlighter()->isComplete(), !whileColouring);

    // The edit goes straight to the document, not through the control. insertText replaces the
    // selection as a single undo step, so the one undo() below takes back both removal and
    // insertion; an empty text simply removes the selection.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
    cursor.insertText(inserted);
    waitUntilComplete();
    const QTextDocument *doc = edit->document();
    QCOMPARE(shownLines(doc), expectedLines(doc, edit->highlighter()->colours()));

    // And undone: the text as before, coloured as before.
    edit->undo();
    waitUntilComplete();
    QCOMPARE(shownLines(doc), expectedLines(doc, edit->highlighter()->colours()));
}

// Colouring, switching it off and on, and new colours never change the text,
// add an undo step, mark the document modified or report a change.
void TestHtmlHighlighter::colouringIsDisplayOnly()
{
    const QString text = numberedLines(4 * HtmlHighlighter::LinesPerChange);
    QVERIFY(control->setText(text + QStringLiteral("\r\n")));
    // Read back from the control instead of reusing `text`, which has "\n" between its lines and
    // "\r\n" at the end. The last comparison then does not depend on how the control returns mixed
    // line breaks.
    const QString original = control->text();
    edit->setTextCursor(QTextCursor(edit->document()));
    QTest::keyClicks(edit, QStringLiteral("<B>"));
    // The typing has set both flags, and the control's and the document's are checked separately
    // below. They are cleared, and the spies created, after the typing, so whatever they record
    // comes from colouring alone.
    control->setModifyFlag(false);
    edit->document()->setModified(false);
    const int undoSteps = edit->document()->availableUndoSteps();
    const QString before = control->text();
    QSignalSpy changed(control, &TextControl::changed);
    QSignalSpy textChanged(edit, &QPlainTextEdit::textChanged);
    QSignalSpy undoAdded(edit->document(), &QTextDocument::undoCommandAdded);

    // The text is four times LinesPerChange long so that idle slices can still be due here and run
    // under the spies.
    waitUntilComplete();
    edit->setColouring(false);
    edit->setColouring(true);
    waitUntilComplete();
    edit->setPalette(paletteOf(QColor(30, 30, 30), QColor(220, 220, 220)));
    waitUntilComplete();

    QCOMPARE(changed.count(), 0);
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(undoAdded.count(), 0);
    QVERIFY(!control->ModifyFlag());
    QVERIFY(!edit->document()->isModified());
    QCOMPARE(edit->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(control->text(), before);
    // The one undo step is still the typing, and it takes the typing back whole.
    control->undo();
    QCOMPARE(control->text(), original);
}

void TestHtmlHighlighter::switchingOffClearsAndOnRestores()
{
    QVERIFY(control->setText(numberedLines(2000)));
    waitUntilComplete();
    QVERIFY(edit->colouring());
    QVERIFY(hasAnyColour(edit->document()));

    // Clearing has to happen within the call: the check below follows without any events being
    // processed.
    edit->setColouring(false);
    QVERIFY(!edit->colouring());
    QVERIFY(!hasAnyColour(edit->document()));
    // Edits while off stay plain.
    control->setCaret(0);
    control->ReplaceSelection(QStringLiteral("<B>"));
    // Lets events already queued by the edit run, so colouring that was merely postponed would be
    // noticed.
    QTest::qWait(0);
    QVERIFY(!hasAnyColour(edit->document()));

    edit->setColouring(true);
    waitUntilComplete();
    const QTextDocument *doc = edit->document();
    // The expected lines are computed from the text as it is now, including the <B> put in while
    // colouring was off, so bringing back the old runs would not be enough.
    QCOMPARE(shownLines(doc), expectedLines(doc, edit->highlighter()->colours()));
}

void TestHtmlHighlighter::coloursAreReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light: black on white") << paletteOf(Qt::white, Qt::black);
    QTest::newRow("light: grey text on cream") << paletteOf(QColor(0xfd, 0xf6, 0xe3), QColor(0x65, 0x7b, 0x83));
    QTest::newRow("dark: light grey on near black") << paletteOf(QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1));
    // Text and base are both dark here, so the colours have to be chosen by the base; judging
    // light or dark by the text colour would fail this row.
    QTest::newRow("dark: black text kept on a dark base") << paletteOf(QColor(0x2b, 0x2b, 0x2b), Qt::black);
    // The tightest case: by the WCAG formula white on this grey reaches just under 4:1 and black
    // about 5.3:1, so colours that pass have to be darker than the base.
    QTest::newRow("mid grey base") << paletteOf(QColor(0x80, 0x80, 0x80), Qt::black);
}

void TestHtmlHighlighter::coloursAreReadable()
{
    QFETCH(QPalette, palette);
    const SourceColours colours = sourceColoursFor(palette);
    const QColor base = palette.color(QPalette::Base);
    const Rgb baseRgb{base.red(), base.green(), base.blue()};
    for (HtmlSpanKind kind : allHtmlSpanKinds()) {
        const QColor c = colours.of(kind);
        const double ratio = contrastRatio({c.red(), c.green(), c.blue()}, baseRgb);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("kind %1: %2 on %3 is %4:1")
                                              .arg(int(kind)).arg(c.name(), base.name()).arg(ratio)));
    }
    // The kinds stay told apart: tag names, attribute names and values differ.
    QVERIFY(colours.of(HtmlSpanKind::TagName) != colours.of(HtmlSpanKind::AttributeName));
    QVERIFY(colours.of(HtmlSpanKind::AttributeName) != colours.of(HtmlSpanKind::AttributeValue));
    QVERIFY(colours.of(HtmlSpanKind::TagName) != colours.of(HtmlSpanKind::AttributeValue));
}

void TestHtmlHighlighter::followsAPaletteChange()
{
    QVERIFY(control->setText(QStringLiteral("<B>bold</B>")));
    waitUntilComplete();
    const QColor lightTag = shownColour(edit->document(), 0, 1);
    QCOMPARE(lightTag, sourceColoursFor(edit->palette()).of(HtmlSpanKind::TagName));

    const QPalette dark = paletteOf(QColor(0x1e, 0x1e, 0x1e), QColor(0xd4, 0xd4, 0xd4));
    edit->setPalette(dark);
    waitUntilComplete();
    const QColor darkTag = shownColour(edit->document(), 0, 1);
    QCOMPARE(darkTag, sourceColoursFor(edit->palette()).of(HtmlSpanKind::TagName));
    QVERIFY(darkTag != lightTag);
}

void TestHtmlHighlighter::followsTheApplicationPalette()
{
    const QPalette original = QApplication::palette();
    QVERIFY(control->setText(QStringLiteral("<B>bold</B>")));
    waitUntilComplete();
    const QColor before = shownColour(edit->document(), 0, 1);
    const QPalette dark = paletteOf(QColor(0x10, 0x10, 0x30), QColor(0xee, 0xee, 0xee));
    const QColor expected = sourceColoursFor(dark).of(HtmlSpanKind::TagName);
    QVERIFY(expected != before);

    QApplication::setPalette(dark);
    QTRY_COMPARE(shownColour(edit->document(), 0, 1), expected);
    QApplication::setPalette(original);
    QTRY_COMPARE(shownColour(edit->document(), 0, 1), before);
}

namespace {

// Collects the areas the viewport paints.
class PaintedAreas : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions are added up over all paint events, so a redraw split over several events counts
        // in full.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on, so the viewport still paints as usual.
        return false;
    }
};

} // namespace

void TestHtmlHighlighter::aKeystrokeRedrawsOnlyItsLine_data()
{
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<int>("column");
    QTest::newRow("coloured, at the start of a line") << true << 0;
    QTest::newRow("coloured, inside a tag") << true << 3;
    QTest::newRow("coloured, at the end of a line") << true << 30;
    QTest::newRow("plain, at the start of a line") << false << 0;
}

// Typing a character that changes no line's state redraws that line, not the
// whole view, with colouring on as without it.
void TestHtmlHighlighter::aKeystrokeRedrawsOnlyItsLine()
{
    QFETCH(bool, colouring);
    QFETCH(int, column);
    edit->setColouring(colouring);
    edit->show();
    // A window that is not exposed gets no paint events, so there would be nothing to measure.
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(control->setText(numberedLines(200)));
    waitUntilComplete();
    QTextCursor cursor(edit->document()->findBlockByNumber(5));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    edit->setTextCursor(cursor);
    // Delivers the repaints still pending from the new text, its colouring and the caret move. If
    // the filter were installed before this, they would count as part of the keystroke.
    QCoreApplication::processEvents();
    PaintedAreas areas;
    // The filter is a local object that goes before the editor does; Qt drops a destroyed filter
    // from the objects it watched.
    edit->viewport()->installEventFilter(&areas);

    QTest::keyClick(edit, Qt::Key_X);
    QTRY_VERIFY(!areas.painted.isEmpty());
    // The wait above ends with the first paint. This second round collects repaints queued behind
    // it, such as one caused by recolouring.
    QCoreApplication::processEvents();

    const int lineHeight = edit->fontMetrics().lineSpacing();
    // The bounding rectangle spans from the topmost to the lowest painted pixel, so two small
    // areas far apart fail as well as one large one. The limit is two line heights, not one, which
    // leaves room for an area slightly taller than the text line.
    QVERIFY2(areas.painted.boundingRect().height() <= 2 * lineHeight,
             qPrintable(QStringLiteral("painted %1 pixels high").arg(areas.painted.boundingRect().height())));
    // The small redraw must not come from skipped colouring, so the colours are checked to be
    // current too, or absent when colouring is off.
    if (colouring)
        QCOMPARE(shownLines(edit->document()), expectedLines(edit->document(), edit->highlighter()->colours()));
    else
        QVERIFY(!hasAnyColour(edit->document()));
}

// Idle slices colouring lines below the view redraw none of the view, and
// leave no change behind for the next keystroke: it reports its own
// character only.
void TestHtmlHighlighter::slicesBelowTheViewRedrawNothing()
{
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(control->setText(numberedLines(20 * HtmlHighlighter::LinesPerChange)));
    QVERIFY(!edit->highlighter()->isComplete());
    edit->viewport()->repaint();
    PaintedAreas areas;
    edit->viewport()->installEventFilter(&areas);

    waitUntilComplete();
    QCoreApplication::processEvents();
    // The caret may blink meanwhile: its line at most.
    const int lineHeight = edit->fontMetrics().lineSpacing();
    QVERIFY2(areas.painted.boundingRect().height() <= 2 * lineHeight,
             qPrintable(QStringLiteral("painted %1 pixels high").arg(areas.painted.boundingRect().height())));

    QSignalSpy changes(edit->document(), &QTextDocument::contentsChange);
    edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(3)));
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(changes.size(), 1);
    const int position = edit->document()->findBlockByNumber(3).position();
    QCOMPARE(changes.first(), (QVariantList{position, 0, 1}));
}

// Lines in view that only an idle slice colours (the view moved below the
// lines coloured at once) are redrawn, in their colours.
void TestHtmlHighlighter::slicesRedrawTheLinesInView()
{
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    QVERIFY(control->setText(numberedLines(20 * HtmlHighlighter::LinesPerChange)));
    const int shownLine = 10 * HtmlHighlighter::LinesPerChange;
    edit->scrollToLine(shownLine);
    edit->viewport()->repaint();
    QCOMPARE(shownColour(edit->document(), shownLine, 0), QColor());
    PaintedAreas areas;
    edit->viewport()->installEventFilter(&areas);

    waitUntilComplete();
    QTRY_VERIFY(!areas.painted.isEmpty());
    const int lineHeight = edit->fontMetrics().lineSpacing();
    QVERIFY(areas.painted.boundingRect().height() >= edit->viewport()->height() - lineHeight);
    const QColor tag = edit->highlighter()->colours().of(HtmlSpanKind::TagName);
    QCOMPARE(shownColour(edit->document(), shownLine, 0), tag);
    const QImage shot = edit->viewport()->grab().toImage();
    int tagPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            tagPixels += isNear(shot.pixelColor(x, y), tag) ? 1 : 0;
    QVERIFY(tagPixels > 0);
}

// Creates the QApplication that widgets and palettes need before running the tests. The moc file
// is included below because a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestHtmlHighlighter)
#include "tst_htmlhighlighter.moc"
