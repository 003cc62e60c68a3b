// The run of lines of the page given to the viewer that an edit changed and
// that the viewer can parse alone, or none where it cannot.
#include "PreviewFragment.h"

#include <QTest>

using namespace kivo;

class TestPreviewFragment : public QObject {
    Q_OBJECT
private slots:
    void runOfTheChange_data();
    void runOfTheChange();
    void noRunWhereTheParseDependsOnTheRest_data();
    void noRunWhereTheParseDependsOnTheRest();
};

namespace {

// Each data-kivo-line value is the entry's own index in this list, counted from 0, so a line put
// in or taken out here shifts the marks and the expected runs below. The paragraph begun at index
// 5 ends at index 6.
const QStringList page{"<html><head>", "<title>T</title>", "</head><body>", "<h1 data-kivo-line=\"3\">Title</h1>",
                       "<p data-kivo-line=\"4\">one <b data-kivo-line=\"4\">bold</b></p>",
                       "<p data-kivo-line=\"5\">two", "lines</p>", "<p data-kivo-line=\"7\">three</p>",
                       "</body></html>"};

// Works on a copy, so page stays the text before the edit for each row. It replaces lines and adds
// none: an index has to lie in 0 to 8, and a row that changes the number of lines has to build its
// list another way.
QStringList withLines(QList<std::pair<int, QString>> changes)
{
    QStringList lines = page;
    for (const auto &[line, text] : changes)
        lines[line] = text;
    return lines;
}

} // namespace

void TestPreviewFragment::runOfTheChange_data()
{
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<int>("endLine");

    QTest::newRow("text typed in a paragraph")
        << withLines({{4, "<p data-kivo-line=\"4\">one more <b data-kivo-line=\"4\">bold</b></p>"}}) << 4 << 5;
    QTest::newRow("text typed after a paragraph's end tag")
        << withLines({{4, "<p data-kivo-line=\"4\">one <b data-kivo-line=\"4\">bold</b></p>typed"}}) << 4 << 5;
    QTest::newRow("the second line of a paragraph of two")
        << withLines({{6, "more lines</p>"}}) << 5 << 7;
    QTest::newRow("a change spanning two elements")
        << withLines({{3, "<h1 data-kivo-line=\"3\">New title</h1>"}, {4, "<p data-kivo-line=\"4\">new</p>"}})
        << 3 << 5;
}

void TestPreviewFragment::runOfTheChange()
{
    QFETCH(QStringList, after);
    QFETCH(int, firstLine);
    QFETCH(int, endLine);
    const std::optional<PreviewFragment> fragment = findPreviewFragment(page, after);
    // QVERIFY leaves the function on failure, so the accesses below do not reach into an empty
    // optional.
    QVERIFY(fragment);
    QCOMPARE(fragment->firstLine, firstLine);
    QCOMPARE(fragment->endLine, endLine);
    // The expected text comes from the lines after the edit, and the last one gets a line break
    // too. For 5 and 7 it is both lines of the paragraph, each followed by a break.
    QString html;
    for (int n = firstLine; n < endLine; ++n)
        html += after.at(n) + QLatin1Char('\n');
    QCOMPARE(fragment->html, html);
}

void TestPreviewFragment::noRunWhereTheParseDependsOnTheRest_data()
{
    QTest::addColumn<QStringList>("after");

    QTest::newRow("no change") << page;
    // Nine lines become ten; the first nine are equal, so this row differs from the page in length
    // alone.
    QTest::newRow("a line added") << QStringList(page) + QStringList{"<p>four</p>"};
    QTest::newRow("a change in the head") << withLines({{1, "<title>Other</title>"}});
    QTest::newRow("a paragraph left open") << withLines({{7, "<p data-kivo-line=\"7\">three"}});
    QTest::newRow("a paragraph left open before the change")
        << withLines({{4, "<p data-kivo-line=\"4\">one"}, {5, "<p data-kivo-line=\"5\">two!"}});
    QTest::newRow("an element other than a paragraph or heading")
        << withLines({{4, "<div data-kivo-line=\"4\">one</div>"}});
    // In HTML a DIV start tag closes an open P, so the tree parsed is not the nesting written.
    QTest::newRow("a block inside a paragraph")
        << withLines({{4, "<p data-kivo-line=\"4\">one <div data-kivo-line=\"4\">x</div></p>"}});
    QTest::newRow("inline elements misnested")
        << withLines({{4, "<p data-kivo-line=\"4\">one <b data-kivo-line=\"4\">bold</p></b>"}});
    QTest::newRow("a link inside a link")
        << withLines({{4, "<p data-kivo-line=\"4\"><a href=\"x\"><a href=\"y\">l</a></a></p>"}});
    // What an open element before it does with the start tag depends on its name.
    QTest::newRow("the first element's name changed") << withLines({{7, "<h2 data-kivo-line=\"7\">three</h2>"}});
    QTest::newRow("a comment") << withLines({{4, "<p data-kivo-line=\"4\">one <!-- c --></p>"}});
    QTest::newRow("the last element, with no element after it")
        << withLines({{7, "<p data-kivo-line=\"7\">three!</p>"}, {8, "</body></html>!"}});
    QTest::newRow("a frameset elsewhere in the page")
        << withLines({{4, "<p data-kivo-line=\"4\">one</p>"}, {8, "</body><frameset></frameset></html>"}});
    QTest::newRow("a tag that does not end on its line")
        << withLines({{4, "<p data-kivo-line=\"4\" title=\"a"}, {5, "b\">two"}});
}

void TestPreviewFragment::noRunWhereTheParseDependsOnTheRest()
{
    QFETCH(QStringList, after);
    QVERIFY(!findPreviewFragment(page, after));
}

QTEST_APPLESS_MAIN(TestPreviewFragment)
#include "tst_previewfragment.moc"
