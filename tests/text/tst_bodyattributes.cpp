/*
 * Checks the text functions that turn a colour or picture into a BODY attribute and put it into an
 * existing tag. The main path goes from the selected text through bodyTagFromSelection, which
 * joins it into one line, to ReplaceTagAttribute, which swaps or adds one attribute. The palette,
 * the preview text and the folder of a document are tested apart from that path. The tests compare
 * plain strings and share no state, so they can run in any order.
 */
#include "BodyAttributes.h"
#include "DocumentFolder.h"
#include "TagAttributes.h"

#include <QTest>

using namespace kivo;

// Qt Test can store a custom type in a data column only if it is a known metatype. The macro must
// stand at global scope, hence the qualified name.
Q_DECLARE_METATYPE(kivo::BodyColour)

// The pieces the body code generator writes into a BODY tag, and the tag
// rewriting they make together with ReplaceTagAttribute.
class TestBodyAttributes : public QObject {
    Q_OBJECT

private slots:
    void attributeTexts_data();
    void attributeTexts();
    void paletteIsTheSixteenStandardColours();
    void previewSampleIsTheFixedText();
    void tagFromSelection_data();
    void tagFromSelection();
    void rewriting_data();
    void rewriting();
    void documentFolder_data();
    void documentFolder();
};

// The colour goes in as bare hex digits, and the function adds the "#" and the quotes. The blanks
// on both sides belong to the result: they keep the attribute apart from its neighbours wherever
// it is put.
void TestBodyAttributes::attributeTexts_data()
{
    QTest::addColumn<BodyColour>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("text colour") << BodyColour::Text << "TEXT" << " TEXT=\"#00FF00\" ";
    QTest::newRow("background colour") << BodyColour::Background << "BGCOLOR" << " BGCOLOR=\"#00FF00\" ";
    QTest::newRow("link colour") << BodyColour::Link << "LINK" << " LINK=\"#00FF00\" ";
}

void TestBodyAttributes::attributeTexts()
{
    QFETCH(BodyColour, which);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(bodyColourAttributeName(which), name);
    QCOMPARE(bodyColourAttributeText(which, QStringLiteral("00FF00")), text);
}

void TestBodyAttributes::paletteIsTheSixteenStandardColours()
{
    // The comparison covers the order as well as the values. The entries carry no "#", which is
    // the form bodyColourAttributeText takes.
    QCOMPARE(bodyPaletteColourTexts(),
             (QStringList{"000000", "800000", "008000", "808000", "000080", "800080", "008080",
                          "C0C0C0", "808080", "FF0000", "00FF00", "FFFF00", "0000FF", "FF00FF",
                          "00FFFF", "FFFFFF"}));
    QCOMPARE(backgroundAttributeText(QStringLiteral("images/bg.gif")),
             QStringLiteral(" BACKGROUND=\"images/bg.gif\" "));
}

void TestBodyAttributes::previewSampleIsTheFixedText()
{
    // The exact length together with the start, one middle piece and the end reveals most edits
    // without repeating the whole text here.
    QCOMPARE(bodyPreviewSample().size(), 171);
    QVERIFY(bodyPreviewSample().startsWith(QLatin1String("<center><h1>Heading</h1></center>")));
    QVERIFY(bodyPreviewSample().contains(QLatin1String("<a href=NoWhere>HotSpot Item</a>")));
    QVERIFY(bodyPreviewSample().endsWith(QLatin1String("<code>Code Text</code></ul><hr>")));
}

// A line break is dropped if there is a blank or tab on either side of it, or if the closing
// bracket follows. Only where it is the sole separator does it turn into one blank.
void TestBodyAttributes::tagFromSelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("tag");
    QTest::newRow("one line stays as it is")
        << "<BODY TEXT=\"#000000\">" << "<BODY TEXT=\"#000000\">";
    QTest::newRow("blank before the line break: break dropped")
        << "<BODY TEXT=\"#000000\" \r\nBGCOLOR=\"#FFFFFF\">"
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\">";
    // Only the break goes. The two blanks behind it stay, so runs of blanks are not shortened.
    QTest::newRow("blank after the line break: break dropped")
        << "<BODY TEXT=\"#000000\"\r\n  BGCOLOR=\"#FFFFFF\">"
        << "<BODY TEXT=\"#000000\"  BGCOLOR=\"#FFFFFF\">";
    QTest::newRow("line break the only separator becomes a blank")
        << "<BODY\r\nBGCOLOR=\"#FFFFFF\">" << "<BODY BGCOLOR=\"#FFFFFF\">";
    QTest::newRow("several line breaks give one blank")
        << "<BODY\r\n\r\nLINK=\"#0000FF\">" << "<BODY LINK=\"#0000FF\">";
    QTest::newRow("lone LF between attributes")
        << "<BODY TEXT=\"#000000\"\nLINK=\"#0000FF\">" << "<BODY TEXT=\"#000000\" LINK=\"#0000FF\">";
    QTest::newRow("line break before the closing bracket")
        << "<BODY\r\n>" << "<BODY>";
    QTest::newRow("tab before the line break") << "<BODY\t\r\nTEXT=x>" << "<BODY\tTEXT=x>";
}

void TestBodyAttributes::tagFromSelection()
{
    QFETCH(QString, selected);
    QFETCH(QString, tag);
    QCOMPARE(bodyTagFromSelection(selected), tag);
}

// The tag after one change in the generator: a colour or the background.
void TestBodyAttributes::rewriting_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("tag");

    // A new attribute goes before the closing bracket with both of its blanks, which is why one
    // blank remains in front of ">".
    QTest::newRow("no BODY tag: the text colour is added")
        << "<BODY>" << "TEXT" << bodyColourAttributeText(BodyColour::Text, "FF0000")
        << "<BODY TEXT=\"#FF0000\" >";
    // In the middle of the tag the attribute's own blanks merge with those already there, so
    // single blanks remain on both sides.
    QTest::newRow("three colours set: only BGCOLOR changes, in place")
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\">" << "BGCOLOR"
        << bodyColourAttributeText(BodyColour::Background, "808080")
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#808080\" LINK=\"#0000FF\">";
    QTest::newRow("two lines with a blank before the break: one line")
        << "<BODY TEXT=\"#000000\" \r\nBGCOLOR=\"#FFFFFF\">" << "TEXT"
        << bodyColourAttributeText(BodyColour::Text, "00FF00")
        << "<BODY TEXT=\"#00FF00\" BGCOLOR=\"#FFFFFF\">";
    // Joining the lines without a blank would give "<BODYBGCOLOR", and the tag name would be lost.
    // The replaced attribute is the last one, so its trailing blank stays before the bracket.
    QTest::newRow("line break the only separator: attributes stay apart")
        << "<BODY\r\nBGCOLOR=\"#FFFFFF\">" << "BGCOLOR"
        << bodyColourAttributeText(BodyColour::Background, "000000")
        << "<BODY BGCOLOR=\"#000000\" >";
    // The name is matched without regard to case. The new attribute is written in capitals, while
    // the rest of the tag keeps its spelling.
    QTest::newRow("lower-case background is replaced")
        << "<body background=\"old.gif\" text=\"#000000\">" << "BACKGROUND"
        << backgroundAttributeText("new.gif") << "<body BACKGROUND=\"new.gif\" text=\"#000000\">";
    QTest::newRow("picture name with blanks replaced whole")
        << "<BODY BACKGROUND=\"my old bg.gif\" TEXT=\"#000000\">" << "BACKGROUND"
        << backgroundAttributeText("new.gif") << "<BODY BACKGROUND=\"new.gif\" TEXT=\"#000000\">";
    // VLINK and ALINK both end in LINK. A plain text search would change one of them; here neither
    // counts as a match, and LINK is added at the end.
    QTest::newRow("LINK set beside VLINK and ALINK")
        << "<BODY VLINK=\"#800080\" ALINK=\"#FF0000\">" << "LINK"
        << bodyColourAttributeText(BodyColour::Link, "0000FF")
        << "<BODY VLINK=\"#800080\" ALINK=\"#FF0000\" LINK=\"#0000FF\" >";
}

void TestBodyAttributes::rewriting()
{
    QFETCH(QString, selected);
    QFETCH(QString, name);
    QFETCH(QString, attribute);
    QFETCH(QString, tag);
    QCOMPARE(ReplaceTagAttribute(bodyTagFromSelection(selected), name, attribute), tag);
}

// Backslash and slash paths are both handled whatever the platform. A root keeps its separator,
// because on Windows "c:" alone means the current folder of that drive, not its root. A name
// without any folder gives an empty result.
void TestBodyAttributes::documentFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::newRow("Windows document") << "c:\\web\\index.htm" << "c:\\web";
    QTest::newRow("Windows document at a drive root") << "c:\\index.htm" << "c:\\";
    QTest::newRow("POSIX document") << "/home/u/web/a.htm" << "/home/u/web";
    QTest::newRow("POSIX document at the root") << "/a.htm" << "/";
    QTest::newRow("unsaved document") << "" << "";
    QTest::newRow("bare name") << "a.htm" << "";
}

void TestBodyAttributes::documentFolder()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    // The qualifier is needed: inside this class the plain name finds the test function, which
    // takes no arguments.
    QCOMPARE(kivo::documentFolder(file), folder);
}

// Nothing here opens a window, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestBodyAttributes)
#include "tst_bodyattributes.moc"
