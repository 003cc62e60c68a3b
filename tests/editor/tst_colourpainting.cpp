// What the text control draws with colouring on: each run in its colour,
// plain text in the text colour, the selection in the selection's colours,
// wrapped lines and switched-off colouring, read back from the screen.
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "TextControl.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace kivo;

namespace {

// These four colours differ from one another by at least 255 in the summed channel distance that
// near() measures, so no pixel can count as two of them.
const QColor Page(Qt::white);
const QColor Ink(Qt::black);
const QColor Highlight(150, 150, 150);
const QColor HighlightedInk(Qt::yellow);

// Adds up the differences of the three channels, so slightly blended glyph pixels still count:
// (19, 20, 20) is 59 from black and matches, (20, 20, 20) is 60 and does not.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
}

} // namespace

// Each test gets a fresh, visible editor from init(), sets a text, waits for the highlighter and
// grabs the viewport into `shot`. pixelsOf() then counts pixels in that picture, so a change to
// text, selection or colouring needs a new grab before the next count.
class TestColourPainting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachStretchShowsItsColour_data();
    void eachStretchShowsItsColour();
    void selectionKeepsItsColours();
    void switchedOffShowsTheTextColourOnly();

private:
    // How many pixels of `colour` the characters from `from` to `to` of the
    // document show on the screen (on one visual line).
    int pixelsOf(const QColor &colour, int from, int to);
    void showText(const QString &text);

    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;
    QImage shot;
};

void TestColourPainting::init()
{
    edit = new HtmlEdit;
    QFont font = edit->font();
    // Large bold strokes leave many pixels in the full colour; thin ones would be mostly blended
    // edges and miss the counts above 20.
    font.setPixelSize(28);
    font.setBold(true);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Page);
    palette.setColor(QPalette::Text, Ink);
    palette.setColor(QPalette::Highlight, Highlight);
    palette.setColor(QPalette::HighlightedText, HighlightedInk);
    edit->setPalette(palette);
    // The "wrapped line" row depends on this width: its 40 letters overflow 700 pixels once each
    // is wider than 17.5.
    edit->resize(700, 300);
    control = new TextControl(edit, edit);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit));
}

void TestColourPainting::cleanup()
{
    delete edit;
    edit = nullptr;
}

void TestColourPainting::showText(const QString &text)
{
    QVERIFY(control->setText(text));
    QTRY_VERIFY(edit->highlighter()->isComplete());
    edit->viewport()->repaint();
    shot = edit->viewport()->grab().toImage();
}

// The rectangles come from the live document, the pixels from `shot`. Rows are taken from the
// start position only; if `to` sat further left on a later line, the loop would not run and the
// result would be 0.
int TestColourPainting::pixelsOf(const QColor &colour, int from, int to)
{
    QTextCursor start(edit->document());
    start.setPosition(from);
    QTextCursor end(edit->document());
    end.setPosition(to);
    const QRect a = edit->cursorRect(start);
    const QRect b = edit->cursorRect(end);
    // cursorRect() answers in logical pixels, the image holds device pixels: at a ratio of 2, x =
    // 10 reads column 20.
    const qreal scale = shot.devicePixelRatio();
    int count = 0;
    for (int y = a.top() + 1; y < a.bottom(); ++y)
        for (int x = a.left() + 2; x < b.left() - 1; ++x)
            if (near(shot.pixelColor(int(x * scale), int(y * scale)), colour))
                ++count;
    return count;
}

void TestColourPainting::eachStretchShowsItsColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tagFrom");   // a tag name and its brackets
    QTest::addColumn<int>("tagTo");
    QTest::addColumn<int>("plainFrom"); // text outside every tag
    QTest::addColumn<int>("plainTo");
    QTest::newRow("one line") << QStringLiteral("<B>MMM</B>") << 0 << 3 << 3 << 6;
    QTest::newRow("plain text first") << QStringLiteral("MMM <B>") << 4 << 7 << 0 << 3;
    // The line break takes one position, so the tag starts at 4, not 3.
    QTest::newRow("second line") << QStringLiteral("MMM\n<B>MMM</B>") << 4 << 7 << 7 << 10;
    // A line longer than the window wraps; the tag on its second visual
    // line is drawn there in its colour.
    const QString filler = QString(40, QLatin1Char('M'));
    QTest::newRow("wrapped line") << filler + QStringLiteral(" <B>MMM") << 41 << 44 << 44 << 47;
}

void TestColourPainting::eachStretchShowsItsColour()
{
    QFETCH(QString, text);
    QFETCH(int, tagFrom);
    QFETCH(int, tagTo);
    QFETCH(int, plainFrom);
    QFETCH(int, plainTo);
    showText(text);
    const QColor tag = edit->highlighter()->colours().of(HtmlSpanKind::TagName);
    // With a tag colour close to the text colour, the zero counts below could not tell the two
    // apart.
    QVERIFY(!near(tag, Ink));
    QVERIFY(pixelsOf(tag, tagFrom, tagTo) > 20);
    QCOMPARE(pixelsOf(Ink, tagFrom, tagTo), 0);
    QVERIFY(pixelsOf(Ink, plainFrom, plainTo) > 20);
    QCOMPARE(pixelsOf(tag, plainFrom, plainTo), 0);
}

void TestColourPainting::selectionKeepsItsColours()
{
    QVERIFY(control->setText(QStringLiteral("<B>MMM</B> <I>")));
    QTRY_VERIFY(edit->highlighter()->isComplete());
    QTextCursor selection(edit->document());
    selection.setPosition(0);
    // Selects "<B>MMM", positions 0 to 6; "<I>" at 11 to 14 stays outside for the last check.
    selection.setPosition(6, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    edit->viewport()->repaint();
    shot = edit->viewport()->grab().toImage();
    const QColor tag = edit->highlighter()->colours().of(HtmlSpanKind::TagName);
    QVERIFY(pixelsOf(HighlightedInk, 0, 3) > 20);
    QCOMPARE(pixelsOf(tag, 0, 3), 0);
    QVERIFY(pixelsOf(HighlightedInk, 3, 6) > 20);
    QCOMPARE(pixelsOf(Ink, 3, 6), 0);
    // Outside the selection the colours stay.
    QVERIFY(pixelsOf(tag, 11, 14) > 20);
}

void TestColourPainting::switchedOffShowsTheTextColourOnly()
{
    edit->setColouring(false);
    showText(QStringLiteral("<B>MMM</B>"));
    const QColor tag = edit->highlighter()->colours().of(HtmlSpanKind::TagName);
    QCOMPARE(pixelsOf(tag, 0, 10), 0);
    QVERIFY(pixelsOf(Ink, 0, 3) > 20);
    edit->setColouring(true);
    // The text is not set again: switching on must recolour what is already there, and `shot`
    // still holds the uncoloured picture until the new grab.
    QTRY_VERIFY(edit->highlighter()->isComplete());
    edit->viewport()->repaint();
    shot = edit->viewport()->grab().toImage();
    QVERIFY(pixelsOf(tag, 0, 3) > 20);
    QCOMPARE(pixelsOf(Ink, 0, 3), 0);
}

QTEST_MAIN(TestColourPainting)
#include "tst_colourpainting.moc"
