// The mapping of source lines to the elements the viewer shows, and the
// marks it puts on the start tags of the page the viewer is given.
#include "HtmlLineSource.h"
#include "PreviewLineMap.h"

#include <QRegularExpression>
#include <QTest>

using namespace kivo;

class TestPreviewLineMap : public QObject {
    Q_OBJECT
private slots:
    void linesMapToTheirElements_data();
    void linesMapToTheirElements();
    void marksGoAfterTheTagName_data();
    void marksGoAfterTheTagName();
    void markedPageKeepsTheTextOtherwise();
    void lineOutOfRangeMapsToNone();
};

// Entry n of the expected list is the 0-based line on which the element for line n starts, or -1
// for none. An element is known by that line alone, so two that start on the same line give the
// same number.
void TestPreviewLineMap::linesMapToTheirElements_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("nested elements")
        << QStringList{"<body>", "<div>", "<p>one", "two</p>", "after p", "</div>", "</body>"}
        << QList<int>{0, 1, 2, 2, 1, 1, 0};
    QTest::newRow("a line inside a comment belongs to the element around it")
        << QStringList{"<body><div>", "<!-- <p>", "not a tag -->", "</div>"}
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("a line inside SCRIPT belongs to the element around it")
        << QStringList{"<body>", "<div>", "<script>", "var a = '<p>';", "</script>", "</div>"}
        << QList<int>{0, 1, 1, 1, 1, 1};
    QTest::newRow("lines before BODY map to none")
        << QStringList{"<!DOCTYPE html>", "<html><head>", "<title>T</title>", "<style>p {}</style>",
                       "</head>", "<body>", "<p>x</p>"}
        << QList<int>{-1, -1, -1, -1, -1, 5, 6};
    QTest::newRow("a tag spanning lines: its lines are its element's")
        << QStringList{"<body>", "<p", "class=\"a\"", ">text", "more</p>"}
        << QList<int>{0, 1, 1, 1, 1};
    QTest::newRow("a line that starts an element maps to it, not to its parent")
        << QStringList{"<body><div>", "text <b>bold</b> <i>it</i>", "</div>"}
        << QList<int>{0, 1, 0};
    QTest::newRow("void elements open nothing")
        << QStringList{"<body><div>", "<img src=a.png>", "after", "</div>"}
        << QList<int>{0, 1, 0, 0};
    QTest::newRow("an end tag closes what is inside its element")
        << QStringList{"<body><div>", "<p>unclosed", "</div>", "after"}
        << QList<int>{0, 1, 1, 0};
    QTest::newRow("lines after BODY map to none")
        << QStringList{"<body><p>x</p>", "</body>", "</html>"}
        << QList<int>{0, 0, -1};
    QTest::newRow("a page without BODY starts at its first shown element")
        << QStringList{"<title>t</title>", "<h1>Head", "</h1>", "text"}
        << QList<int>{-1, 1, 1, -1};
    QTest::newRow("tags are read without regard to case")
        << QStringList{"<BODY>", "<DIV>", "x", "</div>"}
        << QList<int>{0, 1, 1, 1};
}

void TestPreviewLineMap::linesMapToTheirElements()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, expected);
    const PreviewLineMap map = mapPreviewLines(htmlLineSource(lines));
    QCOMPARE(map.elementLine, expected);
}

// The expected value is the whole page as one string: the lines joined by a line break, with none
// after the last. The number in a mark is the line its start tag begins on.
void TestPreviewLineMap::marksGoAfterTheTagName_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("marked");

    QTest::newRow("start tags from BODY on")
        << QStringList{"<html><head><title>t</title></head>", "<body bgcolor=white>", "<p>a</p>"}
        << QStringLiteral("<html><head><title>t</title></head>\n"
                          "<body data-kivo-line=\"1\" bgcolor=white>\n<p data-kivo-line=\"2\">a</p>");
    // The mark has to come right after the name, and so before the slash of a self-closed tag.
    QTest::newRow("several on one line, void and self-closed")
        << QStringList{"<body><b>x</b><br/><img src=a>"}
        << QStringLiteral("<body data-kivo-line=\"0\"><b data-kivo-line=\"0\">x</b>"
                          "<br data-kivo-line=\"0\"/><img data-kivo-line=\"0\" src=a>");
    // The less-than sign in the condition stands right before a letter and would read as a start
    // tag if the content of SCRIPT were not skipped.
    QTest::newRow("nothing in comments or SCRIPT")
        << QStringList{"<body><!-- <p> -->", "<script>if (a<b) x='<i>';</script>"}
        << QStringLiteral("<body data-kivo-line=\"0\"><!-- <p> -->\n<script>if (a<b) x='<i>';</script>");
    QTest::newRow("a tag spanning lines is marked on its first line")
        << QStringList{"<body><p", " class=a>x"}
        << QStringLiteral("<body data-kivo-line=\"0\"><p data-kivo-line=\"0\"\n class=a>x");
}

void TestPreviewLineMap::marksGoAfterTheTagName()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, marked);
    const PreviewLineMap map = mapPreviewLines(htmlLineSource(lines));
    QCOMPARE(markPreviewLines(lines, map.marks), marked);
}

void TestPreviewLineMap::markedPageKeepsTheTextOtherwise()
{
    const QStringList lines{"<body>", "", "<p>é &amp; ü</p>", "last"};
    const PreviewLineMap map = mapPreviewLines(htmlLineSource(lines));
    QString marked = markPreviewLines(lines, map.marks);
    // The pattern takes the blank before the attribute too, because each mark brings its own. This
    // restores the text because the source lines hold no such attribute themselves.
    marked.remove(QRegularExpression(QStringLiteral(" data-kivo-line=\"\\d+\"")));
    QCOMPARE(marked, lines.join(QLatin1Char('\n')));
    QCOMPARE(markPreviewLines(lines, {}), lines.join(QLatin1Char('\n')));
}

void TestPreviewLineMap::lineOutOfRangeMapsToNone()
{
    // Two lines make 0 and 1 the valid indexes, so 2 is one past the end and -1 one before the
    // start. elementLineOf answers -1 for both, where indexing the list elementLine directly would
    // be out of range.
    const PreviewLineMap map = mapPreviewLines(htmlLineSource({"<body>", "<p>x"}));
    QCOMPARE(map.elementLineOf(1), 1);
    QCOMPARE(map.elementLineOf(2), -1);
    QCOMPARE(map.elementLineOf(-1), -1);
}

QTEST_GUILESS_MAIN(TestPreviewLineMap)
#include "tst_previewlinemap.moc"
