// What the typing help reads from the colouring's scanner: the place a state
// stands for, the tags of a line, the states at line starts, and the tags
// read backwards from a position.
#include "CaretLines.h"
#include "HtmlLineSource.h"
#include "HtmlLineTokens.h"
#include "HtmlTagScan.h"

#include <QTest>

using namespace kivo;

namespace {

// "<b 0-3", "</b 5-9", "<br/ 0-5", "<img 0-" (goes on), "> -4" (begun above).
QString described(const HtmlLineTag &tag)
{
    QString text;
    // A negative start marks a tag begun on an earlier line. Its name is not on this line, so just
    // the closing bracket is written.
    if (tag.start >= 0)
        text = (tag.isEnd ? QStringLiteral("</") : QStringLiteral("<")) + tag.name + (tag.selfClosed ? "/ " : " ")
            + QString::number(tag.start);
    else
        text = tag.selfClosed ? QStringLiteral("/> ") : QStringLiteral("> ");
    text += QLatin1Char('-');
    // The end is the offset after the closing bracket, so "<b>" at the line's start gives 0-3. A
    // negative end means the tag goes on below, and nothing follows the dash.
    if (tag.end >= 0)
        text += QString::number(tag.end);
    return text;
}


} // namespace

// The tests climb from one scan to many. An end state is turned into a place, spans are turned
// into tags, start states are fetched in arbitrary order and compared with a scan from the top,
// and at last tags are read backwards with the help of those states.
class TestHtmlTagScan : public QObject {
    Q_OBJECT
private slots:
    void scanPlace_data();
    void scanPlace();
    void lineTags_data();
    void lineTags();
    void lineStatesAreWorkedOutAsTheScannerReachesThem_data();
    void lineStatesAreWorkedOutAsTheScannerReachesThem();
    void tagsBeforeAPositionComeNearestFirst_data();
    void tagsBeforeAPositionComeNearestFirst();
};

void TestHtmlTagScan::scanPlace_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("place");
    // The place is stored as an int, so both sides of the later comparison are plain numbers.
    const auto row = [](const char *name, const char *line, HtmlScanPlace place) {
        QTest::newRow(name) << QString::fromLatin1(line) << int(place);
    };
    row("text", "<b>x</b> y", HtmlScanPlace::Text);
    row("comment", "a <!-- b", HtmlScanPlace::Comment);
    row("declaration", "<!DOCTYPE html", HtmlScanPlace::Declaration);
    row("tag after its name", "<img", HtmlScanPlace::Tag);
    row("tag after a value", "<img src=x ", HtmlScanPlace::Tag);
    // An equals sign may still follow on the next line, so this place differs from the one after a
    // finished value.
    row("after an attribute name", "<img src", HtmlScanPlace::AfterAttribute);
    row("after equals", "<img src=", HtmlScanPlace::BeforeValue);
    row("double-quoted value", "<img src=\"a", HtmlScanPlace::DoubleQuotedValue);
    row("single-quoted value", "<img src='a", HtmlScanPlace::SingleQuotedValue);
    row("script content", "<SCRIPT>x", HtmlScanPlace::ScriptText);
    // The slash inside the unquoted value must not count as closing the tag; the content after the
    // bracket is style text.
    row("style content", "<style type=text/css>", HtmlScanPlace::StyleText);
    // Until the bracket comes this is an ordinary tag place, although the state also has to
    // remember that script content follows.
    row("script start tag", "<script src=x", HtmlScanPlace::Tag);
    row("after a script", "<script></script>", HtmlScanPlace::Text);
}

void TestHtmlTagScan::scanPlace()
{
    QFETCH(QString, line);
    QFETCH(int, place);
    QCOMPARE(int(htmlScanPlace(tokenizeHtmlLine(line).endState)), place);
}

void TestHtmlTagScan::lineTags_data()
{
    QTest::addColumn<QString>("lineAbove");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("start and end tag") << "" << "<b>x</b>" << QStringList{"<b 0-3", "</b 4-8"};
    // The bracket at offset 10 lies within the quotes and ends nothing; the real one is at 25,
    // hence 26.
    QTest::newRow("attributes") << "" << R"(<A HREF="x>y" TARGET=_top>)" << QStringList{"<A 0-26"};
    QTest::newRow("ended by />") << "" << "<br/> <p />" << QStringList{"<br/ 0-5", "<p/ 6-11"};
    QTest::newRow("tag going on past the line") << "" << "x <img src=a" << QStringList{"<img 2-"};
    QTest::newRow("tag begun above") << "<img" << R"(src="a"> <b>)" << QStringList{"> -8", "<b 9-12"};
    QTest::newRow("tag begun above ended by />") << "<br" << "/>" << QStringList{"/> -2"};
    // No tag starts or ends here, so nothing is reported, not even an entry for the tag that
    // surrounds the line.
    QTest::newRow("line wholly inside a tag") << "<img" << R"(src="a" alt=b)" << QStringList{};
    QTest::newRow("comment") << "" << "<!-- <b> --><i>" << QStringList{"<i 12-15"};
    QTest::newRow("declaration") << "" << "<!DOCTYPE html><html>" << QStringList{"<html 15-21"};
    QTest::newRow("script content") << "<script>" << "a <b> c</script>" << QStringList{"</script 7-16"};
    QTest::newRow("less-than that starts no tag") << "" << "a < b <1>" << QStringList{};
}

void TestHtmlTagScan::lineTags()
{
    QFETCH(QString, lineAbove);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    // An empty line above ends in text, so those rows read the tested line as if it stood alone.
    const int state = tokenizeHtmlLine(lineAbove).endState;
    QStringList found;
    // The state goes to the tokenizer alone. htmlLineTags() sees just the line and its spans, and
    // must tell a tag begun above by a closing bracket that has no opening before it.
    for (const HtmlLineTag &tag : htmlLineTags(line, tokenizeHtmlLine(line, state).spans))
        found << described(tag);
    QCOMPARE(found, expected);
}

void TestHtmlTagScan::lineStatesAreWorkedOutAsTheScannerReachesThem_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("knownLine");  // the one line whose state the source knows; -1 for none
    QTest::newRow("from the top, none known") << 0 << -1;
    QTest::newRow("from the top, one known") << 0 << 3;
    QTest::newRow("from line 1, none known") << 1 << -1;
}

// Every line from `first` on gets the state a scan from there reaches, read
// in any order; a known state is taken as it is.
void TestHtmlTagScan::lineStatesAreWorkedOutAsTheScannerReachesThem()
{
    QFETCH(int, first);
    QFETCH(int, knownLine);
    // The lines end in different states: a comment, script content, an open tag and a quoted value
    // all cross a line end, so a start state taken from the wrong line is likely to show.
    const QStringList lines{"<p>", "<!-- a", "b -->", "<script>", "x", "</script><a", "href=x>", "<b title='q",
                            "r'>"};
    QList<int> expected = scannedStates(lines);
    if (first > 0) {
        // Line 1 counted as starting in text: line 2 then holds no comment's end.
        QList<int> fromFirst{HtmlLineStart};
        for (int n = first; n < lines.size(); ++n)
            fromFirst << tokenizeHtmlLine(lines.at(n), fromFirst.last()).endState;
        // The -1 entries fill the places of the lines before `first`, so that the index stays the
        // line number. The loop at the end skips them.
        expected = QList<int>(first, -1) + fromFirst;
    }
    const int knownState = tokenizeHtmlLine(u"<style>").endState;
    HtmlLineSource source = htmlLineSource(lines);
    if (knownLine >= 0) {
        // -1 tells the reader that the source does not know the state of that line.
        source.knownStartState = [&](int n) { return n == knownLine ? knownState : -1; };
        QList<int> fromKnown{knownState};
        for (int n = knownLine; n < lines.size(); ++n)
            fromKnown << tokenizeHtmlLine(lines.at(n), fromKnown.last()).endState;
        // Lines above the known one keep their scanned states; from it on, everything follows from
        // the known state.
        expected = expected.mid(0, knownLine) + fromKnown;
    }
    HtmlLineStates states(source, first);
    // Jumps back and forth over all nine lines, so a state is asked for both beyond and before the
    // lines already worked out.
    for (int n : {5, 2, 8, 0, 7, 3, 1, 4, 6}) {
        if (n < first)
            continue;
        QCOMPARE(states.startState(n), expected.at(n));
    }
}

void TestHtmlTagScan::tagsBeforeAPositionComeNearestFirst_data()
{
    QTest::addColumn<bool>("statesKnown");
    // Both rows expect the same tags, so the way the lines are read in must not show in the
    // result.
    QTest::newRow("states worked out, read at once") << false;
    QTest::newRow("states known, read a few lines at a time") << true;
}

void TestHtmlTagScan::tagsBeforeAPositionComeNearestFirst()
{
    QFETCH(bool, statesKnown);
    // Tags over two lines, from an odd line: some of them are cut by where
    // the lines are read in parts.
    QStringList lines{QStringLiteral("text")};
    for (int n = 0; n < 150; ++n)
        lines << QStringLiteral("<i%1 a=1").arg(n) << QStringLiteral("b=2></i%1>").arg(n);
    const QList<int> states = scannedStates(lines);
    HtmlLineSource source = htmlLineSource(lines);
    if (statesKnown)
        source.knownStartState = [&states](int n) { return states.at(n); };
    HtmlLineStates lineStates(source, 0);
    QStringList found;
    // From the last start tag back.
    forEachHtmlTagBefore(source, lineStates, 299, 0, [&found](const HtmlTag &tag) {
        // The two-argument arg() fills %1 and %2 together; each later call fills the lowest marker
        // left.
        found << QStringLiteral("%1%2 %3:%4-%5:%6")
                     .arg(tag.isEnd ? "/" : "", tag.name)
                     .arg(tag.line)
                     .arg(tag.column)
                     .arg(tag.endLine)
                     .arg(tag.endColumn);
        // True asks for the next tag; the expected list holds all 298 tags before the position.
        return true;
    });
    QStringList expected;
    for (int n = 148; n >= 0; --n) {
        const int line = 2 * n + 1;
        // The length grows with the digits of n: 5 for "</i0>", 7 for "</i148>".
        const int endTagLength = QStringLiteral("</i%1>").arg(n).size();
        expected << QStringLiteral("/i%1 %2:4-%2:%3").arg(n).arg(line + 1).arg(4 + endTagLength)
                 << QStringLiteral("i%1 %2:0-%3:4").arg(n).arg(line).arg(line + 1);
    }
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(TestHtmlTagScan)
#include "tst_htmltagscan.moc"
