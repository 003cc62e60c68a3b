/*
 * Checks how pageStartTags picks the start tags out of a page, and the name, position and source
 * text it gives for each. Each row flattens the tags found into strings, so one comparison covers
 * their number, order and contents. Names come out in capitals, while the text stays exactly as
 * written.
 */
#include "PageTags.h"

#include <QTest>

using namespace kivo;

class TestPageTags : public QObject {
    Q_OBJECT

private slots:
    void startTags_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("expected");   // "NAME line:column text"

        QTest::newRow("tags on two lines")
            << QStringLiteral("<p>x\n  <img src=a.gif>")
            << QStringList{QStringLiteral("P 1:1 <p>"), QStringLiteral("IMG 2:3 <img src=a.gif>")};
        QTest::newRow("a tag that spans lines is found at its start")
            << QStringLiteral("<a\nhref=\"x.htm\">")
            << QStringList{QStringLiteral("A 1:1 <a\nhref=\"x.htm\">")};
        QTest::newRow("a > inside a quoted value does not end the tag")
            << QStringLiteral("<img alt=\"a > b\" src=c.gif>")
            << QStringList{QStringLiteral("IMG 1:1 <img alt=\"a > b\" src=c.gif>")};
        // The passed-over parts are 15, 24, 4 and 7 characters long, 50 together, so <br> starts
        // in column 51. They yield no tag but still count as columns.
        QTest::newRow("comments, declarations and end tags are passed over")
            << QStringLiteral("<!DOCTYPE html><!-- <img src=x.gif> --></p><?x y?><br>")
            << QStringList{QStringLiteral("BR 1:51 <br>")};
        // The <img> in the string is skipped up to </SCRIPT>, which ends the content in any letter
        // case. The start tags of both elements are still listed.
        QTest::newRow("script and style content is not markup")
            << QStringLiteral("<script src=s.js>var t = '<img src=x.gif>';</SCRIPT><style>a<b{}</style><hr>")
            << QStringList{QStringLiteral("SCRIPT 1:1 <script src=s.js>"), QStringLiteral("STYLE 1:53 <style>"),
                           QStringLiteral("HR 1:73 <hr>")};
        // The unfinished <img> is dropped, but the <b> found before it is kept.
        QTest::newRow("a tag without its > ends the list")
            << QStringLiteral("<b>x<img src=a.gif\n") << QStringList{QStringLiteral("B 1:1 <b>")};
        QTest::newRow("a lone < in the text is no tag")
            << QStringLiteral("1 < 2 <i>") << QStringList{QStringLiteral("I 1:7 <i>")};
    }
    void startTags()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const PageTag &tag : pageStartTags(page))
            found.append(QStringLiteral("%1 %2:%3 %4").arg(tag.name).arg(tag.line).arg(tag.column).arg(tag.text));
        QCOMPARE(found, expected);
    }
};

QTEST_GUILESS_MAIN(TestPageTags)
#include "tst_pagetags.moc"
