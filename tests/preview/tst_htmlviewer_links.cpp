/*
 * Checks, row by row, how a link becomes something the viewer can act on: a URL is turned into a
 * target, a target is expanded to a full file name, the anchor is split off, and the extension
 * decides the kind. Each _data function fills the table for the test of the same name, which Qt
 * Test runs once per row. The expansion rows fall into Windows-style and POSIX names, which follow
 * different rules for case and slashes.
 */
#include "LinkTargets.h"

#include <QTest>

using namespace kivo;

// Lets a LinkKind travel through the test table, which stores its cells as QVariant. The macro has
// to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(kivo::LinkKind)

// The link rules of the viewer, as pure functions.
class TestHtmlViewerLinks : public QObject {
    Q_OBJECT

private slots:
    void expandLinkTarget_data();
    void expandLinkTarget();
    void linkTargetFromUrl_data();
    void linkTargetFromUrl();
    void splitAnchor_data();
    void splitAnchor();
    void linkKindOf_data();
    void linkKindOf();
};

void TestHtmlViewerLinks::expandLinkTarget_data()
{
    QTest::addColumn<QString>("target");
    // An empty documentFile stands for text shown without a file; relative POSIX names then start
    // from textFolder instead.
    QTest::addColumn<QString>("documentFile");
    QTest::addColumn<QString>("textFolder");
    QTest::addColumn<QString>("expanded");

    // Windows-style names keep the old rules exactly.
    QTest::newRow("file URL with drive bar, text shown")
        << "file:///c|/pics/bg.gif" << "" << "/home/u" << "c:\\pics\\bg.gif";
    // The outer blanks and the tab go, the bar after the drive letter becomes a colon, slashes
    // become backslashes, and the whole name is lower-cased.
    QTest::newRow("blanks trimmed, URL lower-cased")
        << "  FILE:///C|/Web/A.HTM \t" << "" << "" << "c:\\web\\a.htm";
    QTest::newRow("two slashes after file:")
        << "file://c|/web/a.htm" << "" << "" << "c:\\web\\a.htm";
    QTest::newRow("relative path in a Windows document")
        << "Sub/B.htm" << "c:\\web\\a.htm" << "" << "c:\\web\\sub\\b.htm";
    // Unlike Sub/B.htm above, this name has no forward slash to convert, and its case survives.
    QTest::newRow("bare name in a Windows document keeps its case")
        << "B.HTM" << "c:\\web\\a.htm" << "" << "c:\\web\\B.HTM";
    QTest::newRow("backslash path with drive stays")
        << "d:\\Docs\\X.htm" << "c:\\web\\a.htm" << "" << "d:\\Docs\\X.htm";
    // The backslash marks the name as Windows-style, so the POSIX text folder is not joined to it.
    QTest::newRow("backslash path without a document gets nothing in front")
        << "images\\bg.gif" << "" << "/home/u" << "images\\bg.gif";
    // Expansion does not look for a remote scheme: the address is joined to the document's folder
    // like any relative name, and its slashes are turned too.
    QTest::newRow("remote address in a Windows document is taken for a file")
        << "http://example.com/a.htm" << "c:\\web\\a.htm" << ""
        << "c:\\web\\http:\\\\example.com\\a.htm";

    // POSIX names keep their case and get absolute.
    QTest::newRow("file URL of an absolute path")
        << "file:///home/u/Web/B.htm" << "/home/u/web/a.htm" << "" << "/home/u/Web/B.htm";
    QTest::newRow("absolute path stays")
        << "/home/u/Pics/X.png" << "/home/u/web/a.htm" << "" << "/home/u/Pics/X.png";
    QTest::newRow("relative path gets the document's folder")
        << "Sub/B.htm" << "/home/u/web/a.htm" << "" << "/home/u/web/Sub/B.htm";
    // Expansion leaves the anchor in place; splitAnchor takes it off afterwards.
    QTest::newRow("anchor stays on the name")
        << "b.htm#Part" << "/home/u/web/a.htm" << "" << "/home/u/web/b.htm#Part";
    QTest::newRow("relative path in text gets the text folder")
        << "images/bg.gif" << "" << "/home/u/web" << "/home/u/web/images/bg.gif";
    // The folder's own slash must not be doubled when the name is joined to it.
    QTest::newRow("text folder with a trailing slash")
        << " b.htm " << "" << "/home/u/web/" << "/home/u/web/b.htm";
    // A bar alone does not make a name Windows-style, otherwise this one would come out
    // lower-cased with backslashes.
    QTest::newRow("POSIX path holding a bar keeps its case and slashes")
        << "Sub/Notes|v2.txt" << "/home/u/web/a.htm" << "" << "/home/u/web/Sub/Notes|v2.txt";
    QTest::newRow("file URL of a POSIX path holding a bar")
        << "file:///home/u/A|B.txt" << "/home/u/web/a.htm" << "" << "/home/u/A|B.txt";
    // Here the bar is in the document's name, which must not switch the target to the Windows
    // rules either.
    QTest::newRow("POSIX document whose name holds a bar")
        << "Sub/B.txt" << "/home/u/x|y.htm" << "" << "/home/u/Sub/B.txt";
    QTest::newRow("remote address in a POSIX document is taken for a file")
        << "http://example.com/a.htm" << "/home/u/web/a.htm" << ""
        << "/home/u/web/http://example.com/a.htm";
}

void TestHtmlViewerLinks::expandLinkTarget()
{
    QFETCH(QString, target);
    QFETCH(QString, documentFile);
    QFETCH(QString, textFolder);
    QFETCH(QString, expanded);
    QCOMPARE(ExpandLinkTarget(target, documentFile, textFolder), expanded);
}

void TestHtmlViewerLinks::linkTargetFromUrl_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QUrl>("documentUrl");
    QTest::addColumn<QString>("target");

    // Text without a file has a folder as its document URL, so the trailing slash matters: the
    // first row's URL equals it once "#end" is left out.
    const QUrl textFolder = QUrl::fromLocalFile("/home/u/web/");
    const QUrl page = QUrl::fromLocalFile("/home/u/web/a.htm");
    QTest::newRow("anchor in the text shown")
        << QUrl("file:///home/u/web/#end") << textFolder << "#end";
    // Same file as the page shown, so only the anchor remains; for b.htm below, the full path is
    // kept in front of it.
    QTest::newRow("anchor in the file shown")
        << QUrl("file:///home/u/web/a.htm#end") << page << "#end";
    QTest::newRow("anchor in another file")
        << QUrl("file:///home/u/web/b.htm#end") << page << "/home/u/web/b.htm#end";
    QTest::newRow("file name decoded")
        << QUrl("file:///home/u/web/my%20page.htm") << page << "/home/u/web/my page.htm";
    QTest::newRow("remote address as written")
        << QUrl("http://example.com/a.htm") << page << "http://example.com/a.htm";
    QTest::newRow("mail address as written")
        << QUrl("mailto:someone@example.com") << page << "mailto:someone@example.com";
    QTest::newRow("no link") << QUrl() << page << "";
}

void TestHtmlViewerLinks::linkTargetFromUrl()
{
    QFETCH(QUrl, url);
    QFETCH(QUrl, documentUrl);
    QFETCH(QString, target);
    // Qualified because the test method has the same name and would be found first inside the
    // class; splitAnchor and linkKindOf below need this too.
    QCOMPARE(kivo::linkTargetFromUrl(url, documentUrl), target);
}

void TestHtmlViewerLinks::splitAnchor_data()
{
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("anchor");

    QTest::newRow("POSIX name with anchor") << "/w/b.htm#sec" << "/w/b.htm" << "sec";
    QTest::newRow("no anchor") << "/w/b.htm" << "/w/b.htm" << "";
    // Only a hash after the last slash starts an anchor, so the one in the folder "a#b" stays part
    // of the path.
    QTest::newRow("hash in a folder name is no anchor") << "/w/a#b/c.htm" << "/w/a#b/c.htm" << "";
    QTest::newRow("Windows name with anchor") << "c:\\web\\b.htm#x" << "c:\\web\\b.htm" << "x";
    // The trailing hash is still removed from the file name, which makes the result equal to that
    // of a name with no anchor.
    QTest::newRow("empty anchor") << "/w/b.htm#" << "/w/b.htm" << "";
}

void TestHtmlViewerLinks::splitAnchor()
{
    QFETCH(QString, expanded);
    QFETCH(QString, file);
    QFETCH(QString, anchor);
    const FileLink link = kivo::splitAnchor(expanded);
    QCOMPARE(link.file, file);
    QCOMPARE(link.anchor, anchor);
}

void TestHtmlViewerLinks::linkKindOf_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<LinkKind>("kind");

    QTest::newRow(".htm") << "/w/b.htm" << LinkKind::Page;
    QTest::newRow(".HTML in capitals") << "c:\\web\\B.HTML" << LinkKind::Page;
    QTest::newRow(".Png") << "/w/pic.Png" << LinkKind::Picture;
    QTest::newRow(".jpeg") << "/w/pic.jpeg" << LinkKind::Picture;
    QTest::newRow(".bmp") << "/w/pic.bmp" << LinkKind::Picture;
    QTest::newRow(".txt is not followed") << "/w/notes.txt" << LinkKind::Other;
    // The extension is read from the last part of the path; "index" has none, whatever its folder
    // is called.
    QTest::newRow(".htm folder, no extension") << "/w/site.htm/index" << LinkKind::Other;
    QTest::newRow("remote address") << "http://example.com/" << LinkKind::Other;
    // The extension must match as a whole; beginning with .htm is not enough.
    QTest::newRow(".htmx") << "/w/b.htmx" << LinkKind::Other;
}

void TestHtmlViewerLinks::linkKindOf()
{
    QFETCH(QString, file);
    QFETCH(LinkKind, kind);
    QCOMPARE(kivo::linkKindOf(file), kind);
}

// These rules need no window, so the test runs on a plain QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestHtmlViewerLinks)
#include "tst_htmlviewer_links.moc"
