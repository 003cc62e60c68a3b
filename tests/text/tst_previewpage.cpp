// The page given to the viewer beside the text, made anew or from the page
// before an edit: both ways give the same page.
#include "PreviewPage.h"

#include <QTest>

using namespace kivo;

namespace {

QString tagsOf(const PreviewLineMap &map)
{
    QStringList tags;
    for (const HtmlTag &tag : map.tags)
        tags.append(QStringLiteral("%1%2 %3:%4-%5:%6%7")
                        .arg(tag.isEnd ? QStringLiteral("/") : QString(), tag.name)
                        .arg(tag.line)
                        .arg(tag.column)
                        .arg(tag.endLine)
                        .arg(tag.endColumn)
                        .arg(tag.closed ? QString() : QStringLiteral(" open")));
    return tags.join(QLatin1Char(','));
}

// Compares each part of the page with one made from the lines alone. A QCOMPARE that fails here
// leaves this helper and not its caller: the failure is recorded and the test function goes on.
void compareToPageMadeAnew(const PreviewPage &page, const QStringList &lines)
{
    const PreviewPage anew = makePreviewPage(lines);
    QCOMPARE(page.lines, anew.lines);
    QCOMPARE(page.markedLines, anew.markedLines);
    QCOMPARE(page.map.elementLine, anew.map.elementLine);
    QCOMPARE(page.map.marks, anew.map.marks);
    QCOMPARE(tagsOf(page.map), tagsOf(anew.map));
}

} // namespace

class TestPreviewPage : public QObject {
    Q_OBJECT
private slots:
    void anEditGivesThePageOfTheNewText_data();
    void anEditGivesThePageOfTheNewText();
    void theMarkedTextIsTheMarkedLinesJoined();
};

void TestPreviewPage::anEditGivesThePageOfTheNewText_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // True where previewPageWithMovedMarks has to give a page, false where it has to give none.
    // updatePreviewPage must give the right page in both cases.
    QTest::addColumn<bool>("marksMoved");

    const QStringList page{"<html><head><title>T</title></head>", "<body>",
                           "<p>one <b>bold</b> <i>it</i></p>", "<p>two</p>", "</body></html>"};
    // Takes the page by reference but changes a copy, so each row starts from the same text.
    auto edited = [&page](int line, const QString &text) {
        QStringList lines = page;
        lines[line] = text;
        return lines;
    };
    QTest::newRow("unchanged") << page << page << true;
    QTest::newRow("typed after an end tag")
        << page << edited(3, "<p>two</p>typed") << true;
    QTest::newRow("typed inside a nested element: the marks after it move")
        << page << edited(2, "<p>one <b>bolder</b> <i>it</i></p>") << true;
    QTest::newRow("typed just before a tag")
        << page << edited(2, "<p>one xy<b>bold</b> <i>it</i></p>") << true;
    // Removing four characters moves the start tag of B from column 7 to column 3, right up
    // against the tag of P.
    QTest::newRow("text removed between tags")
        << page << edited(2, "<p><b>bold</b> <i>it</i></p>") << true;
    QTest::newRow("typed in the title") << page << edited(0, "<html><head><title>Tx</title></head>") << true;
    QTest::newRow("typed in a comment")
        << QStringList{"<body><!-- a note -->", "<p>x</p>"} << QStringList{"<body><!-- a longer note -->", "<p>x</p>"}
        << true;
    QTest::newRow("a letter typed into a tag name: made anew")
        << page << edited(3, "<pre>two</p>") << false;
    QTest::newRow("an attribute value changed: made anew")
        << QStringList{"<body>", "<p class=\"a\">x</p>"} << QStringList{"<body>", "<p class=\"ab\">x</p>"} << false;
    // A less-than sign before a blank is text, and before a letter it starts a tag. The edit puts
    // a letter in place of the blank and leaves the sign itself alone, so the character before the
    // change matters too.
    QTest::newRow("a letter after a lone \"<\" starts a tag: made anew")
        << QStringList{"<body>", "<p>a < b</p>"} << QStringList{"<body>", "<p>a <xb</p>"} << false;
    // Before the edit SCRIPT runs on to the third line; with the added letter it ends on the
    // second. What follows is then read differently although no bracket was typed.
    QTest::newRow("a letter completes the end of SCRIPT: made anew")
        << QStringList{"<body><script>", "x </scrip>", "</script><p>a</p>"}
        << QStringList{"<body><script>", "x </script>", "</script><p>a</p>"} << false;
    // Taking out the x brings two hyphens and the greater-than sign together. The comment now ends
    // on the first line, and the P after it becomes a tag.
    QTest::newRow("a removal ends a comment: made anew")
        << QStringList{"<body><!-- one -x-> <p>", "</p> -->"} << QStringList{"<body><!-- one --> <p>", "</p> -->"}
        << false;
    QTest::newRow("a tag typed: made anew") << page << edited(3, "<p>two <b>x</b></p>") << false;
    QTest::newRow("a line break typed: made anew")
        << page << QStringList{"<html><head><title>T</title></head>", "<body>", "<p>one <b>bold</b>",
                               " <i>it</i></p>", "<p>two</p>", "</body></html>"}
        << false;
    // Each of the two edits changes text alone and would do by itself; together they touch two
    // lines.
    QTest::newRow("two lines changed: made anew")
        << page << QStringList{"<html><head><title>T</title></head>", "<body>", "<p>one <b>bolder</b> <i>it</i></p>",
                               "<p>twice</p>", "</body></html>"}
        << false;
    // The tag is never closed, so the last line belongs to it and is not text. In the next row the
    // open tag comes after the edited line, and the marks can be moved.
    QTest::newRow("typed after a tag left open: made anew")
        << QStringList{"<body>", "<p class=x", "text"} << QStringList{"<body>", "<p class=x", "texts"} << false;
    QTest::newRow("typed before a tag left open")
        << QStringList{"<body>", "text", "<p class=x"} << QStringList{"<body>", "texts", "<p class=x"} << true;
}

void TestPreviewPage::anEditGivesThePageOfTheNewText()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(bool, marksMoved);
    const PreviewPage previous = makePreviewPage(before);
    const std::optional<PreviewPage> moved = previewPageWithMovedMarks(previous, after);
    QCOMPARE(moved.has_value(), marksMoved);
    if (moved)
        compareToPageMadeAnew(*moved, after);
    // Runs for each row, so that both the moved page and the one made anew are held against the
    // same expected result.
    compareToPageMadeAnew(updatePreviewPage(previous, after), after);
}

void TestPreviewPage::theMarkedTextIsTheMarkedLinesJoined()
{
    const QStringList lines{"<body>", "<p>one</p>", "</body>"};
    const PreviewPage page = makePreviewPage(lines);
    QCOMPARE(page.markedText(), markPreviewLines(lines, page.map.marks));
    // The first check would also pass if both functions were wrong in the same way, so the text is
    // written out here as well.
    QCOMPARE(page.markedText(), QStringLiteral("<body data-kivo-line=\"0\">\n<p data-kivo-line=\"1\">one</p>\n</body>"));
}

QTEST_GUILESS_MAIN(TestPreviewPage)
#include "tst_previewpage.moc"
