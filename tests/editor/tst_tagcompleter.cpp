/*
 * Drives an HtmlEdit with simulated keys and checks which completion list opens, what it holds and
 * what a taken choice leaves in the text. A test sets a text with its caret, sends keys through
 * type() or press(), then reads the list from the QCompleter and the text back from the widget.
 * The expected items mostly come from the vocabulary's own functions, so these rows follow changes
 * to its word tables. The widget is built anew for each run, and its window has to be active
 * before any key is sent.
 */
#include "HtmlEdit.h"
#include "HtmlVocabulary.h"
#include "MarkedEdit.h"
#include "TagCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QTest>

#include <memory>

using namespace kivo;

// The completion list through the widget: keys go where a user's keys go
// (to the open list, which hands text keys on to the editor). A "|" in a
// text marks the caret.
class TestTagCompleter : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlEdit> edit;

    QWidget *keyTarget() const
    {
        // Looked up again for each key, because a key can open or close the list: of "<ta", the
        // "<" goes to the editor and the "t" to the popup which that "<" opened.
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup : edit.get();
    }

    void type(const QString &keys)
    {
        // toLatin1() turns a character outside Latin-1 into 0, so the texts typed in the rows have
        // to stay within it.
        for (const QChar key : keys)
            QTest::keyClick(keyTarget(), key.toLatin1());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyTarget(), key, modifiers);
    }

    void start(const QString &marked) { test::setMarkedText(*edit, marked); }
    QString marked() const { return test::markedText(*edit); }

    QCompleter *completer() const { return edit->tagCompleter()->completer(); }
    bool listShown() const { return completer()->popup()->isVisible(); }

    // The items the open list shows, in order.
    QStringList shownItems() const
    {
        QStringList items;
        // The completion model holds just the items that match the current prefix, while the
        // completer's source model may hold more, so it is the one that tells what the user sees.
        const QAbstractItemModel *model = completer()->completionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            items << model->index(row, 0).data().toString();
        return items;
    }

    static QStringList entityNames(const QString &prefix)
    {
        QStringList names;
        for (const HtmlEntity &entity : entitiesStartingWith(prefix))
            names << entity.name;
        return names;
    }

private slots:
    void init()
    {
        edit = std::make_unique<HtmlEdit>();
        edit->setCompletion(true);
        edit->resize(500, 300);
        edit->show();
        QApplication::setActiveWindow(edit.get());
        // When a check fails in init(), Qt Test does not run the test function that would follow,
        // so no keys go to a window that never became active.
        QVERIFY(QTest::qWaitForWindowActive(edit.get()));
    }

    void cleanup()
    {
        edit.reset();
    }

    void listFiltersAsTyped_data()
    {
        // Rows here have to begin with a bare "|", since the test compares the whole text
        // afterwards with `typed` and a caret behind it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("after <") << "|" << "<" << htmlElementNames();
        QTest::newRow("element prefix") << "|" << "<ta" << elementsStartingWith(u"ta");
        // The prefix matches without regard to case, and the list still shows the vocabulary's own
        // spelling. Taking a choice is what adapts the case, as the "<TABL" row of
        // choiceTaken_data() shows.
        QTest::newRow("upper case prefix") << "|" << "<TA" << elementsStartingWith(u"ta");
        QTest::newRow("after </") << "|" << "</d" << elementsStartingWith(u"d");
        QTest::newRow("attributes after a blank") << "|" << "<a " << attributesOf(u"a");
        QTest::newRow("attribute prefix") << "|" << "<a hr"
                                          << QStringList{QStringLiteral("href"), QStringLiteral("hreflang")};
        QTest::newRow("values in quotes") << "|" << "<input type=\"" << valuesOf(u"input", u"type");
        QTest::newRow("value prefix") << "|" << "<form method=p" << QStringList{QStringLiteral("post")};
        QTest::newRow("entities after &") << "|" << "&" << entityNames(QString());
        QTest::newRow("entity prefix") << "|" << "&am" << entityNames(QStringLiteral("am"));
    }

    void listFiltersAsTyped()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, items);
        start(before);
        type(typed);
        QVERIFY(listShown());
        QCOMPARE(shownItems(), items);
        // The first row is current without any arrow key, which is why a single Enter or Tab is
        // enough to take a choice in choiceTaken().
        QCOMPARE(completer()->popup()->currentIndex().row(), 0);
        // The keys went to the text, none to the list.
        QCOMPARE(marked(), typed + QLatin1Char('|'));
    }

    void choiceTaken_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        // Held as an int because the column is one: Qt Test checks the type of each value against
        // its column, and a plain Qt::Key would not match.
        const int enter = Qt::Key_Return;
        QTest::newRow("Enter takes an element") << "|" << "<tabl" << enter << "<table|";
        QTest::newRow("Tab takes an element") << "|" << "<blockq" << int(Qt::Key_Tab) << "<blockquote|";
        // The list opens on row 0, so one Down reaches row 1, the second element that starts with
        // "t".
        QTest::newRow("Down moves to the next") << "|" << "<t" << int(Qt::Key_Down)
                                                << "<" + elementsStartingWith(u"t").at(1) + "|";
        QTest::newRow("upper case kept") << "|" << "<TABL" << enter << "<TABLE|";
        QTest::newRow("end tag gets its >") << "|" << "</div" << enter << "</div>|";
        // The ">" already behind the caret is kept and no second one is added; the caret stays in
        // front of it.
        QTest::newRow("end tag before a >") << "|>" << "</div" << enter << "</div|>";
        QTest::newRow("attribute with its quotes") << "|" << "<a hr" << enter << "<a href=\"|\"";
        // An "=" already follows, so just the name goes in, without the `=""` that the row above
        // gets.
        QTest::newRow("attribute before =") << "<a |=x>" << "hr" << enter << "<a href|=x>";
        QTest::newRow("value") << "|" << "<input type=\"chec" << enter << "<input type=\"checkbox|";
        QTest::newRow("entity gets its ;") << "|" << "&amp" << enter << "&amp;|";
        // Only the part of the word before the caret is replaced: "<divx" has its "div" replaced,
        // and the "x" behind the caret stays.
        QTest::newRow("word in the middle replaced up to the caret") << "<|x" << "div" << enter << "<div|x";
    }

    void choiceTaken()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, after);
        start(before);
        // Where no "<", blank or other opener is typed, Ctrl+Space opens the list.
        const bool typedOpener = QStringLiteral("<&").contains(typed.at(0));
        // True for the rows that type "hr" and "div". There the list is opened on the empty word
        // first and then filtered by the letters that follow.
        if (!typedOpener)
            press(Qt::Key_Space, Qt::ControlModifier);
        type(typed);
        QVERIFY(listShown());
        // Down merely moves the current row, so a Return has to follow to take it; the other keys
        // take the choice themselves.
        if (key == Qt::Key_Down) {
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        } else {
            press(Qt::Key(key));
        }
        QCOMPARE(marked(), after);
    }

    // A chosen attribute with a fixed list of values goes on to that list.
    void attributeOpensItsValues()
    {
        start(QStringLiteral("|"));
        type(QStringLiteral("<form met"));
        // One Return does both: it puts in the name with its quotes, the caret between them, and
        // opens the next list there without a further key.
        press(Qt::Key_Return);
        QCOMPARE(marked(), QStringLiteral("<form method=\"|\""));
        QVERIFY(listShown());
        QCOMPARE(shownItems(), valuesOf(u"form", u"method"));
    }

    void escapeCloses()
    {
        start(QStringLiteral("|"));
        type(QStringLiteral("<ta"));
        press(Qt::Key_Escape);
        QVERIFY(!listShown());
        // The list has to stay closed while the same word is typed on. Had the "b" opened it
        // again, the Return would take an element such as "table" instead of breaking the line.
        type(QStringLiteral("b"));
        press(Qt::Key_Return);
        QCOMPARE(marked(), QStringLiteral("<tab\n|"));
    }

    // Typing on with nothing left to match closes the list; the text is what
    // was typed, Enter included.
    void noMatchClosesAndKeepsTheKeys()
    {
        start(QStringLiteral("|"));
        type(QStringLiteral("<q"));
        QVERIFY(listShown());
        type(QStringLiteral("z"));
        QVERIFY(!listShown());
        type(QStringLiteral("x"));
        press(Qt::Key_Return);
        QCOMPARE(marked(), QStringLiteral("<qzx\n|"));
    }

    // Leaving the word (">" ends the tag, Backspace over the "<") closes it.
    void leavingTheWordCloses_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("> ends the tag") << int(Qt::Key_Greater);
        QTest::newRow("Backspace over <") << int(Qt::Key_Backspace);
    }

    void leavingTheWordCloses()
    {
        QFETCH(int, key);
        start(QStringLiteral("|"));
        type(QStringLiteral("<"));
        QVERIFY(listShown());
        if (key == Qt::Key_Greater)
            type(QStringLiteral(">"));
        else
            press(Qt::Key_Backspace);
        QVERIFY(!listShown());
    }

    void noListWhereNothingIsOffered_data()
    {
        // Just the state after the last key counts. In the `<a href="` row, lists for the element
        // and its attributes open on the way, and the quote has to leave none open.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::newRow("in a comment") << "<!-- |" << "<";
        QTest::newRow("in script content") << "<script>|</script>" << "<";
        QTest::newRow("blank in text") << "|" << "a b";
        QTest::newRow("value without a fixed list") << "|" << "<a href=\"";
    }

    void noListWhereNothingIsOffered()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        start(before);
        type(typed);
        QVERIFY(!listShown());
    }

    void ctrlSpaceOpensInATag()
    {
        start(QStringLiteral("<img |>"));
        // With an empty word before the caret, the whole attribute list of the element is offered,
        // and the key itself puts no blank into the text.
        press(Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(listShown());
        QCOMPARE(shownItems(), attributesOf(u"img"));
        QCOMPARE(marked(), QStringLiteral("<img |>"));
    }

    // Switched off, no list opens and Enter and Tab are the editor's keys.
    void offLeavesTheKeys()
    {
        edit->setCompletion(false);
        start(QStringLiteral("|"));
        type(QStringLiteral("<ta"));
        QVERIFY(!listShown());
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
        QCOMPARE(marked(), QStringLiteral("<ta\t\n|"));
    }

    void switchingOffClosesTheList()
    {
        start(QStringLiteral("|"));
        type(QStringLiteral("<"));
        QVERIFY(listShown());
        // The switch has to act on a list that is already open, not just keep later keys from
        // opening one.
        edit->setCompletion(false);
        QVERIFY(!listShown());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it, or the link fails.
QTEST_MAIN(TestTagCompleter)
#include "tst_tagcompleter.moc"
