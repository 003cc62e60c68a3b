/*
 * Pins down the matching rules of BookmarkInLine with a table of lines and expected results, then
 * checks how BookmarksFromLines gathers those results over a document. A line yields one bookmark
 * at most, and an absent optional means that it holds none. Several rows fix loose behaviour on
 * purpose, such as an unquoted name taking a later quoted text, so a stricter parser would break
 * them.
 */
#include "BookmarkList.h"

#include <QTest>

using namespace kivo;

// Lets the optional travel through a test data column and QFETCH.
Q_DECLARE_METATYPE(std::optional<kivo::Bookmark>)

namespace {

// Returns the optional rather than the plain Bookmark, because a data column accepts just the
// exact type it was declared with.
std::optional<Bookmark> bookmark(const QString &name, const QString &description)
{
    return Bookmark{name, description};
}

} // namespace

// Which bookmark a document line holds, found as the link command finds it.
class TestBookmarkList : public QObject {
    Q_OBJECT

private slots:
    void bookmarkInLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<Bookmark>>("expected");
        // Shared by the rows that expect no bookmark.
        const std::optional<Bookmark> none;

        QTest::newRow("lower-case anchor")
            << QStringLiteral("<a name=\"intro\">Introduction</a>") << bookmark("intro", "Introduction");
        QTest::newRow("two anchors on a line: only the first counts")
            << QStringLiteral("<a name=\"x\">X</a> <a name=\"y\">Y</a>") << bookmark("x", "X");
        QTest::newRow("two blanks before NAME") << QStringLiteral("<A  NAME=\"z\">Z</A>") << none;
        QTest::newRow("blanks around the equals sign") << QStringLiteral("<A NAME = \"z\">Z</A>") << none;
        QTest::newRow("unquoted name and no quote later") << QStringLiteral("<A NAME=z>Z</A>") << none;
        // The name is whatever stands between the next two double quotes, here those of the HREF,
        // while the description still comes from the first anchor and is "Z".
        QTest::newRow("unquoted name takes the next quoted text of the line")
            << QStringLiteral("<A NAME=z>Z</A> <A HREF=\"next.htm\">on</A>") << bookmark("next.htm", "Z");
        QTest::newRow("single quotes do not quote a name") << QStringLiteral("<A NAME='q'>Q</A>") << none;
        QTest::newRow("empty name") << QStringLiteral("<A NAME=\"\">Empty</A>") << none;
        QTest::newRow("blank name") << QStringLiteral("<A NAME=\" \">Blank</A>") << none;
        // The name has a visible "x" after the tab, yet its first character alone makes it count
        // as blank.
        QTest::newRow("tab-started name counts as blank") << QStringLiteral("<A NAME=\"\tx\">T</A>") << none;
        QTest::newRow("link anchor is no bookmark") << QStringLiteral("<A HREF=\"#x\">x</A>") << none;
        QTest::newRow("text and tags before the anchor are passed over")
            << QStringLiteral("<P>Start <A NAME=\"s\">Section</A>") << bookmark("s", "Section");
        QTest::newRow("name keeps its own letter case")
            << QStringLiteral("<A nAmE=\"MixedCase\">M</A>") << bookmark("MixedCase", "M");
        QTest::newRow("description without closing tag runs to the line end")
            << QStringLiteral("<A NAME=\"d\">Rest of the line") << bookmark("d", "Rest of the line");
        // An empty description is allowed, unlike an empty name, which gives no bookmark at all.
        QTest::newRow("empty description") << QStringLiteral("<A NAME=\"e\"></A>") << bookmark("e", "");
        QTest::newRow("blanks and accents in name and text")
            << QStringLiteral("Straße <a name=\"Über uns\">Wer wir sind</a>")
            << bookmark("Über uns", "Wer wir sind");
        QTest::newRow("empty line") << QString() << none;
    }
    void bookmarkInLine()
    {
        QFETCH(QString, line);
        QFETCH(std::optional<Bookmark>, expected);
        const std::optional<Bookmark> found = BookmarkInLine(line);
        // Presence is compared first, so that the fields below are read only when both sides hold
        // a bookmark.
        QCOMPARE(found.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(found->name, expected->name);
            QCOMPARE(found->description, expected->description);
        }
    }

    // The description is a copy and is cut; a cut name would make a link to
    // an anchor that is not there.
    void longDescriptionCutLongNameKept()
    {
        // Both texts have 300 characters, so any limit on the name would show as a difference.
        const QString name(300, u'n');
        const QString description(300, u'd');
        const auto found =
            BookmarkInLine(QStringLiteral("<A NAME=\"%1\">%2</A>").arg(name, description));
        QVERIFY(found);
        QCOMPARE(found->name, name);
        QCOMPARE(found->description, description.left(MaxBookmarkDescription));
    }

    void anchorFarIntoALongLineIsFound()
    {
        // The 400 characters in front show that the search is not confined to the start of the
        // line.
        const QString line = QString(400, u'x') + QStringLiteral("<A NAME=\"far\">Far</A>");
        QCOMPARE(BookmarkInLine(line), bookmark("far", "Far"));
    }

    void documentLinesGiveBookmarksInLineOrder()
    {
        const QStringList lines = {
            QStringLiteral("<HTML>"),
            QStringLiteral("<H1><A NAME=\"top\">Top</A></H1>"),
            QStringLiteral("<A HREF=\"#end\">to the end</A>"),
            QStringLiteral(""),
            QStringLiteral("<a name=\"mid\">Middle</a> <a name=\"lost\">Lost</a>"),
            QStringLiteral("<A NAME=\"end\">End</A>"),
        };
        const QList<Bookmark> expected = {
            {QStringLiteral("top"), QStringLiteral("Top")},
            {QStringLiteral("mid"), QStringLiteral("Middle")},
            {QStringLiteral("end"), QStringLiteral("End")},
        };
        // Six lines give three bookmarks: the link, the plain tag and the empty line are skipped,
        // and "lost" is dropped as the second anchor on its line.
        QCOMPARE(BookmarksFromLines(lines), expected);
        QVERIFY(BookmarksFromLines({}).isEmpty());
    }
};

// The functions work on plain strings, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestBookmarkList)
#include "tst_bookmarklist.moc"
