/*
 * Checks how a picture's file name is turned into a reference relative to the document that will
 * hold it. The data slots fill the same three columns through addColumns(), and the test slots
 * hand each row to check(), which makes the one call and comparison. The tables separate Windows
 * names, which are compared without regard to case and come out lower-cased, from POSIX names,
 * which keep their case, and from names without a folder. longNames() stands apart, because its
 * names are built at run time.
 */
#include "MarkupPath.h"

#include <QTest>

using namespace kivo;

class TestMarkupPath : public QObject {
    Q_OBJECT

private slots:
    void windowsNames_data();
    void windowsNames();
    void posixNames_data();
    void posixNames();
    void namesWithoutFolder_data();
    void namesWithoutFolder();
    void longNames();

private:
    // These two are kept out of the slots section, since Qt Test would otherwise run them as tests
    // of their own.
    void addColumns();
    void check();
};

void TestMarkupPath::addColumns()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
}

// A failed comparison returns from this helper, not from the slot that called it. That is enough
// as long as the slots do nothing after the call.
void TestMarkupPath::check()
{
    QFETCH(QString, document);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    // The function takes the file first and the document second, the reverse of the column order.
    QCOMPARE(MakeRelativePath(file, document), expected);
}

void TestMarkupPath::windowsNames_data()
{
    addColumns();
    // The common part is `c:\web\`. One document folder, `docs`, is left over and gives one `../`,
    // followed by the rest of the file name with forward slashes.
    QTest::newRow("sibling folder")
        << "c:\\web\\docs\\a.htm" << "c:\\web\\images\\b.gif" << "../images/b.gif";
    QTest::newRow("two folders up")
        << "c:\\web\\sub\\deep\\a.htm" << "c:\\web\\b.gif" << "../../b.gif";
    QTest::newRow("folder sharing a name prefix is not inside")
        << "c:\\web\\a.htm" << "c:\\web2\\b.gif" << "../web2/b.gif";
    QTest::newRow("document at the drive root, file in a sub folder")
        << "c:\\a.htm" << "c:\\images\\b.gif" << "images/b.gif";
    QTest::newRow("other drive gives the file form, lower-cased")
        << "c:\\web\\a.htm" << "D:\\Pics\\B.GIF" << "file:///d|/pics/b.gif";
    QTest::newRow("unsaved document gives the file form")
        << "" << "c:\\pics\\b.gif" << "file:///c|/pics/b.gif";
    QTest::newRow("same folder gives the bare lower-cased name")
        << "c:\\web\\index.htm" << "c:\\web\\Logo.GIF" << "logo.gif";
    QTest::newRow("sub folder of the document folder")
        << "c:\\web\\index.htm" << "c:\\web\\images\\logo.gif" << "images/logo.gif";
    QTest::newRow("case is ignored in the comparison")
        << "c:\\web\\x.htm" << "C:\\WEB\\a.gif" << "a.gif";
    // The names agree up to `c:\web\doc`, but a match has to end at a separator. So the common
    // part falls back to `c:\web\`, and `docs` costs one step up.
    QTest::newRow("common stretch ends inside a folder name")
        << "c:\\web\\docs\\a.htm" << "c:\\web\\doc\\b.gif" << "../doc/b.gif";
    // `\web\` does occur in the file name, at offset 2. Only a match at offset 0 may count as a
    // common folder.
    QTest::newRow("document folder found inside the file folder is not a prefix")
        << "\\web\\a.htm" << "c:\\web\\b.gif" << "file:///c|/web/b.gif";
    QTest::newRow("drive-less name in the other branch gets file:/// and no bar")
        << "c:\\web\\a.htm" << "\\pics\\b.gif" << "file:////pics/b.gif";
    QTest::newRow("POSIX document, Windows file")
        << "/home/u/web/a.htm" << "c:\\pics\\b.gif" << "file:///c|/pics/b.gif";
}

void TestMarkupPath::windowsNames()
{
    check();
}

void TestMarkupPath::posixNames_data()
{
    addColumns();
    QTest::newRow("same folder keeps the case")
        << "/home/u/web/index.htm" << "/home/u/web/Logo.GIF" << "Logo.GIF";
    QTest::newRow("sub folder") << "/home/u/web/index.htm" << "/home/u/web/Images/b.gif"
                                << "Images/b.gif";
    QTest::newRow("parent folder two up")
        << "/home/u/web/sub/deep/a.htm" << "/home/u/web/b.gif" << "../../b.gif";
    QTest::newRow("sibling folder")
        << "/home/u/web/docs/a.htm" << "/home/u/web/images/b.gif" << "../images/b.gif";
    QTest::newRow("folder sharing a name prefix is not inside")
        << "/home/u/web/a.htm" << "/home/u/web2/b.gif" << "../web2/b.gif";
    // The leading slash alone counts as common ground, so the folders home, u and web each cost
    // one `../`.
    QTest::newRow("only the root in common climbs to it")
        << "/home/u/web/a.htm" << "/media/usb/b.gif" << "../../../media/usb/b.gif";
    QTest::newRow("document at the root") << "/a.htm" << "/images/b.gif" << "images/b.gif";
    QTest::newRow("unsaved document gives file:// and the path")
        << "" << "/home/u/pics/b.gif" << "file:///home/u/pics/b.gif";
    QTest::newRow("case differs, so the folders differ")
        << "/home/u/Web/a.htm" << "/home/u/web/b.gif" << "../web/b.gif";
    // For a POSIX name the colon marks no drive and the backslash separates nothing, so both come
    // through unchanged.
    QTest::newRow("colon and backslash are ordinary name characters")
        << "/home/u/web/a.htm" << "/home/u/web/a:b\\c.gif" << "a:b\\c.gif";
    QTest::newRow("Windows document, POSIX file")
        << "c:\\web\\a.htm" << "/home/u/b.gif" << "file:///home/u/b.gif";
    QTest::newRow("relative name outside the document folder stays as it is")
        << "/home/u/web/a.htm" << "images/b.gif" << "images/b.gif";
}

void TestMarkupPath::posixNames()
{
    check();
}

void TestMarkupPath::namesWithoutFolder_data()
{
    addColumns();
    QTest::newRow("empty name") << "c:\\web\\a.htm" << "" << "";
    // Without a folder the name is returned as it came. Even beside a Windows document it is not
    // lower-cased, unlike `c:\web\Logo.GIF` in the Windows table.
    QTest::newRow("bare name keeps its case") << "c:\\web\\a.htm" << "Logo.GIF" << "Logo.GIF";
    QTest::newRow("bare name, unsaved document") << "" << "Logo.GIF" << "Logo.GIF";
    QTest::newRow("bare name, POSIX document") << "/home/u/a.htm" << "Logo.GIF" << "Logo.GIF";
}

void TestMarkupPath::namesWithoutFolder()
{
    check();
}

void TestMarkupPath::longNames()
{
    const QString deep = QString(QStringLiteral("folder\\")).repeated(60);
    const QString document = QStringLiteral("c:\\web\\") + deep + QStringLiteral("a.htm");
    const QString file = QStringLiteral("c:\\web\\") + deep + QStringLiteral("Img\\B.gif");
    // Makes sure the name really is long: 7 characters of start, 60 times 7 for the folders and 9
    // for the end make 436.
    QVERIFY(file.size() > 255);
    QCOMPARE(MakeRelativePath(file, document), QStringLiteral("img/b.gif"));

    const QString posixDeep = QString(QStringLiteral("folder/")).repeated(60);
    // Here the depth is on the document's side, so the result itself grows long: 60 steps up, 180
    // characters, before the file name.
    QCOMPARE(MakeRelativePath(QStringLiteral("/srv/") + QStringLiteral("b.gif"),
                              QStringLiteral("/srv/") + posixDeep + QStringLiteral("a.htm")),
             QStringLiteral("../").repeated(60) + QStringLiteral("b.gif"));
}

QTEST_GUILESS_MAIN(TestMarkupPath)
#include "tst_markuppath.moc"
