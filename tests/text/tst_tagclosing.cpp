// The end tags the typing help puts in: behind a just-typed ">" of a start
// tag, and after a just-typed "</".
#include "CaretLines.h"
#include "HtmlLineSource.h"
#include "HtmlLineTokens.h"
#include "TagClosing.h"

#include <QTest>

using namespace kivo;

namespace {

// Turns a missing result into a visible word, so that it compares as a plain string and a failed
// check prints it.
QString orNone(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("(none)"));
}

// A document of `fill` plain lines between `top` and `bottom`.
QStringList linesApart(const QString &top, int fill, const QString &bottom)
{
    // The result has fill + 2 lines: top has index 0 and bottom has index fill + 1.
    QStringList lines{top};
    for (int i = 0; i < fill; ++i)
        lines << QStringLiteral("text %1").arg(i);
    return lines << bottom;
}

// The states the colouring would keep for the lines.

} // namespace

// Runs the two typing helpers on small documents in which a bar marks the caret; caretLines turns
// the marked text into lines, a line number and a column. Two slots bear the names of the
// functions they test, so the calls inside the class need the kivo prefix, as the plain name would
// find the slot itself.
class TestTagClosing : public QObject {
    Q_OBJECT
private slots:
    void endTagAfterGreaterThan_data();
    void endTagAfterGreaterThan();
    void voidElementsGetNoEndTag_data();
    void voidElementsGetNoEndTag();
    void oneLineStartsInTheStateGiven_data();
    void oneLineStartsInTheStateGiven();
    void completionAfterSlash_data();
    void completionAfterSlash();
    void openElementIsSoughtUpToTheLineLimit_data();
    void openElementIsSoughtUpToTheLineLimit();
};

// The expected text is the whole end tag with the name spelled as in the start tag. The later rows
// expect none: void or self-closed elements, places where the greater-than sign ends no start tag,
// and end tags that are already there.
void TestTagClosing::endTagAfterGreaterThan_data()
{
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("(none)");
    const auto row = [](const char *name, const QStringList &marked, const QString &expected) {
        QTest::newRow(name) << marked << expected;
    };
    row("paragraph", {"<p>|"}, "</p>");
    row("link with a quoted value", {R"(<a href="x">|)"}, "</a>");
    row("upper case with an unquoted value", {"<TD CLASS=n>|"}, "</TD>");
    row("mixed case kept", {"<Div>|"}, "</Div>");
    row("text before the tag", {"Some <b>|"}, "</b>");
    row("text after the caret", {"<b>|bold"}, "</b>");
    row("script start tag", {"<script>|"}, "</script>");
    row("style start tag", {"<STYLE type=text/css>|"}, "</STYLE>");
    row("custom element", {"<my-widget>|"}, "</my-widget>");
    // The name stands on the line above the caret, so the answer cannot come from the caret's line
    // alone.
    row("tag over two lines", {"<a", R"(href="x">|)"}, "</a>");
    row("quoted value over two lines", {R"(<a title="one)", R"(two" href=x>|)"}, "</a>");
    row("after a script ended on the line", {"<script>x</script><b>|"}, "</b>");
    row("after a comment ended on the line", {"<!-- c --><b>|"}, "</b>");
    row("the same end tag on the next line does not count", {"<p>|", "</p>"}, "</p>");
    row("another element's end tag follows", {"<b>|</i>"}, "</b>");
    // The nested b uses up the end tag behind the caret, so the outer one still lacks its own.
    // Merely looking for the same end tag on the line would wrongly give none.
    row("the end tag behind belongs to a nested start tag", {"<b>|<b>x</b>"}, "</b>");
    row("void element", {"<br>|"}, none);
    row("void element in upper case with attributes", {R"(<IMG SRC="a.gif" ALT="">|)"}, none);
    row("tag ended by />", {"<div/>|"}, none);
    row("void element ended by />", {"<br />|"}, none);
    row("end tag", {"</p>|"}, none);
    row("comment", {"<!-- x -->|"}, none);
    row("tag inside a comment", {"<!-- <p>|"}, none);
    row("tag inside a comment begun above", {"<!-- start", "<p>|"}, none);
    row("doctype", {"<!DOCTYPE html>|"}, none);
    row("processing instruction", {R"(<?xml version="1.0"?>|)"}, none);
    row("inside a quoted value", {R"(<a title="x>|)"}, none);
    row("inside a quoted value closed behind the caret", {R"(<a title="x>|">)"}, none);
    row("inside a single-quoted value", {"<a title='x>|'>"}, none);
    row("inside a quoted value begun above", {R"(<a title="one)", "two>|"}, none);
    row("plain text", {"a >|"}, none);
    row("tag inside script content", {"<script>", "if (a <b>|"}, none);
    row("tag inside style content", {"<style>p <b>|"}, none);
    // An end tag that already follows on the caret's line suppresses a second one, in any letter
    // case and with text in between. One on the next line does not, as an earlier row shows.
    row("the end tag already follows", {"<li>|</li>"}, none);
    row("the end tag already follows in another case", {"<LI>|</li>"}, none);
    row("the end tag follows behind text", {"<b>|bold</b> more"}, none);
    row("the script's end tag already follows", {"<script>|</script>"}, none);
    row("caret not behind the greater-than", {"<p|>"}, none);
    row("no name", {"<>|"}, none);
    row("a name with a stray character", {R"(<a"b>|)"}, none);
    row("caret at the start of the line", {"|<p>"}, none);
}

void TestTagClosing::endTagAfterGreaterThan()
{
    QFETCH(QStringList, marked);
    QFETCH(QString, expected);
    const CaretLines doc = caretLines(marked);
    QCOMPARE(orNone(kivo::endTagAfterGreaterThan(htmlLineSource(doc.lines), doc.line, doc.column)), expected);
}

// Each name must give no end tag in the case written here; br and Img repeat two of the names in
// other spellings.
void TestTagClosing::voidElementsGetNoEndTag_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "LINK", "META", "SOURCE",
                             "TRACK", "WBR", "BASEFONT", "FRAME", "ISINDEX", "PARAM", "br", "Img"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestTagClosing::voidElementsGetNoEndTag()
{
    QFETCH(QString, name);
    const QString line = QLatin1Char('<') + name + QLatin1Char('>');
    QCOMPARE(orNone(kivo::endTagAfterGreaterThan(line, int(line.size()))), QStringLiteral("(none)"));
    // One more letter makes another element: BR gives none, but BRx gives its own end tag. The
    // void names must therefore be compared whole and not as prefixes.
    const QString longer = QLatin1Char('<') + name + QStringLiteral("x>");
    QCOMPARE(orNone(kivo::endTagAfterGreaterThan(longer, int(longer.size()))), QStringLiteral("</") + name + "x>");
}

// The typed text is the same in each row, and only the state left by the line above decides
// whether it counts as a start tag.
void TestTagClosing::oneLineStartsInTheStateGiven_data()
{
    QTest::addColumn<QString>("lineAbove");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "<b>x</b>" << "</p>";
    QTest::newRow("comment") << "<!-- open" << "(none)";
    QTest::newRow("script content") << "<script>" << "(none)";
    QTest::newRow("quoted value") << R"(<a title="x)" << "(none)";
    // The tag's name lies above, where a single line cannot see it.
    QTest::newRow("tag") << "<a" << "(none)";
}

void TestTagClosing::oneLineStartsInTheStateGiven()
{
    QFETCH(QString, lineAbove);
    QFETCH(QString, expected);
    // The end state of the line above is handed over as the start state of the single line, which
    // is all the one-line form learns about the text before it.
    const int state = tokenizeHtmlLine(lineAbove).endState;
    QCOMPARE(orNone(kivo::endTagAfterGreaterThan(QStringLiteral("<p>"), 3, state)), expected);
}

// The expected text is what goes in behind the slash, so it has the name and the greater-than sign
// but not the two characters already typed.
void TestTagClosing::completionAfterSlash_data()
{
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("(none)");
    const auto row = [](const char *name, const QStringList &marked, const QString &expected) {
        QTest::newRow(name) << marked << expected;
    };
    row("list open, its item closed", {"<ul>", "<li>a</li>", "</|"}, "ul>");
    row("innermost of nested elements", {"<div><span>x</|"}, "span>");
    row("letter case of the start tag kept", {"<UL><LI>x</|"}, "LI>");
    row("void elements are never open", {"<p>a<br><IMG SRC=x>b</|"}, "p>");
    row("tags ended by /> are never open", {"<div><span/></|"}, "div>");
    row("ended elements are skipped", {"<div><p>a</p><p>b</p></|"}, "div>");
    // The end tag of the list also ends both items left open inside it, so only the div remains.
    row("an end tag closes what was opened inside it", {"<div><ul><li>a<li>b</ul></|"}, "div>");
    row("nesting of the same name", {"<div><div>x</div>", "</|"}, "div>");
    row("an end tag in another case ends the element", {"<div><B>x</b></|"}, "div>");
    row("comment skipped", {"<div><!-- <p> -->", "</|"}, "div>");
    row("comment over lines skipped", {"<div><!--", "<p>", "--></|"}, "div>");
    row("script content skipped", {"<div><script>", "x = '<p>';", "</script></|"}, "div>");
    row("quoted value skipped", {R"(<div title="<p>">x</|)"}, "div>");
    row("tag over two lines", {"<div", "class=x>", "</|"}, "div>");
    // Script content is not read as tags, so the open script is the element to end, spelled as in
    // its start tag.
    row("inside script content the script", {"<SCRIPT>", "if (a </|"}, "SCRIPT>");
    // A greater-than sign is already there, so only the name is added; a second sign would be left
    // over.
    row("a greater-than behind the caret", {"<ul></|>"}, "ul");
    row("a name behind the caret is being typed", {"<ul><li></|ul>"}, none);
    row("another name behind the caret", {"<ul></|b"}, none);
    row("inside a comment", {"<div><!-- </|"}, none);
    row("inside a quoted value", {R"(<div><a title="</|)"}, none);
    row("inside a tag", {"<div><a </|"}, none);
    row("at the top level", {"</|"}, none);
    row("everything ended", {"<p>a</p></|"}, none);
    // As well an element closed with the SPAN that the end tag ends.
    row("a stray end tag makes it unclear", {"<div>a</span>b</|"}, none);
    row("not behind </", {"<ul>x|"}, none);
    row("only < before the caret", {"<ul><|"}, none);
}

void TestTagClosing::completionAfterSlash()
{
    QFETCH(QStringList, marked);
    QFETCH(QString, expected);
    const CaretLines doc = caretLines(marked);
    QCOMPARE(orNone(kivo::completionAfterSlash(htmlLineSource(doc.lines), doc.line, doc.column)), expected);
}

// With TypingHelpLineLimit - 1 lines between, the start tag is exactly the limit above the caret
// and is still found; one line more and it is not. Both distances run with and without known
// states, as the limit must not depend on where the states come from.
void TestTagClosing::openElementIsSoughtUpToTheLineLimit_data()
{
    QTest::addColumn<int>("linesBetween");
    QTest::addColumn<bool>("statesKnown");
    QTest::addColumn<QString>("expected");
    // The start tag is linesBetween + 1 lines above the caret's line.
    QTest::newRow("at the limit, states worked out") << TypingHelpLineLimit - 1 << false << "div>";
    QTest::newRow("at the limit, states known") << TypingHelpLineLimit - 1 << true << "div>";
    QTest::newRow("beyond the limit, states worked out") << TypingHelpLineLimit << false << "(none)";
    QTest::newRow("beyond the limit, states known") << TypingHelpLineLimit << true << "(none)";
}

void TestTagClosing::openElementIsSoughtUpToTheLineLimit()
{
    QFETCH(int, linesBetween);
    QFETCH(bool, statesKnown);
    QFETCH(QString, expected);
    const QStringList lines = linesApart(QStringLiteral("<div>"), linesBetween, QStringLiteral("</"));
    const QList<int> states = scannedStates(lines);
    HtmlLineSource source = htmlLineSource(lines);
    // Without this function the states have to be worked out from the lines. The lambda holds a
    // reference to states, which must therefore outlive the call below.
    if (statesKnown)
        source.knownStartState = [&states](int n) { return states.at(n); };
    // The caret is on the last line at column 2, right behind the typed slash.
    QCOMPARE(orNone(kivo::completionAfterSlash(source, int(lines.size()) - 1, 2)), expected);
}

// The tests need no window, so this main sets up only a core application. The include below it
// brings in the meta-object code that a Q_OBJECT class declared in a source file needs.
QTEST_GUILESS_MAIN(TestTagClosing)
#include "tst_tagclosing.moc"
