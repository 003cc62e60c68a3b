/*
 * Checks the three sources of page findings one by one, Tidy's messages, missing linked files and
 * wrong picture sizes, and then checkPage, which merges them. Most tests wrap a short body in
 * completePage, so positions can be worked out from BodyLine, and look links up in the temporary
 * folder `web`. initTestCase fills that folder once, and the tests only read from it.
 */
#include "LinkFindings.h"
#include "PageCheck.h"
#include "PictureFindings.h"
#include "TidyFindings.h"

#include "PictureFixtures.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kivo;
using Kind = PageFinding::Kind;

namespace {

// A complete, valid page around `body`, about which Tidy has nothing to say.
QString completePage(const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>A page</title>\n</head>\n<body>\n")
        + body + QStringLiteral("\n</body>\n</html>\n");
}
// The line of `body`'s first line within completePage.
constexpr int BodyLine = 8;

// Used only for the failure text, so that a failing run names the unexpected findings.
QString describe(const PageFindings &findings)
{
    QStringList lines;
    for (const PageFinding &f : findings)
        lines.append(QStringLiteral("%1:%2 %3 %4").arg(f.line).arg(f.column)
                         .arg(pageFindingKindName(f.kind), f.message));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestPageFindings : public QObject {
    Q_OBJECT

    QTemporaryDir web;

private slots:
    // Runs once before all tests. The picture sizes made here, 120 x 60, 40 x 30 and 24 x 16, are
    // repeated in the messages that pictureSizes_data expects.
    void initTestCase()
    {
        QVERIFY(web.isValid());
        QDir(web.path()).mkpath(QStringLiteral("images"));
        test::writeBytes(web.filePath(QStringLiteral("renamed.htm")), "<p>moved here</p>");
        test::writeBytes(web.filePath(QStringLiteral("images/logo.gif")), test::gifFile(120, 60));
        test::writeBytes(web.filePath(QStringLiteral("images/photo.png")), test::pictureFile(40, 30, "png"));
        test::writeBytes(web.filePath(QStringLiteral("images/grey.jpg")),
                         test::pictureFile(24, 16, "jpg", test::JpegKind::Grayscale));
#ifdef Q_OS_UNIX
        // Opening a named pipe for reading waits for a writer that never comes.
        QVERIFY(mkfifo(QFile::encodeName(web.filePath(QStringLiteral("images/pipe.png"))).constData(), 0600) == 0);
#endif
    }

    void cleanPageHasNoFindings()
    {
        // Each source gets something to look at and has to keep silent: an existing file, web,
        // fragment and mail links that are no files, and a picture with its true size.
        const QString page = completePage(QStringLiteral(
            "<p><a href=\"renamed.htm\">next</a> <a href=\"http://example.com/\">out</a>\n"
            "<a href=\"#top\">top</a> <a href=\"mailto:me@example.com\">mail</a>\n"
            "<img src=\"images/logo.gif\" width=\"120\" height=\"60\" alt=\"Logo\"></p>"));
        const PageFindings findings = checkPage(page, web.path());
        QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
    }

    void tidyReportsMissingEndTag()
    {
        const QString page = completePage(QStringLiteral("<p>Some <b>bold text</p>"));
        const PageFindings findings = tidyFindings(page);
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().kind, Kind::Warning);
        QCOMPARE(findings.first().line, BodyLine);
        // Columns count from 1: the paragraph tag takes 1 to 3, the word and its space 4 to 8, so
        // the bold tag starts at 9.
        QCOMPARE(findings.first().column, 9);   // the <b> that is never closed
        QCOMPARE(findings.first().message, QStringLiteral("missing </b> before </p>"));
    }

    void tidyReportsErrorsAndWarningsInItsWords_data()
    {
        QTest::addColumn<QString>("body");
        // The kind travels as an int, so the enum does not have to be declared to Qt as a column
        // type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("column");

        QTest::newRow("unknown element is an error")
            << "<p>x <blink2>y</blink2></p>" << int(Kind::Error) << "<blink2> is not recognized!" << 6;
        // The tab takes column 1, the paragraph tag 2 to 4, the x and the space 5 and 6, which
        // puts the bold tag at 7. With the tab expanded to a tab stop the number would be larger.
        QTest::newRow("a tab counts one column")
            << "\t<p>x <b>y</p>" << int(Kind::Warning) << "missing </b> before </p>" << 7;
        QTest::newRow("picture without ALT")
            << "<p><img src=\"images/logo.gif\"></p>" << int(Kind::Warning)
            << "<img> lacks \"alt\" attribute" << 4;
    }
    void tidyReportsErrorsAndWarningsInItsWords()
    {
        QFETCH(QString, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, column);
        const PageFindings findings = tidyFindings(completePage(body));
        // Only the first finding is compared, since Tidy may add others after it; the check for an
        // empty list has to come before first().
        QVERIFY2(!findings.isEmpty(), "no findings");
        QCOMPARE(int(findings.first().kind), kind);
        QCOMPARE(findings.first().message, message);
        QCOMPARE(findings.first().line, BodyLine);
        QCOMPARE(findings.first().column, column);
    }

    void tidyCountsLinesAsTheTextControlDoes()
    {
        // A lone CR is no line break in the text control; Tidy must not count one either.
        const QString page = completePage(QStringLiteral("<p>a\rb</p>\n<p>x <b>y</p>"));
        const PageFindings findings = tidyFindings(page);
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().line, BodyLine + 1);
    }

    void missingFiles_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");   // "line:column message"

        QTest::newRow("link to a renamed file")
            << "<p><a href=\"old-name.htm\">next</a></p>"
            << QStringList{QStringLiteral("8:4 HREF \"old-name.htm\" of <A>: no such file")};
        // The script tag follows the picture directly: the picture tag starts at column 3 and is
        // 31 characters long, so the script starts at 34. The unquoted SRC value is found too and
        // appears in quotes in the message.
        QTest::newRow("picture, background and script")
            << "<body background=\"images/bg.gif\">\n  <img src=images/gone.gif alt=x>"
               "<script src=\"js/app.js\"></script>"
            << QStringList{QStringLiteral("8:1 BACKGROUND \"images/bg.gif\" of <BODY>: no such file"),
                           QStringLiteral("9:3 SRC \"images/gone.gif\" of <IMG>: no such file"),
                           QStringLiteral("9:34 SRC \"js/app.js\" of <SCRIPT>: no such file")};
        // The message names the attribute in capitals however the page spells it; replace() turns
        // the expected text into that form.
        QTest::newRow("attribute names in any letter case")
            << "<A Href=\"nothere.htm\">x</A>"
            << QStringList{QStringLiteral("8:1 Href \"nothere.htm\" of <A>: no such file")
                               .replace(QStringLiteral("Href"), QStringLiteral("HREF"))};
        // The fragment is left out when the file is looked up, so renamed.htm#part counts as
        // present, and a link to an existing folder is accepted.
        QTest::newRow("existing files, folders, URLs and fragments")
            << "<a href=\"renamed.htm#part\">a</a><a href=\"images/\">b</a><a href=\"https://x.org/\">c</a>"
               "<a href=\"#top\">d</a><img src=\"images/logo.gif\" alt=x>"
            << QStringList{};
        QTest::newRow("a link inside a comment is not checked")
            << "<!-- <a href=\"old.htm\">x</a> -->" << QStringList{};
    }
    void missingFiles()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const PageFinding &f : missingFileFindings(completePage(body), web.path())) {
            QCOMPARE(f.kind, Kind::MissingFile);
            found.append(QStringLiteral("%1:%2 %3").arg(f.line).arg(f.column).arg(f.message));
        }
        // The order is compared too, so findings have to come in the order of the page.
        QCOMPARE(found, expected);
    }

    void unsavedPageChecksOnlyAbsoluteLinks()
    {
        const QString missing = web.filePath(QStringLiteral("nowhere.htm"));
        const QString page = completePage(QStringLiteral("<a href=\"nowhere.htm\">a</a><a href=\"%1\">b</a>").arg(missing));
        // An empty folder means that the page has no place on disk yet. A relative link then has
        // nothing to be resolved against and is passed over, while the absolute path can still be
        // looked up.
        const PageFindings findings = missingFileFindings(page, QString());
        QCOMPARE(findings.size(), 1);
        QVERIFY(findings.first().message.contains(missing));
    }

    void pictureSizes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");

        // The height of 60 is right and only the width differs from 120, but the message repeats
        // both attributes as given.
        QTest::newRow("GIF with a wrong width")
            << "<img src=\"images/logo.gif\" width=\"100\" height=\"60\" alt=x>"
            << QStringList{QStringLiteral("8:1 WIDTH=100 HEIGHT=60, but \"images/logo.gif\" is 120 x 60")};
        // An attribute that is absent is neither compared nor mentioned: only HEIGHT appears, 50
        // against 60.
        QTest::newRow("GIF with a wrong height only given")
            << "<p>\n  <IMG SRC=images/logo.gif HEIGHT=50 ALT=x>"
            << QStringList{QStringLiteral("9:3 HEIGHT=50, but \"images/logo.gif\" is 120 x 60")};
        QTest::newRow("PNG measured by QImageReader")
            << "<img src=\"images/photo.png\" width=\"40\" height=\"40\" alt=x>"
            << QStringList{QStringLiteral("8:1 WIDTH=40 HEIGHT=40, but \"images/photo.png\" is 40 x 30")};
        QTest::newRow("grayscale JPEG measured by QImageReader")
            << "<img src=\"images/grey.jpg\" width=\"24\" height=\"24\" alt=x>"
            << QStringList{QStringLiteral("8:1 WIDTH=24 HEIGHT=24, but \"images/grey.jpg\" is 24 x 16")};
        // The second picture gives a width only, and since 40 matches, the missing height is no
        // finding.
        QTest::newRow("right sizes")
            << "<img src=\"images/logo.gif\" width=\"120\" height=\"60\" alt=x>"
               "<img src=\"images/photo.png\" width=40 alt=y>"
            << QStringList{};
        // A percentage depends on the window and not on the file, so there is no pixel size to
        // compare it with.
        QTest::newRow("percentages and no sizes are not compared")
            << "<img src=\"images/logo.gif\" width=\"50%\" alt=x><img src=\"images/photo.png\" alt=y>"
            << QStringList{};
        // missingFileFindings already reports this file, so a second finding for the same picture
        // would only repeat it.
        QTest::newRow("missing picture is left to the link check")
            << "<img src=\"images/gone.gif\" width=\"10\" height=\"10\" alt=x>" << QStringList{};
        // If the pipe were opened, the test would hang instead of failing. Outside Unix no pipe is
        // made, and the row is then one more missing picture.
        QTest::newRow("a pipe named like a picture is not read")
            << "<img src=\"images/pipe.png\" width=\"10\" height=\"10\" alt=x>" << QStringList{};
    }
    void pictureSizes()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        QStringList found;
        for (const PageFinding &f : pictureSizeFindings(completePage(body), web.path())) {
            QCOMPARE(f.kind, Kind::PictureSize);
            found.append(QStringLiteral("%1:%2 %3").arg(f.line).arg(f.column).arg(f.message));
        }
        QCOMPARE(found, expected);
    }

    void checkPageListsEveryKindInLineOrder()
    {
        const QString page = completePage(QStringLiteral(
            "<p><img src=\"images/logo.gif\" width=\"12\" height=\"60\" alt=\"Logo\"></p>\n"
            "<p><a href=\"old-name.htm\">next</a></p>\n"
            "<p>Some <b>bold</p>"));
        const PageFindings findings = checkPage(page, web.path());
        QStringList kinds;
        QList<int> lines;
        for (const PageFinding &f : findings) {
            kinds.append(pageFindingKindName(f.kind));
            lines.append(f.line);
        }
        QCOMPARE(kinds, (QStringList{"Picture size", "Missing file", "Warning"}));
        QCOMPARE(lines, (QList<int>{BodyLine, BodyLine + 1, BodyLine + 2}));
    }
};

// No widget is created, so the main function without a GUI application is enough, and the test
// needs no display.
QTEST_GUILESS_MAIN(TestPageFindings)
#include "tst_pagefindings.moc"
