// The words of the page's text that the spelling check reads, line by line
// along the colouring's scanner, and the language a page declares.
#include "SpellTextRuns.h"

#include <QTest>

using namespace kivo;

namespace {

// A word as "text=piece+piece", the pieces as they stand in the line; just
// "text" when it is one piece that reads as it stands.
QString describedWord(QStringView line, const SpellWord &word)
{
    // The pieces are cut from the line itself, so a wrong start or length shows in the description
    // even when the word's text is right.
    QStringList pieces;
    for (const SpellPiece &piece : word.pieces)
        pieces << line.mid(piece.start, piece.length).toString();
    // One piece is not enough for the short form: an entity makes the text differ from the line,
    // and the word is then given with its source, as in "café=caf&eacute;".
    if (pieces.size() == 1 && pieces.first() == word.text)
        return word.text;
    return word.text + QLatin1Char('=') + pieces.join(QLatin1Char('+'));
}

QStringList describedWords(QStringView line, const QList<SpellWord> &words)
{
    QStringList out;
    for (const SpellWord &word : words)
        out << describedWord(line, word);
    return out;
}

// The line with every piece of every word in brackets.
QString marked(const QString &line, const QList<SpellWord> &words)
{
    QList<SpellPiece> pieces;
    for (const SpellWord &word : words)
        pieces << word.pieces;
    // The pieces of a joined word can lie on both sides of another word. With a title inside
    // "misspelt" the list gives mis, spelt, Spelt, wrong, while the line has mis, Spelt, wrong,
    // spelt. The loop below copies from left to right and needs them by position.
    std::sort(pieces.begin(), pieces.end(), [](const SpellPiece &a, const SpellPiece &b) { return a.start < b.start; });
    QString out;
    // The first character not yet copied. For a line that begins with "mis", a bold tag and
    // "spelt", the pieces are 0 to 3 and 6 to 11: the first step copies nothing before the
    // bracket, and the second copies the tag from 3 to 6. Pieces that overlap would break this.
    int pos = 0;
    for (const SpellPiece &piece : pieces) {
        out += line.mid(pos, piece.start - pos) + QLatin1Char('[') + line.mid(piece.start, piece.length)
            + QLatin1Char(']');
        pos = piece.start + piece.length;
    }
    return out + line.mid(pos);
}

// The state a line starts in after `before` (lines joined by "\n").
int stateAfter(const QString &before)
{
    int state = HtmlLineStart;
    // Splitting an empty string gives one empty line, not none, so "nothing before" is answered
    // here without running the scanner.
    if (before.isEmpty())
        return state;
    // Each line starts in the state the one before it ended in. After an opened comment and a line
    // of plain words the state is still that of a comment.
    for (const QString &line : before.split(QLatin1Char('\n')))
        state = tokenizeHtmlLine(line, state).endState;
    return state;
}

// A page that mixes every kind of line: tags, text, entities, comments,
// SCRIPT and STYLE, and tags, values and comments that go on over lines.
QStringList mixedPage()
{
    // Several of these end inside a comment, a tag, a quoted value or a declaration, and the entry
    // after them goes on from there. Moving one takes that pair apart in the rounds that keep this
    // order.
    const QStringList fragments = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"en\"><head><title>A tittle &amp; more</title>"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("  body { colr: red; } /* </styl */"),
        QStringLiteral("</style><script>var wrongg = '<b>x</b>';"),
        QStringLiteral("  if (a < b && c > d) { alrt('hi'); }"),
        QStringLiteral("</script></head><body class=\"main\">"),
        QStringLiteral("<p>Some mis<b>spelt</b> text with caf&eacute; and don&rsquo;t.</p>"),
        QStringLiteral("<!-- a comment"),
        QStringLiteral("   going on <p>and on"),
        QStringLiteral("--> back in text"),
        QStringLiteral("<img src=\"pic.png\" alt=\"a sunsett"),
        QStringLiteral("over two lines\" title='Tip'> after"),
        QStringLiteral("<a href=\"http://example.com/x\""),
        QStringLiteral("   target=_blank>www.example.com me@example.com mp3</a>"),
        QStringLiteral("<table><tr><td>cell</td><td>next&nbsp;cell</td></tr></table>"),
        QStringLiteral("<script"),
        QStringLiteral("  type=\"module\">import x from 'y';</script>Done"),
        QStringLiteral("Plain &#233;t&#233; well-known and/or h2o"),
        QStringLiteral("<div title=\"left"),
        QStringLiteral("open\">& < > &bogus; &#; text"),
        QStringLiteral("<!DOCTYPE x"),
        QStringLiteral("  SYSTEM \"y\"> tail"),
        QStringLiteral("<pre>  code   <em>inside</em>  </pre>"),
        QStringLiteral("</body></html>"),
    };
    QStringList lines;
    // Twelve rounds of 25 lines give the 300 that endStateAgreesWithTheScanner asks for. Odd
    // rounds step by 1 and even ones by 7, so round 0 takes 0, 7, 14, 21, 3 and so on. Neither
    // step shares a factor with 25, so each round uses every line once; with a count divisible by
    // 7 the even rounds would leave lines out.
    for (int round = 0; round < 12; ++round) {
        // Each round in another order, so that lines meet the states others leave.
        for (int i = 0; i < fragments.size(); ++i)
            lines << fragments.at((i * (round % 2 ? 1 : 7) + round) % fragments.size());
    }
    return lines;
}

} // namespace

class TestSpellTextRuns : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void wordsOfLinesBegunBefore_data();
    void wordsOfLinesBegunBefore();
    void endStateAgreesWithTheScanner();
    void piecesStayInTheText();
    void pageLanguage_data();
    void pageLanguage();
};

// Each row gives the words as described by describedWord and the line as marked() writes it. The
// first shows what is looked up, the second where in the line it would be shown, and an error in
// one need not show in the other.
void TestSpellTextRuns::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("marks");
    // The typed parameters turn string literals and lists in braces into QString and QStringList,
    // the types the columns were declared with.
    const auto row = [](const char *name, const QString &line, const QStringList &words, const QString &marks) {
        QTest::newRow(name) << line << words << marks;
    };

    // What is text.
    row("plain words", "Hello world", {"Hello", "world"}, "[Hello] [world]");
    row("text between tags", "<p>Helo there</p>", {"Helo", "there"}, "<p>[Helo] [there]</p>");
    row("tag and attribute names and values never", R"(<div class="intro" id=main>Text</div>)", {"Text"},
        R"(<div class="intro" id=main>[Text]</div>)");
    row("link target never", R"(<a href="sunsett.html" target=_blank>link</a>)", {"link"},
        R"(<a href="sunsett.html" target=_blank>[link]</a>)");
    row("the picture's alt text", R"(<img src="pic.png" alt="a sunsett">)", {"a", "sunsett"},
        R"(<img src="pic.png" alt="[a] [sunsett]">)");
    row("title in single quotes", "<abbr title='Hyper Text'>HTML</abbr>", {"Hyper", "Text", "HTML"},
        "<abbr title='[Hyper] [Text]'>[HTML]</abbr>");
    row("alt without quotes", "<img alt=sunsett src=x.png>", {"sunsett"}, "<img alt=[sunsett] src=x.png>");
    row("attribute names in capitals", R"(<IMG ALT="Big Cat" Title="Tabby">)", {"Big", "Cat", "Tabby"},
        R"(<IMG ALT="[Big] [Cat]" Title="[Tabby]">)");
    row("blanks around the equals sign", R"(<img alt = "red">)", {"red"}, R"(<img alt = "[red]">)");
    row("alt without a value", R"(<img alt title="x y">)", {"x", "y"}, R"(<img alt title="[x] [y]">)");
    // The attribute's whole name has to match, not its end.
    row("an attribute that ends in alt", R"(<img data-alt="no" alt="yes">)", {"yes"},
        R"(<img data-alt="no" alt="[yes]">)");
    // Without an equals sign the quoted string is not the value of alt, so nothing in it is read.
    row("a quoted string after a bare alt", R"(<img alt "stray words">)", {}, R"(<img alt "stray words">)");
    row("a quoted string without a name", R"(<img "stray words">)", {}, R"(<img "stray words">)");
    row("the title element's text", "<title>My Pag</title>", {"My", "Pag"}, "<title>[My] [Pag]</title>");
    row("comment", "Before <!-- hidden words --> after", {"Before", "after"},
        "[Before] <!-- hidden words --> [after]");
    row("declaration", "<!DOCTYPE html>Start", {"Start"}, "<!DOCTYPE html>[Start]");
    row("script content", "<script>var wrongg = 1;</script>After", {"After"},
        "<script>var wrongg = 1;</script>[After]");
    row("script with a type", R"(<SCRIPT type="text/javascript">alert('Hi')</SCRIPT>)", {},
        R"(<SCRIPT type="text/javascript">alert('Hi')</SCRIPT>)");
    row("style content", "<style>p { colr: red }</style>Text", {"Text"}, "<style>p { colr: red }</style>[Text]");
    // The slash ends SCRIPT at once for the scanner, so what follows is text and not script
    // content.
    row("a script tag closed at once", R"(<script src="a.js"/>Words)", {"Words"}, R"(<script src="a.js"/>[Words])");

    // What a word is.
    row("apostrophes join", QStringLiteral("don't it\u2019s"), {"don't", QStringLiteral("it\u2019s")},
        QStringLiteral("[don't] [it\u2019s]"));
    // An apostrophe belongs to a word only between letters; at either edge it is left out of the
    // piece.
    row("apostrophes at a word's edges", "'quoted' dogs'", {"quoted", "dogs"}, "'[quoted]' [dogs]'");
    row("hyphen and slash split", "well-known and/or", {"well", "known", "and", "or"},
        "[well]-[known] [and]/[or]");
    row("punctuation splits", "Hello, world! (yes)", {"Hello", "world", "yes"}, "[Hello], [world]! ([yes])");
    // The combining accent stays a character of its own: the word's text is as it stands in the
    // line and is not composed into one letter.
    row("combining marks", QStringLiteral("cafe\u0301 na\u00efve"), {QStringLiteral("cafe\u0301"), QStringLiteral("na\u00efve")},
        QStringLiteral("[cafe\u0301] [na\u00efve]"));
    // A digit anywhere drops the whole word; reading "mp" out of "mp3" would report something
    // nobody wrote.
    row("words with digits", "mp3 h2o 42 abc", {"abc"}, "mp3 h2o 42 [abc]");
    row("a URL", "see http://exmple.com/sunsett now", {"see", "now"}, "[see] http://exmple.com/sunsett [now]");
    row("a URL without a dot", "at http://localhost/sunsett now", {"at", "now"}, "[at] http://localhost/sunsett [now]");
    // The brackets are not part of the address, but all between them is, so neither "www" nor
    // "exmple" is read.
    row("a host name in brackets", "(www.exmple) ok", {"ok"}, "(www.exmple) [ok]");
    row("an e-mail address", "mail me@exmple.org soon", {"mail", "soon"}, "[mail] me@exmple.org [soon]");
    // A full stop with letters on both sides makes one name that is left out whole. In the next
    // row a blank follows the stop, and both words are read.
    row("file and host names", "pic.png and exmple.com", {"and"}, "pic.png [and] exmple.com");
    row("a full stop between sentences", "End. Next", {"End", "Next"}, "[End]. [Next]");
    row("a lone less-than sign", "a < b", {"a", "b"}, "[a] < [b]");

    // Entities.
    row("a named letter", "caf&eacute; bar", {"café=caf&eacute;", "bar"}, "[caf&eacute;] [bar]");
    row("numbered letters", "caf&#233; caf&#xE9;", {"café=caf&#233;", "café=caf&#xE9;"},
        "[caf&#233;] [caf&#xE9;]");
    row("an apostrophe entity", "don&rsquo;t it&#39;s", {QStringLiteral("don\u2019t=don&rsquo;t"), "it's=it&#39;s"},
        "[don&rsquo;t] [it&#39;s]");
    // 146 is the right single quotation mark in Windows-1252. HTML reads the number as that
    // character, U+2019, so the word joins as with the named entity above.
    row("a Windows-1252 number", "don&#146;t", {QStringLiteral("don\u2019t=don&#146;t")}, "[don&#146;t]");
    row("a space entity splits", "two&nbsp;words", {"two", "words"}, "[two]&nbsp;[words]");
    row("an ampersand entity splits", "salt&amp;pepper", {"salt", "pepper"}, "[salt]&amp;[pepper]");
    // These decode to letters, but the line holds no letter of its own outside the entities, and
    // no word is made.
    row("entities alone are no word", "&eacute; &Eacute;&eacute;", {}, "&eacute; &Eacute;&eacute;");
    row("an unknown entity's name", "foo&bogus;bar", {"foo", "bar"}, "[foo]&bogus;[bar]");
    row("an entity in an alt text", R"(<img alt="caf&eacute; &amp;co">)", {"café=caf&eacute;", "co"},
        R"(<img alt="[caf&eacute;] &amp;[co]">)");
    // The soft hyphen is dropped from the text but stays inside the piece: 6 letters to look up,
    // 11 characters marked.
    row("a soft hyphen inside a word", "hy&shy;phen", {"hyphen=hy&shy;phen"}, "[hy&shy;phen]");

    // Tags inside words.
    row("a bold part joins", "mis<b>spelt</b> word", {"misspelt=mis+spelt", "word"}, "[mis]<b>[spelt]</b> [word]");
    row("an end tag joins", "<em>mis</em>spelt", {"misspelt=mis+spelt"}, "<em>[mis]</em>[spelt]");
    row("tags in capitals join", "mis<B>spelt</B>", {"misspelt=mis+spelt"}, "[mis]<B>[spelt]</B>");
    row("a span with attributes joins", R"(un<span class="x">done</span>)", {"undone=un+done"},
        R"([un]<span class="x">[done]</span>)");
    // A break, a table cell, a picture and a comment each end the word before them, unlike the
    // inline tags in the rows above.
    row("a line break splits", "one<br>two", {"one", "two"}, "[one]<br>[two]");
    row("table cells split", "cell</td><td>next", {"cell", "next"}, "[cell]</td><td>[next]");
    row("a picture splits", "a<img src=x.png>b", {"a", "b"}, "[a]<img src=x.png>[b]");
    row("a comment splits", "mis<!-- -->spelt", {"mis", "spelt"}, "[mis]<!-- -->[spelt]");
    // The title's words are words of their own and do not break the one around the tag. They come
    // after it in the list although they stand before its second piece.
    row("a title inside a joined word", R"(mis<abbr title="Spelt wrong">spelt</abbr>)",
        {"misspelt=mis+spelt", "Spelt", "wrong"}, R"([mis]<abbr title="[Spelt] [wrong]">[spelt]</abbr>)");
    // A piece made of an entity alone is fine here, because the word has plain letters in its
    // other piece.
    row("an entity in a bold part", "caf<b>&eacute;</b>", {"café=caf+&eacute;"}, "[caf]<b>[&eacute;]</b>");
    row("a host name with a bold part", "www.<b>sunsett</b>.com", {}, "www.<b>sunsett</b>.com");
    row("the paragraph of a new user",
        R"(<p>Thiss is a paragrap with <em>stress</em> and <img src="pic.png" alt="a sunsett">.</p>)",
        {"Thiss", "is", "a", "paragrap", "with", "stress", "and", "a", "sunsett"},
        R"(<p>[Thiss] [is] [a] [paragrap] [with] <em>[stress]</em> [and] <img src="pic.png" alt="[a] [sunsett]">.</p>)");
}

void TestSpellTextRuns::words()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QFETCH(QString, marks);
    const SpellLineWords found = spellWordsOfLine(line);
    QCOMPARE(describedWords(line, found.words), words);
    QCOMPARE(marked(line, found.words), marks);
    // The line is scanned from the default start state in both calls, so the end states have to be
    // equal.
    QCOMPARE(found.endState, tokenizeHtmlLine(line).endState);
}

// The first column is the text before the line, joined by line breaks, from which stateAfter works
// out the state the line starts in.
void TestSpellTextRuns::wordsOfLinesBegunBefore_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("after a line of text") << "Hello" << "world" << QStringList{"world"};
    QTest::newRow("a comment begun before") << "<!-- start" << "still hidden --> shown" << QStringList{"shown"};
    QTest::newRow("a comment still open") << "<!--\nmore" << "all hidden" << QStringList{};
    QTest::newRow("a script begun before") << "<script>" << "var x = 'wrongg'; </script> Done"
                                           << QStringList{"Done"};
    QTest::newRow("a script going on") << "<script>\nvar a;" << "alrt('wrongg');" << QStringList{};
    QTest::newRow("a style begun before") << "<style>" << "p{colr:red}</style>ok" << QStringList{"ok"};
    QTest::newRow("a declaration begun before") << "<!DOCTYPE html" << R"(PUBLIC "x"> Text)" << QStringList{"Text"};
    // The name alt stands on this line, so its value is read although the tag was opened on the
    // line before.
    QTest::newRow("a tag begun before, alt on this line") << R"(<img src="a.png")" << R"(alt="hiden"> shown)"
                                                          << QStringList{"hiden", "shown"};
    // The name stands on the line before, and spellWordsOfLine gets this line and a state but not
    // that name. The rest of the value is left unread and reading goes on after the tag. The next
    // row expects the same where the line before ends in the equals sign.
    QTest::newRow("an alt text begun before") << R"(<img alt="first)" << R"(second part"> after)"
                                              << QStringList{"after"};
    QTest::newRow("a value after an equals sign before") << "<img alt=" << R"("sunsett"> after)"
                                                         << QStringList{"after"};
    // The state has to tell that the open tag is SCRIPT; otherwise the code after its closing
    // bracket would be read as text. The next row asks the same from inside a quoted value.
    QTest::newRow("a script start tag begun before") << "<script" << R"(type="x">var wrongg;</script>Done)"
                                                     << QStringList{"Done"};
    QTest::newRow("a script's quoted value begun before") << R"(<script src="a)" << R"(.js">var wrongg;</script>Done)"
                                                          << QStringList{"Done"};
    QTest::newRow("a bold start tag begun before") << "<b" << "class=x>word" << QStringList{"word"};
}

void TestSpellTextRuns::wordsOfLinesBegunBefore()
{
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    const int state = stateAfter(before);
    const SpellLineWords found = spellWordsOfLine(line, state);
    // The word's text alone is compared here; where the pieces lie is covered by words().
    QStringList texts;
    for (const SpellWord &word : found.words)
        texts << word.text;
    QCOMPARE(texts, words);
    QCOMPARE(found.endState, tokenizeHtmlLine(line, state).endState);
}

void TestSpellTextRuns::endStateAgreesWithTheScanner()
{
    const QStringList lines = mixedPage();
    // Keeps the walk long enough to meet many pairs of state and line if someone shortens
    // mixedPage().
    QVERIFY(lines.size() >= 300);
    int state = HtmlLineStart;
    int states = 0;
    for (const QString &line : lines) {
        const int expected = tokenizeHtmlLine(line, state).endState;
        QCOMPARE(spellWordsOfLine(line, state).endState, expected);
        // Adds 1 for a line that ends in a state other than the initial one, and 0 otherwise.
        // Without the check after the loop, a page that never left plain text would pass and prove
        // little.
        states += expected != HtmlLineStart;
        state = expected;
    }
    QVERIFY(states > 0);  // the page goes through states other than text
}

// No piece reaches into a tag or attribute name, a comment or a declaration,
// nor holds a blank or a bracket of a tag.
void TestSpellTextRuns::piecesStayInTheText()
{
    int state = HtmlLineStart;
    int words = 0;
    for (const QString &line : mixedPage()) {
        // Scanner and word reader start from the same state, so the spans can be held against the
        // pieces of this line. The state moves on once the line is done.
        const HtmlLineTokens tokens = tokenizeHtmlLine(line, state);
        for (const SpellWord &word : spellWordsOfLine(line, state).words) {
            ++words;
            QVERIFY(!word.text.isEmpty());
            for (const SpellPiece &piece : word.pieces) {
                const QString text = line.mid(piece.start, piece.length);
                // Comes after the text is cut, which does no harm: mid() limits itself to the
                // line. Without this check such a cut would hide a piece that runs past the end.
                QVERIFY2(piece.length > 0 && piece.start + piece.length <= line.size(), qPrintable(line));
                QVERIFY2(!text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('<'))
                             && !text.contains(QLatin1Char('>')),
                         qPrintable(text));
                for (const HtmlSpan &span : tokens.spans) {
                    // Both ranges leave out their end, so touching is not overlapping: a piece
                    // from 3 to 8 and a span starting at 8 pass, while a span starting at 7 would
                    // count.
                    const bool overlaps = piece.start < span.start + span.length && span.start < piece.start + piece.length;
                    // Entities and attribute values are the two kinds of span a piece may lie in.
                    // Text the scanner gives no span to passes without being named here, so a new
                    // kind of span counts as unreadable until it is added.
                    const bool readable = span.kind == HtmlSpanKind::Entity || span.kind == HtmlSpanKind::AttributeValue;
                    QVERIFY2(!overlaps || readable, qPrintable(line + QLatin1String(" / ") + text));
                }
            }
        }
        state = tokens.endState;
    }
    // The checks above run per word, so a reader that found none would pass them all.
    QVERIFY(words > 0);
}

void TestSpellTextRuns::pageLanguage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");

    QTest::newRow("double quotes") << "<!DOCTYPE html>\n<html lang=\"de-CH\">" << "de-CH";
    QTest::newRow("single quotes") << "<html lang='fr'><head>" << "fr";
    QTest::newRow("no quotes, capitals") << "<HTML LANG=en-GB>" << "en-GB";
    // The value of xml:lang comes first and must not be taken for that of lang.
    QTest::newRow("among other attributes") << R"(<html dir="ltr" xml:lang="x" lang="nl">)" << "nl";
    QTest::newRow("on the tag's next line") << "<html\n  lang=\"sv\">" << "sv";
    // The tag's name ends at a CR LF, so the carriage return has to count as a blank and not as
    // part of the name or the value.
    QTest::newRow("CR LF line breaks") << "<!DOCTYPE html>\r\n<html\r\nlang=\"pt\">\r\n" << "pt";
    QTest::newRow("blanks inside the quotes") << R"(<html lang=" da ">)" << "da";
    QTest::newRow("none on the html tag") << R"(<html><head lang="de">)" << "";
    QTest::newRow("an empty value") << R"(<html lang="">)" << "";
    QTest::newRow("inside a comment") << "<!-- <html lang=\"de\"> -->\n<html>" << "";
    QTest::newRow("after the body tag") << R"(<body><html lang="de">)" << "";
    QTest::newRow("an html end tag") << R"(</html lang="de">)" << "";
    // 64 KiB is 65536 characters. With 60000 blanks before it the whole tag lies within that, and
    // with the 70000 of the next row it starts beyond it, so the language is not found.
    QTest::newRow("within 64 KiB") << QString(60000, QLatin1Char(' ')) + R"(<html lang="is">)" << "is";
    QTest::newRow("beyond 64 KiB") << QString(70000, QLatin1Char(' ')) + R"(<html lang="is">)" << "";
    QTest::newRow("no html tag") << "<p>text</p>" << "";
    QTest::newRow("empty page") << "" << "";
}

void TestSpellTextRuns::pageLanguage()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    // The namespace is needed: inside the class the name pageLanguage means this test function,
    // which hides the one under test.
    QCOMPARE(kivo::pageLanguage(text), language);
}

QTEST_GUILESS_MAIN(TestSpellTextRuns)
#include "tst_spelltextruns.moc"
