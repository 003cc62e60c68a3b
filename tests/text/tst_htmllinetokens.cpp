// The scanner behind the source colouring: spans of one line and the state
// it hands to the next.
#include "HtmlLineTokens.h"

#include <QTest>

using namespace kivo;

namespace {

// Checks tokenizeHtmlLine() by writing its spans back into the line as readable text. The
// table-driven test scans a list of lines in order, feeds each line's end state into the next scan
// and compares the whole rendering, so the text left outside the spans is checked along with the
// spans. Two further tests cover state numbers that must read as plain text, and lines cut off in
// the middle of a construct, where the span positions are checked directly.
QChar kindLetter(HtmlSpanKind kind)
{
    switch (kind) {
    case HtmlSpanKind::TagName: return QLatin1Char('T');
    case HtmlSpanKind::AttributeName: return QLatin1Char('A');
    case HtmlSpanKind::AttributeValue: return QLatin1Char('V');
    case HtmlSpanKind::Comment: return QLatin1Char('C');
    case HtmlSpanKind::Entity: return QLatin1Char('E');
    case HtmlSpanKind::Doctype: return QLatin1Char('D');
    // With no default label, a compiler that warns about unhandled enumerators can point out a new
    // kind here.
    case HtmlSpanKind::Count: break;
    }
    return QLatin1Char('?');
}

// The line with every span written as its kind's letter and the spanned
// text in brackets: `T[<b]T[>]bold`.
QString rendered(const QString &line, const QList<HtmlSpan> &spans)
{
    QString out;
    int pos = 0;
    for (const HtmlSpan &span : spans) {
        // Copies the unspanned text since the last span. Spans must come in order: an overlap
        // makes the count negative, which mid() takes as the rest of the line, so text shows up
        // twice and the comparison fails.
        out += line.mid(pos, span.start - pos);
        out += kindLetter(span.kind) + QLatin1Char('[') + line.mid(span.start, span.length) + QLatin1Char(']');
        pos = span.start + span.length;
    }
    return out + line.mid(pos);
}

// Each line scanned from the state the line before left.
QStringList renderedLines(const QStringList &lines)
{
    QStringList out;
    // Starts afresh on each call, so no row depends on the one before it.
    int state = HtmlLineStart;
    for (const QString &line : lines) {
        const HtmlLineTokens tokens = tokenizeHtmlLine(line, state);
        // One entry goes out for each line, even an empty one, which keeps the result in step with
        // the expected list.
        out << rendered(line, tokens.spans);
        state = tokens.endState;
    }
    return out;
}

} // namespace

class TestHtmlLineTokens : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void unknownStateReadsAsText();
    void spansStayInsideTheLine_data();
    void spansStayInsideTheLine();
};

void TestHtmlLineTokens::lines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // Takes both lists as typed parameters, so the rows below can pass plain braces.
    const auto row = [](const char *name, const QStringList &lines, const QStringList &expected) {
        QTest::newRow(name) << lines << expected;
    };
    row("plain text", {"plain text"}, {"plain text"});
    row("start tag with quoted and unquoted values", {R"(<A HREF="x.htm" TARGET=_top>link)"},
        {R"(T[<A] A[HREF]=V["x.htm"] A[TARGET]=V[_top]T[>]link)"});
    row("end tag", {"</B>"}, {"T[</B]T[>]"});
    row("self-closing tag", {"<br/>"}, {"T[<br]T[/>]"});
    row("single quotes and a bare attribute", {"<input checked value='a b'>"},
        {"T[<input] A[checked] A[value]=V['a b']T[>]"});
    row("blanks around the equals sign", {R"(<td width = "5">)"}, {R"(T[<td] A[width] = V["5"]T[>])"});
    // A reference needs its semicolon and at least one digit after &# or &#x; whatever falls short
    // stays plain text.
    row("entities, and ampersands that are none", {"a &amp; b &#160; &#xA0; &nbsp c & d &#; &#x;"},
        {"a E[&amp;] b E[&#160;] E[&#xA0;] &nbsp c & d &#; &#x;"});
    row("entity inside a value stays the value", {R"(<a title="x &amp; y">)"},
        {R"(T[<a] A[title]=V["x &amp; y"]T[>])"});
    row("comment inside a line", {"x <!-- <b>c</b> --> y"}, {"x C[<!-- <b>c</b> -->] y"});
    row("doctype", {R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)"},
        {R"(D[<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">])"});
    // A tag needs a letter directly after the less-than sign; a blank, a digit or an equals sign
    // leaves it as text.
    row("less-than signs that start no tag", {"a < b <1> <=c"}, {"a < b <1> <=c"});
    row("comment over three lines", {"<b>x</b><!-- one", "two <i>", "three --> <b>"},
        {"T[<b]T[>]xT[</b]T[>]C[<!-- one]", "C[two <i>]", "C[three -->] T[<b]T[>]"});
    row("an empty line inside a comment", {"<!--", "", "-->x"}, {"C[<!--]", "", "C[-->]x"});
    row("tag over two lines", {R"(<img src="a.gif")", "  width=10>", "text"},
        {R"(T[<img] A[src]=V["a.gif"])", "  A[width]=V[10]T[>]", "text"});
    row("quoted value over two lines", {R"(<a title="one)", R"(two">x)"},
        {R"(T[<a] A[title]=V["one])", R"(V[two"]T[>]x)"});
    // The state has to remember which quote opened the value, since just that one closes it.
    row("single-quoted value over two lines", {"<a title='one", "two'>x"},
        {"T[<a] A[title]=V['one]", "V[two']T[>]x"});
    row("value on the line after the equals sign", {"<a href=", R"( "x">)"},
        {"T[<a] A[href]=", R"( V["x"]T[>])"});
    // Inside the script neither a<b, &amp; nor <!-- gets a span. The end tag is matched without
    // regard to case: <SCRIPT> is closed by </script>.
    row("script content is plain",
        {R"(<SCRIPT type="text/javascript">if (a<b && c) s = "&amp;";)", "<!-- not a comment",
         "</script> <b>"},
        {R"(T[<SCRIPT] A[type]=V["text/javascript"]T[>]if (a<b && c) s = "&amp;";)",
         "<!-- not a comment", "T[</script]T[>] T[<b]T[>]"});
    row("style content is plain", {"<style>p { color: red } <b></STYLE><b>"},
        {"T[<style]T[>]p { color: red } <b>T[</STYLE]T[>]T[<b]T[>]"});
    // The state must carry that the open tag is a script's, or a<b after the bracket would be read
    // as a tag.
    row("script start tag over two lines", {"<script", "src=x>a<b", "</script>"},
        {"T[<script]", "A[src]=V[x]T[>]a<b", "T[</script]T[>]"});
    row("a longer name does not end the script", {R"(<script>s = "</scripts";</script>)"},
        {R"(T[<script]T[>]s = "</scripts";T[</script]T[>])"});
    row("an element whose name starts like script is no script", {"<scripty><b>"},
        {"T[<scripty]T[>]T[<b]T[>]"});
    row("self-closed script leaves text", {R"(<script src="a.js"/><b>)"},
        {R"(T[<script] A[src]=V["a.js"]T[/>]T[<b]T[>])"});
    row("end tag of another element inside a script", {"<script>x = '</b>';", "</style>"},
        {"T[<script]T[>]x = '</b>';", "</style>"});
}

void TestHtmlLineTokens::lines()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(renderedLines(lines), expected);
}

void TestHtmlLineTokens::unknownStateReadsAsText()
{
    for (int state : {-1, 12345, 0x7fffffff, 8}) {
        // None of these numbers may leak into the result: the line reads as from the start state
        // and also ends in it.
        const HtmlLineTokens tokens = tokenizeHtmlLine(u"<b>&amp;", state);
        QCOMPARE(rendered(QStringLiteral("<b>&amp;"), tokens.spans), QStringLiteral("T[<b]T[>]E[&amp;]"));
        QCOMPARE(tokens.endState, HtmlLineStart);
    }
}

void TestHtmlLineTokens::spansStayInsideTheLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("unclosed comment") << QStringLiteral("<!--");
    QTest::newRow("unclosed declaration") << QStringLiteral("<!");
    QTest::newRow("lone less-than at the end") << QStringLiteral("a <");
    QTest::newRow("end tag opener alone") << QStringLiteral("</");
    QTest::newRow("ampersand at the end") << QStringLiteral("&");
    QTest::newRow("hex entity without digits at the end") << QStringLiteral("&#x");
    QTest::newRow("quote at the end") << QStringLiteral("<a b=\"");
    QTest::newRow("equals at the end") << QStringLiteral("<a b=");
}

// Cut-off constructs give spans within the line, in order, never empty.
void TestHtmlLineTokens::spansStayInsideTheLine()
{
    QFETCH(QString, line);
    const HtmlLineTokens tokens = tokenizeHtmlLine(line);
    // First position not yet covered. For "<a b=" a span from 0 to 2 moves it to 2, and the next
    // may start there but not before.
    int end = 0;
    for (const HtmlSpan &span : tokens.spans) {
        QVERIFY(span.start >= end);
        QVERIFY(span.length > 0);
        end = span.start + span.length;
    }
    // Checking the last end is enough, because each span ends beyond the one before it. A line
    // without spans passes with 0.
    QVERIFY(end <= line.size());
}

// The guiless main sets up a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestHtmlLineTokens)
#include "tst_htmllinetokens.moc"
