/*
 * Checks reading one attribute's value out of a tag and replacing one attribute inside a tag, both
 * on plain strings. The two sides follow different rules: reading compares names by case and wants
 * the equals sign directly behind the name, while replacing ignores case and accepts blanks around
 * the sign. Both must skip the tag's own name, longer names that end in the wanted one, and text
 * inside quoted values. The last test joins them by replacing an attribute several times, reading
 * it back and checking that its neighbours kept their values.
 */
#include "TagAttributes.h"

#include <QTest>

using namespace kivo;

class TestTagAttributes : public QObject {
    Q_OBJECT

private slots:
    void getTagAttribute_data();
    void getTagAttribute();
    void replaceTagAttribute_data();
    void replaceTagAttribute();
    void replacedAttributeReadsBack_data();
    void replacedAttributeReadsBack();
};

// Empty text is the answer for a missing attribute as well as for one with an empty value or none,
// so a caller cannot tell these apart by the result.
void TestTagAttributes::getTagAttribute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    QTest::newRow("quoted value before another attribute")
        << "BACKGROUND" << "<BODY BACKGROUND=\"images/bg.gif\" TEXT=\"#000000\">"
        << "images/bg.gif";
    QTest::newRow("quoted last attribute") << "TEXT"
                                           << "<BODY BACKGROUND=\"x.gif\" TEXT=\"#000000\">"
                                           << "#000000";
    QTest::newRow("unquoted last attribute") << "BGCOLOR" << "<BODY BGCOLOR=#FFFFFF>"
                                             << "#FFFFFF";
    QTest::newRow("double-quoted value with a blank is read whole")
        << "ALT" << "<IMG ALT=\"two words\" SRC=\"a.gif\">" << "two words";
    QTest::newRow("double-quoted picture name with blanks")
        << "BACKGROUND" << "<BODY BACKGROUND=\"my bg.gif\" TEXT=\"#000000\">" << "my bg.gif";
    // Both blanks inside the value must survive, so the value is taken as it stands and not cut
    // into words.
    QTest::newRow("single-quoted value with blanks, quotes dropped")
        << "BACKGROUND" << "<BODY BACKGROUND='my  bg.gif' TEXT='#000000'>" << "my  bg.gif";
    // Only the kind of quote that opened the value closes it. The other kind is ordinary text.
    QTest::newRow("double quote inside a single-quoted value stays")
        << "ALT" << "<IMG ALT='say \"hi\"'>" << "say \"hi\"";
    QTest::newRow("quoted last attribute with a blank")
        << "BACKGROUND" << "<BODY BACKGROUND=\"a b.gif\">" << "a b.gif";
    // With no closing quote the value takes in everything up to the tag's last character, which is
    // itself left out, so the ">" does not end up in the file name.
    QTest::newRow("quoted value never closed runs to the last character")
        << "BACKGROUND" << "<BODY BACKGROUND=\"a b.gif>" << "a b.gif";
    QTest::newRow("empty quoted value") << "TEXT" << "<BODY TEXT=\"\" LINK=\"#000000\">" << "";
    QTest::newRow("unquoted value still ends at a blank")
        << "BGCOLOR" << "<BODY BGCOLOR=#FFFFFF TEXT=#000000>" << "#FFFFFF";
    QTest::newRow("blank before the equals sign gives empty text")
        << "TEXT" << "<BODY TEXT =\"#000000\">" << "";
    // The counterpart in replaceTagAttribute_data does find the lower-case name, so a tag written
    // in lower case can be changed but not read by the upper-case name.
    QTest::newRow("name compared case-sensitively")
        << "BACKGROUND" << "<body background=\"x.gif\">" << "";
    QTest::newRow("attribute missing") << "LINK" << "<BODY TEXT=\"#000000\">" << "";
    // A name must begin where an attribute begins. Otherwise the search would stop inside VLINK
    // and return "#FF0000".
    QTest::newRow("LINK not found inside VLINK")
        << "LINK" << "<BODY VLINK=\"#FF0000\" LINK=\"#00FF00\">" << "#00FF00";
    QTest::newRow("LINK alone inside VLINK and ALINK is not found")
        << "LINK" << "<BODY VLINK=\"#FF0000\" ALINK=\"#0000FF\">" << "";
    QTest::newRow("name inside another value is not found")
        << "TEXT" << "<IMG ALT=\"TEXT here\" TEXT=\"t\">" << "t";
    // Here the name follows a blank and has an equals sign, just like a real attribute. Only
    // keeping track of the open quote shows that it belongs to the ALT value.
    QTest::newRow("name after a blank inside another value is not found")
        << "TEXT" << "<IMG ALT=\"some TEXT=x\">" << "";
    QTest::newRow("name inside a single-quoted value is not found")
        << "TEXT" << "<IMG ALT='a TEXT=x'>" << "";
    QTest::newRow("the tag's own name is not an attribute")
        << "BODY" << "<BODY BGCOLOR=\"#FFFFFF\">" << "";
    QTest::newRow("attribute after a tab") << "TEXT" << "<BODY\tTEXT=\"#123456\">" << "#123456";
    QTest::newRow("tab ends the value")
        << "TEXT" << "<BODY TEXT=\"#123456\"\tLINK=\"#000000\">" << "#123456";
    // The first equals sign separates name and value, so a query string in an address stays
    // complete.
    QTest::newRow("later equals signs belong to the value")
        << "HREF" << "<A HREF=\"a.cgi?x=1\">" << "a.cgi?x=1";
    QTest::newRow("attribute without a value") << "NOWRAP" << "<TD NOWRAP>" << "";
    QTest::newRow("empty name") << "" << "<BODY TEXT=\"#000000\">" << "";
    QTest::newRow("empty tag") << "TEXT" << "" << "";
}

void TestTagAttributes::getTagAttribute()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(GetTagAttribute(name, tag), expected);
}

void TestTagAttributes::replaceTagAttribute_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    // The new text brings a blank on each side. These take the place of the blanks around the old
    // attribute, so neighbours stay separated without doubled blanks.
    const QString green = QStringLiteral(" TEXT=\"#00FF00\" ");
    // The text is put in front of the last character, whatever surrounds it, and its trailing
    // blank stays before the ">".
    QTest::newRow("missing attribute goes before the last character")
        << "<BODY>" << "TEXT" << " TEXT=\"#FF0000\" " << "<BODY TEXT=\"#FF0000\" >";
    QTest::newRow("attribute followed by another")
        << "<BODY TEXT=\"#FF0000\" BGCOLOR=\"#000000\">" << "TEXT" << green
        << "<BODY TEXT=\"#00FF00\" BGCOLOR=\"#000000\">";
    QTest::newRow("last attribute leaves a blank before >")
        << "<BODY TEXT=\"#FF0000\">" << "TEXT" << green << "<BODY TEXT=\"#00FF00\" >";
    QTest::newRow("middle attribute changes in place")
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\">" << "BGCOLOR"
        << " BGCOLOR=\"#808080\" "
        << "<BODY TEXT=\"#000000\" BGCOLOR=\"#808080\" LINK=\"#0000FF\">";
    QTest::newRow("name compared ignoring case")
        << "<body background=\"x.gif\">" << "BACKGROUND" << " BACKGROUND=\"y.gif\" "
        << "<body BACKGROUND=\"y.gif\" >";
    QTest::newRow("unquoted value")
        << "<BODY BGCOLOR=#FFFFFF>" << "BGCOLOR" << " BGCOLOR=\"#000000\" "
        << "<BODY BGCOLOR=\"#000000\" >";
    QTest::newRow("LINK replaced, VLINK untouched")
        << "<BODY VLINK=\"#FF0000\" LINK=\"#00FF00\">" << "LINK" << " LINK=\"#0000FF\" "
        << "<BODY VLINK=\"#FF0000\" LINK=\"#0000FF\" >";
    // VLINK must not be taken for LINK, so the attribute counts as missing and is added at the
    // end.
    QTest::newRow("VLINK alone gets LINK added")
        << "<BODY VLINK=\"#FF0000\">" << "LINK" << " LINK=\"#0000FF\" "
        << "<BODY VLINK=\"#FF0000\" LINK=\"#0000FF\" >";
    QTest::newRow("name inside a picture name is left alone")
        << "<BODY BACKGROUND=\"text.gif\">" << "TEXT" << green
        << "<BODY BACKGROUND=\"text.gif\" TEXT=\"#00FF00\" >";
    // The tag's own name is no attribute, so the new text is added and the result holds BODY
    // twice.
    QTest::newRow("tag name is left alone")
        << "<BODY>" << "BODY" << " BODY=\"x\" " << "<BODY BODY=\"x\" >";
    // The removal has to reach the closing quote. Stopping at the blank would leave pic.gif"
    // behind in the tag.
    QTest::newRow("quoted value with blanks is removed whole")
        << "<BODY BACKGROUND=\"my pic.gif\" TEXT=\"#000000\">" << "BACKGROUND"
        << " BACKGROUND=\"b.gif\" " << "<BODY BACKGROUND=\"b.gif\" TEXT=\"#000000\">";
    // Name, blanks, equals sign and value go as one piece. GetTagAttribute reads empty text from
    // this spelling, so replacing it also makes the attribute readable.
    QTest::newRow("blanks around the equals sign are removed with it")
        << "<BODY TEXT = \"#FF0000\" LINK=\"#000000\">" << "TEXT" << green
        << "<BODY TEXT=\"#00FF00\" LINK=\"#000000\">";
    QTest::newRow("attribute without a value")
        << "<TD NOWRAP ALIGN=LEFT>" << "NOWRAP" << " NOWRAP " << "<TD NOWRAP ALIGN=LEFT>";
    // The tab goes with the old attribute, and the blank that leads the new text separates it from
    // the tag name.
    QTest::newRow("attribute after a tab")
        << "<BODY\tTEXT=\"#FF0000\">" << "TEXT" << green << "<BODY TEXT=\"#00FF00\" >";
    // There is no last character to insert before, so the new text is the whole result.
    QTest::newRow("empty tag text gives the new text") << "" << "TEXT" << green << green;
}

void TestTagAttributes::replaceTagAttribute()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    // The tag comes first here, whereas GetTagAttribute takes the name first. Both are strings, so
    // swapped arguments would still compile.
    QCOMPARE(ReplaceTagAttribute(tag, name, attribute), expected);
}

// What the body generator does: replace each colour, then read it back.
void TestTagAttributes::replacedAttributeReadsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("text colour") << "TEXT" << "#00FF00";
    QTest::newRow("background colour") << "BGCOLOR" << "#808080";
    QTest::newRow("link colour") << "LINK" << "#0000FF";
    QTest::newRow("background picture") << "BACKGROUND" << "images/bg.gif";
    // Reads back whole only because the value is written in quotes; unquoted, it would end at the
    // first blank.
    QTest::newRow("background picture with a blank") << "BACKGROUND" << "my pics/b g.gif";
}

void TestTagAttributes::replacedAttributeReadsBack()
{
    QFETCH(QString, name);
    QFETCH(QString, value);

    // The start tag holds all four attributes under test, plus two traps: a picture name
    // containing "text" and VLINK, which ends in LINK.
    const QString start = QStringLiteral(
        "<BODY BACKGROUND=\"text.gif\" TEXT=\"#000000\" VLINK=\"#FF0000\" BGCOLOR=\"#FFFFFF\" "
        "LINK=\"#0000FF\">");
    QString tag = start;
    // Later rounds work on the result of the earlier ones, so a replacement that added a second
    // copy would pile up and show in the count below.
    for (int round = 0; round < 3; ++round)
        tag = ReplaceTagAttribute(tag, name, QLatin1Char(' ') + name + QStringLiteral("=\"")
                                                  + value + QStringLiteral("\" "));
    QCOMPARE(GetTagAttribute(name, tag), value);
    // The count looks for plain text, and "LINK=" also occurs inside "VLINK=". For LINK the right
    // number is therefore 2, for the other names 1.
    QCOMPARE(tag.count(name + QLatin1Char('=')), 1 + (name == QLatin1String("LINK") ? 1 : 0));
    QCOMPARE(GetTagAttribute(QStringLiteral("VLINK"), tag), QStringLiteral("#FF0000"));
    // The rest is compared with the values in the start tag, so damage to a neighbour shows even
    // when the replaced attribute itself reads back correctly.
    for (const char *other : {"TEXT", "BGCOLOR", "LINK", "BACKGROUND"}) {
        if (name != QLatin1String(other))
            QCOMPARE(GetTagAttribute(QLatin1String(other), tag),
                     GetTagAttribute(QLatin1String(other), start));
    }
}

QTEST_GUILESS_MAIN(TestTagAttributes)
#include "tst_tagattributes.moc"
