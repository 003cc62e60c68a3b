// Matching and replacement texts of a search pattern: plain text, whole
// words and regular expressions, with and without the case.
#include "TextSearch.h"

#include <QTest>

using namespace kivo;

// Makes SearchOptions usable as a column type for addColumn and QFETCH. The macro has to stand
// outside any namespace and name the type in full.
Q_DECLARE_METATYPE(kivo::SearchOptions)

namespace {

// Designated initializers must keep the order in which SearchOptions declares its members; the two
// helpers below depend on it as well.
SearchOptions plain(bool matchCase = false)
{
    return {.matchCase = matchCase, .regularExpression = false, .wholeWords = false};
}

SearchOptions words(bool matchCase = false)
{
    return {.matchCase = matchCase, .regularExpression = false, .wholeWords = true};
}

SearchOptions expression(bool matchCase = false, bool wholeWords = false)
{
    return {.matchCase = matchCase, .regularExpression = true, .wholeWords = wholeWords};
}

} // namespace

// Qt Test runs each test slot once for every row that the slot of the same name with "_data" fills
// in. QFETCH looks columns up by name and type, so a renamed column has to change in both slots.
class TestTextSearch : public QObject {
    Q_OBJECT

private slots:
    void match_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("start");   // -1: no match
        QTest::addColumn<int>("length");
        QTest::newRow("plain: ASCII letters without case") << "table" << plain() << "<TABLE>" << 0 << 1 << 5;
        // Ignoring the case covers ASCII letters only in a plain search: "É" at 0 is passed over
        // and "é" at 2 is the match.
        QTest::newRow("plain: accented letters keep their case")
            << QStringLiteral("é") << plain() << QStringLiteral("É é") << 0 << 2 << 1;
        QTest::newRow("plain: with case the exact case only") << "table" << plain(true) << "TABLE table" << 0 << 6 << 5;
        QTest::newRow("plain: dot is a dot") << "a.c" << plain() << "abc a.c" << 0 << 4 << 3;
        // `from` only moves the beginning of the search. The result still counts from the start of
        // the subject, so the second "ab" is at 3.
        QTest::newRow("plain: from skips what lies before") << "ab" << plain() << "ab ab" << 1 << 3 << 2;
        QTest::newRow("words: inside a word passed over") << "cat" << words() << "acat cat" << 0 << 5 << 3;
        QTest::newRow("words: at the end of the line") << "cat" << words() << "a cat" << 0 << 2 << 3;
        QTest::newRow("words: at the start of the line") << "cat" << words() << "cat." << 0 << 0 << 3;
        QTest::newRow("words: underscore is part of a word") << "cat" << words() << "cat_x" << 0 << -1 << 0;
        // In "café caf" the first "caf" is followed by a letter and is no whole word, so the match
        // is the one at 5.
        QTest::newRow("words: accented letter is part of a word")
            << "caf" << words() << QStringLiteral("café caf") << 0 << 5 << 3;
        QTest::newRow("words: digit is part of a word") << "h" << words() << "h1 h" << 0 << 3 << 1;
        QTest::newRow("regex: class and quantifier") << "<h[1-6]>" << expression() << "x<H2>" << 0 << 1 << 4;
        QTest::newRow("regex: with case") << "<h[1-6]>" << expression(true) << "<H2><h3>" << 0 << 4 << 4;
        // The caret means the start of the line, not `from`: the "ab" at 3 is no line start, and
        // the one at 0 lies before `from`.
        QTest::newRow("regex: caret anchors at the line start") << "^ab" << expression() << "ab ab" << 1 << -1 << 0;
        QTest::newRow("regex: dollar anchors at the line end") << "ab$" << expression() << "ab ab" << 0 << 3 << 2;
        // "x*" matches nothing at 0 and at 1. Such empty matches are skipped until "xx" at 2 gives
        // a length above zero.
        QTest::newRow("regex: empty matches passed over") << "x*" << expression() << "abxx" << 0 << 2 << 2;
        QTest::newRow("regex: only empty matches, none") << "^" << expression() << "abc" << 0 << -1 << 0;
        QTest::newRow("regex words: at the end of the line") << "c\\w+" << expression(false, true)
                                                               << "acat cat" << 0 << 5 << 3;
        // The combining accent is a character of its own, so the first word takes five places and
        // the second starts at 6. The first "cafe" is refused because the accent still belongs to
        // it.
        QTest::newRow("regex words: a combining accent is part of a word")
            << "cafe" << expression(false, true) << QStringLiteral("cafe\u0301 cafe") << 0 << 6 << 4;
        // The word check has to hold for the alternation as a whole. If it guarded just the outer
        // ends, "a" at 0 would match although "b" follows it.
        QTest::newRow("regex words: alternatives all guarded") << "a|b" << expression(false, true)
                                                                << "ab b" << 0 << 3 << 1;
        // The match may start at 1 while the lookbehind reads the "a" at 0, so the subject must
        // not be cut off at `from`.
        QTest::newRow("regex: lookbehind sees text before from") << "(?<=a)b" << expression() << "ab" << 1 << 1 << 1;
    }
    void match()
    {
        QFETCH(QString, pattern);
        QFETCH(SearchOptions, options);
        QFETCH(QString, subject);
        QFETCH(int, from);
        QFETCH(int, start);
        QFETCH(int, length);
        const SearchPattern search(pattern, options);
        QVERIFY2(search.isValid(), qPrintable(search.errorMessage()));
        const TextMatch found = search.match(subject, from);
        QCOMPARE(found.start, start);
        // Rows without a match leave the length unchecked; their 0 is a filler.
        if (start >= 0)
            QCOMPARE(found.length, length);
    }

    // The C++ literals double each backslash: "\\2" is the two characters \2, a reference to group
    // 2, and \0 stands for the whole match.
    void replacement_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("replaceText");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole match") << "b+" << "abbc" << "[\\0]" << "[bb]";
        QTest::newRow("groups in another order") << "(\\w+)=(\\w+)" << "a=b" << "\\2=\\1" << "b=a";
        // The group takes in the space before "class", so the replacement needs none of its own.
        QTest::newRow("h1 to h2 keeps the attributes") << "<h1([^>]*)>" << "<h1 class=\"x\">" << "<h2\\1>"
                                                       << "<h2 class=\"x\">";
        QTest::newRow("group that took no part is empty") << "(a)|(b)" << "b" << "<\\1|\\2>" << "<|b>";
        QTest::newRow("group beyond the pattern's is empty") << "a" << "a" << "x\\5y" << "xy";
        // Six characters typed as three pairs become three characters: a backslash, a tab and a
        // line break.
        QTest::newRow("backslash pair, tab and line break") << "a" << "a" << "\\\\\\t\\n" << "\\\t\n";
        // An unknown pair such as \q and a lone backslash at the end are kept as they are.
        QTest::newRow("other backslashes stay") << "a" << "a" << "\\q\\" << "\\q\\";
    }
    void replacement()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, subject);
        QFETCH(QString, replaceText);
        QFETCH(QString, result);
        const SearchPattern search(pattern, expression());
        const TextMatch found = search.match(subject);
        QVERIFY(found.found());
        QCOMPARE(search.replacementFor(found, replaceText), result);
    }

    // Escapes and group references are read for regular expressions only. Here \0\n goes into the
    // text as those four characters.
    void plainReplacementStaysAsTyped()
    {
        const SearchPattern search(QStringLiteral("a"), words());
        QCOMPARE(search.replacementFor(search.match(QStringLiteral("a")), QStringLiteral("\\0\\n")),
                 QStringLiteral("\\0\\n"));
    }

    void invalidPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QString>("message");
        QTest::newRow("open group") << "(ab" << false << "missing closing parenthesis at position 3";
        // Same message and position as the row above: whatever the whole words option adds around
        // the pattern must not shift the position shown to the user.
        QTest::newRow("position is the user's with whole words")
            << "(ab" << true << "missing closing parenthesis at position 3";
        QTest::newRow("nothing to repeat") << "a**" << false
                                           << "quantifier does not follow a repeatable item at position 2";
    }
    void invalidPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, wholeWords);
        QFETCH(QString, message);
        const SearchPattern search(pattern, expression(false, wholeWords));
        QVERIFY(!search.isValid());
        QCOMPARE(search.errorMessage(), message);
        // The subject contains "(ab" and "a**" literally, so this would fail if an invalid pattern
        // were searched as plain text instead.
        QVERIFY(!search.match(QStringLiteral("(ab a**")).found());
    }

    // What counts is a \n escape in a regular expression. "a\\\\n" is an escaped backslash
    // followed by the letter n, so it does not span lines, and \s does not count either.
    void spansLines_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regularExpression");
        QTest::addColumn<bool>("spans");
        QTest::newRow("regex with \\n") << "a\\nb" << true << true;
        QTest::newRow("regex without") << "a\\sb" << true << false;
        QTest::newRow("escaped backslash then n") << "a\\\\n" << true << false;
        QTest::newRow("plain text never") << "a\\nb" << false << false;
    }
    void spansLines()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, regularExpression);
        QFETCH(bool, spans);
        QCOMPARE(SearchPattern(pattern, {.matchCase = false, .regularExpression = regularExpression,
                                         .wholeWords = false})
                     .spansLines(),
                 spans);
    }

    // Starts refer to the subject "aaaaa, aa" in the test below, and a limit of 0 means no limit.
    // For "aa" the matches do not overlap: 0 and 2, then a single "a" is left at 4, and the next
    // is at 7.
    void matchAll_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<SearchOptions>("options");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("plain, each behind the previous") << "aa" << plain() << 0 << QList<int>{0, 2, 7};
        QTest::newRow("plain, limited") << "aa" << plain() << 2 << QList<int>{0, 2};
        QTest::newRow("whole words") << "aa" << words() << 0 << QList<int>{7};
        // "a*" takes the five letters at 0, is empty at the comma and the space, and matches again
        // at 7.
        QTest::newRow("regex, empty matches passed over") << "a*" << expression() << 0 << QList<int>{0, 7};
        QTest::newRow("regex, limited") << "a" << expression() << 3 << QList<int>{0, 1, 2};
    }
    void matchAll()
    {
        QFETCH(QString, pattern);
        QFETCH(SearchOptions, options);
        QFETCH(int, limit);
        QFETCH(QList<int>, starts);
        QList<int> found;
        for (const TextMatch &match : SearchPattern(pattern, options).matchAll(QStringLiteral("aaaaa, aa"), 0, limit))
            found.append(int(match.start));
        QCOMPARE(found, starts);
    }

    // ^ and $ hold at the line breaks inside the subject: "b" starts a line at 2, and the match
    // covers "b", the break and "c", three characters.
    void multilineAnchorsAtEachLine()
    {
        const SearchPattern search(QStringLiteral("^b\\nc$"), expression());
        const TextMatch found = search.match(QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(found.start, 2);
        QCOMPARE(found.length, 3);
    }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_textsearch.moc"
