// The tag at the caret and its partner, as the matching marks and "Go to
// Matching Tag" use them.
#include "CaretLines.h"
#include "HtmlLineTokens.h"
#include "TagMatching.h"

#include <QTest>

using namespace kivo;

namespace {

// Lines and columns count from 0 and the end column lies just behind the tag, so "<div>" alone on
// the first line gives 0:0-0:5.
QString place(const HtmlTag &tag)
{
    return QStringLiteral("%1:%2-%3:%4").arg(tag.line).arg(tag.column).arg(tag.endLine).arg(tag.endColumn);
}

// With no default in the switch, the compiler can warn when a new enumerator has no name here. A
// value outside the list gives "?", which no row expects, so the comparison fails.
QString kindName(TagPartner kind)
{
    switch (kind) {
    case TagPartner::Found: return QStringLiteral("found");
    case TagPartner::Void: return QStringLiteral("void");
    case TagPartner::Missing: return QStringLiteral("missing");
    case TagPartner::Unmatched: return QStringLiteral("unmatched");
    case TagPartner::BeyondLimit: return QStringLiteral("beyond");
    }
    return QStringLiteral("?");
}

// "0:0-0:5 found 0:6-0:12": the tag at the caret, what was found, and the
// partner's place when there is one.
QString described(const std::optional<TagMatch> &match)
{
    // "none" means that no tag was taken at the caret, which differs from a tag that has no
    // partner: that one still prints its own place.
    if (!match)
        return QStringLiteral("none");
    QString text = place(match->tag) + QLatin1Char(' ') + kindName(match->kind);
    if (match->kind == TagPartner::Found)
        text += QLatin1Char(' ') + place(match->partner);
    return text;
}


// Every line holds a closed pair of another name, so a search for a div partner has tags to step
// over but none to count.
QStringList plainLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<b>text</b> %1").arg(i);
    return lines;
}

} // namespace

class TestTagMatching : public QObject {
    Q_OBJECT
private slots:
    void match_data();
    void match();
    void searchStopsAtTheLineLimit_data();
    void searchStopsAtTheLineLimit();
    void statesTheSourceKnowsAreTaken();
};

// The bar in a row marks the caret and is not part of the text: "<d|iv>a</div>" has its start tag
// at 0:0-0:5, as if the bar were not there.
void TestTagMatching::match_data()
{
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const QStringList &marked, const QString &expected) {
        QTest::newRow(name) << marked << expected;
    };
    row("caret inside a start tag", {"<d|iv>a</div>"}, "0:0-0:5 found 0:6-0:12");
    row("caret at the start tag's <", {"|<div>a</div>"}, "0:0-0:5 found 0:6-0:12");
    row("caret just behind the start tag", {"<div>|a</div>"}, "0:0-0:5 found 0:6-0:12");
    row("caret inside an end tag", {"<div>a</d|iv>"}, "0:6-0:12 found 0:0-0:5");
    row("caret just behind an end tag", {"<div>a</div>|"}, "0:6-0:12 found 0:0-0:5");
    // Column 8 is both the end of "</b>" and the start of "<i>". The tag that starts at the caret
    // wins over the one that ends there.
    row("between two tags the one starting", {"<b>x</b>|<i>y</i>"}, "0:8-0:11 found 0:12-0:16");
    // The same rule at column 3 picks the end tag, so the start tag is reported as the partner.
    row("start and end tag touching", {"<p>|</p>"}, "0:3-0:7 found 0:0-0:3");
    row("caret in text", {"<b>x|y</b>"}, "none");
    row("caret in an empty line", {"|"}, "none");
    // The inner pair at 5-10 and 10-16 has to cancel out before the outer start tag can take the
    // end tag at 16-22.
    row("nested same name, outer start tag", {"<d|iv><div></div></div>"}, "0:0-0:5 found 0:16-0:22");
    row("nested same name, inner start tag", {"<div><d|iv></div></div>"}, "0:5-0:10 found 0:10-0:16");
    row("nested same name, outer end tag", {"<div><div></div></d|iv>"}, "0:16-0:22 found 0:0-0:5");
    row("nested over lines", {"<ul>", "<li><ul><li>x</ul>", "</u|l>"}, "2:0-2:5 found 0:0-0:4");
    row("mixed case names match", {"<DIV>x</d|iv>"}, "0:6-0:12 found 0:0-0:5");
    row("attributes in the start tag", {R"(<a href="x" target=_top>l|ink</a><a>)"}, "none");
    row("start tag with attributes", {R"(<a hr|ef="x">link</a>)"}, "0:0-0:12 found 0:16-0:20");
    row("void element", {"<b|r>"}, "0:0-0:4 void");
    row("void element in upper case", {R"(<IMG SRC="a.gif"|>)"}, "0:0-0:17 void");
    row("old void element", {"<BASEFONT SIZE=3|>"}, "0:0-0:17 void");
    // An end tag with a void element's name is void as well, not unmatched.
    row("void end tag", {"</b|r>"}, "0:0-0:5 void");
    row("tag ended by />", {"<di|v/><div></div>"}, "0:0-0:6 void");
    // If "<div/>" opened a level, the one "</div>" would close that level and the outer tag would
    // come out as missing.
    row("tags ended by /> are not counted", {"<d|iv><div/></div>"}, "0:0-0:5 found 0:11-0:17");
    row("end tag without start tag", {"<p>x</b|>"}, "0:4-0:8 unmatched");
    // Going up from the second "</b>", the first one at 4-8 uses up the only start tag.
    row("end tag whose start tag is ended", {"<b>x</b></b|>"}, "0:8-0:12 unmatched");
    row("start tag without end tag", {"<l|i>x"}, "0:0-0:4 missing");
    row("another element's end tag is no partner", {"<l|i>x</ul>"}, "0:0-0:4 missing");
    row("comment skipped", {"<d|iv>", "<!-- </div> -->", "</div>"}, "0:0-0:5 found 2:0-2:6");
    row("comment over lines skipped", {"<d|iv>", "<!--", "</div>", "-->", "</div>"}, "0:0-0:5 found 4:0-4:6");
    row("comment skipped going up", {"<div>", "<!-- <div> -->", "</di|v>"}, "2:0-2:6 found 0:0-0:5");
    row("tag inside a comment", {"<!-- <d|iv> -->", "</div>"}, "none");
    row("script content skipped", {"<d|iv><script>", "x = '</div>';", "</script></div>"},
        "0:0-0:5 found 2:9-2:15");
    row("style content skipped", {"<d|iv><style>", "p </div> { }", "</style></div>"}, "0:0-0:5 found 2:8-2:14");
    row("script start and end tag pair", {"<scr|ipt>", "if (a < b) x = '</p>';", "</SCRIPT>"},
        "0:0-0:8 found 2:0-2:9");
    row("tag inside script content", {"<script>", "x = '<d|iv>';", "</script>"}, "none");
    // The quoted "</div>" neither ends the tag nor counts as a partner: the start tag runs on to
    // the ">" behind the closing quote, at column 20.
    row("quoted value skipped", {R"(<d|iv title="</div>">)", "</div>"}, "0:0-0:20 found 1:0-1:6");
    row("single-quoted value skipped", {"<d|iv title='</div>'></div>"}, "0:0-0:20 found 0:20-0:26");
    row("tag over lines", {"<d|iv", R"( class="x">)", "</div>"}, "0:0-1:11 found 2:0-2:6");
    row("caret on the tag's second line", {"<div", R"( cl|ass="x">)", "</div>"}, "0:0-1:11 found 2:0-2:6");
    row("partner over lines", {"<div>", "</div", ">|"}, "1:0-2:1 found 0:0-0:5");
    // Without a ">" the tag reaches to the end of the text, here column 4, and is still taken as
    // the tag at the caret.
    row("unclosed tag at the end", {"<d|iv"}, "0:0-0:4 missing");
}

void TestTagMatching::match()
{
    QFETCH(QStringList, marked);
    QFETCH(QString, expected);
    const CaretLines doc = caretLines(marked);
    QCOMPARE(described(matchTagAt(htmlLineSource(doc.lines), doc.line, doc.column)), expected);
}

// The limit is inclusive: a partner exactly `limit` lines away is found, one line more gives
// "beyond". "missing" and "unmatched" need the search to have reached the end or the beginning of
// the document within the limit; otherwise the answer stays open and is "beyond" too.
void TestTagMatching::searchStopsAtTheLineLimit_data()
{
    QTest::addColumn<int>("distance");  // lines from the caret's tag to the other tag
    QTest::addColumn<bool>("fromEndTag");
    QTest::addColumn<bool>("otherTag");  // false: the document has no partner at all
    QTest::addColumn<bool>("statesKnown");
    QTest::addColumn<QString>("expected");
    const int limit = TypingHelpLineLimit;
    // Each distance runs with and without known line states, since the limit must give the same
    // answer either way.
    for (bool known : {false, true}) {
        const QByteArray states = known ? ", states known" : ", states worked out";
        const auto row = [&](const char *name, int distance, bool fromEnd, bool other, const char *expected) {
            QTest::newRow((name + states).constData()) << distance << fromEnd << other << known << expected;
        };
        row("end tag at the limit below", limit, false, true, "found");
        row("end tag beyond the limit below", limit + 1, false, true, "beyond");
        row("start tag at the limit above", limit, true, true, "found");
        row("start tag beyond the limit above", limit + 1, true, true, "beyond");
        row("no end tag, the document ends at the limit", limit, false, false, "missing");
        row("no end tag, the document goes on past the limit", limit + 1, false, false, "beyond");
        row("no start tag, the document begins at the limit", limit, true, false, "unmatched");
        row("no start tag, the document begins past the limit", limit + 1, true, false, "beyond");
    }
}

// The caret's tag and the other one lie `distance` lines apart, with lines of
// other tags between.
void TestTagMatching::searchStopsAtTheLineLimit()
{
    QFETCH(int, distance);
    QFETCH(bool, fromEndTag);
    QFETCH(bool, otherTag);
    QFETCH(bool, statesKnown);
    QFETCH(QString, expected);
    // One line more than the distance puts the first and the last line exactly `distance` apart.
    QStringList lines = plainLines(distance + 1);
    // The caret's own line gets an extra "x" in the rows without a partner. In the end tag's case
    // this moves the tag to column 2, which is why the caret column is looked up further down. The
    // two ifs below then replace the other end's tag with text.
    lines.first() = otherTag || fromEndTag ? QStringLiteral("<div>") : QStringLiteral("<div> x");
    lines.last() = otherTag || !fromEndTag ? QStringLiteral("</div>") : QStringLiteral("x </div>");
    if (!otherTag && fromEndTag)
        lines.first() = QStringLiteral("text");
    if (!otherTag && !fromEndTag)
        lines.last() = QStringLiteral("text");
    const QList<int> states = scannedStates(lines);
    HtmlLineSource source = htmlLineSource(lines);
    // The lambda refers to `states`, so that list has to live as long as `source` is used. In the
    // other rows the source is left as htmlLineSource made it.
    if (statesKnown)
        source.knownStartState = [&states](int n) { return states.at(n); };
    const int line = fromEndTag ? distance : 0;
    // One behind the "<" puts the caret inside the tag, not on its edge.
    const int column = lines.at(line).indexOf(QLatin1Char('<')) + 1;
    const std::optional<TagMatch> match = matchTagAt(source, line, column);
    // QVERIFY leaves the test on failure, so the lines below may read the optional.
    QVERIFY(match);
    QCOMPARE(kindName(match->kind), expected);
    QCOMPARE(match->tag.line, line);
    if (match->kind == TagPartner::Found)
        QCOMPARE(match->partner.line, distance - line);
}

// A comment opened further up than the search reads: the colouring's
// states know it, and the tags inside it are then none.
void TestTagMatching::statesTheSourceKnowsAreTaken()
{
    QStringList lines = plainLines(TypingHelpLineLimit + 10);
    lines.first() = QStringLiteral("<!-- a long comment");
    lines << QStringLiteral("<div>") << QStringLiteral("</div>") << QStringLiteral("-->");
    // Three lines were appended, so this is the index of "<div>", TypingHelpLineLimit + 10 lines
    // below the opening of the comment.
    const int line = int(lines.size()) - 3;
    HtmlLineSource source = htmlLineSource(lines);
    QCOMPARE(described(matchTagAt(source, line, 1)), QStringLiteral("%1:0-%1:5 found %2:0-%2:6").arg(line).arg(line + 1));
    const QList<int> states = scannedStates(lines);
    source.knownStartState = [&states](int n) { return states.at(n); };
    QCOMPARE(described(matchTagAt(source, line, 1)), QStringLiteral("none"));
    QCOMPARE(described(matchTagAt(source, line + 1, 1)), QStringLiteral("none"));
}

QTEST_GUILESS_MAIN(TestTagMatching)
#include "tst_tagmatching.moc"
