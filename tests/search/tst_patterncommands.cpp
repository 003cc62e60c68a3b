// Find and replace with "Regular E&xpression" and "&Whole Words" through the
// real dialog and handlers: matches, groups, anchors, line breaks, case, an
// invalid pattern, undo, and the boxes' state in the preview's find.
#include "SearchFixture.h"

using namespace kivo;
using namespace kivo::test;

namespace {

// Filled by position in the tests, so the order of the fields matters: {"c.t", {}, true, true}
// means an empty replacement with both boxes ticked and case off. Giving only the two texts runs a
// regular expression.
struct PatternInput {
    QString find;
    QString replace;
    bool regExp = true;
    bool wholeWords = false;
    bool matchCase = false;
};

// Gives the function that plays the user once the dialog is open. The input is captured by value,
// so the function stays usable after the caller's temporary is gone. The member pointer picks the
// button: BT_OK for a find, BT_ReplaceAll for a replace.
std::function<void(TFM_Replace &)> fillPattern(const PatternInput &input, QPushButton *TFM_Replace::*button)
{
    return [input, button](TFM_Replace &dialog) {
        dialog.CB_Find->setEditText(input.find);
        dialog.CB_Replace->setEditText(input.replace);
        dialog.CHK_Case->setChecked(input.matchCase);
        dialog.CHK_FromTop->setChecked(true);
        // Both boxes are set even when they should be off, because the dialog keeps their state
        // from one opening to the next.
        dialog.CHK_RegExp->setChecked(input.regExp);
        dialog.CHK_WholeWords->setChecked(input.wholeWords);
        // The click comes last, since it acts on what the fields hold at that moment.
        QTest::mouseClick(dialog.*button, Qt::LeftButton);
    };
}

} // namespace

class TestPatternCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<SearchFixture> f;

    // Overloads the test slot of the same name. This one takes an argument and stands outside the
    // slots, so Qt Test does not run it as a test. Callers must check the result.
    bool replaceAll(const PatternInput &input)
    {
        return runWithDialog(fillPattern(input, &TFM_Replace::BT_ReplaceAll),
                             [this] { f->commands.MNU_ReplaceClick(); });
    }
    // Passes findItem, which opens the dialog; findNextItem repeats the last search without one.
    bool find(const PatternInput &input)
    {
        return runWithDialog(fillPattern(input, &TFM_Replace::BT_OK),
                             [this] { f->commands.MNU_FindClick(&f->findItem); });
    }

private slots:
    // Runs before each test and before each data row, so no row sees the text, the undo steps or
    // the boxes of another.
    void init() { f = std::make_unique<SearchFixture>(); }
    // Runs after failed tests too. The messages are checked while the fixture still exists; the
    // modal check comes after its destruction, so that it covers what the fixture leaves behind.
    void cleanup()
    {
        f->prompts.verifyNoUnexpectedMessages();
        f.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void boxesStartOffAndAreKept()
    {
        QVERIFY(!f->dialog.CHK_RegExp->isChecked());
        QVERIFY(!f->dialog.CHK_WholeWords->isChecked());
        QCOMPARE(f->dialog.CHK_RegExp->text(), QStringLiteral("Regular E&xpression"));
        QCOMPARE(f->dialog.CHK_WholeWords->text(), QStringLiteral("&Whole Words"));
        QVERIFY(f->show(QStringLiteral("cat")));
        QVERIFY(find({QStringLiteral("c.t"), {}, true, true}));
        bool regExp = false;
        bool wholeWords = false;
        // The states are copied out and checked after the dialog has closed. A QVERIFY failing
        // inside the function would return before reject() and leave the dialog open.
        QVERIFY(runWithDialog(
            [&](TFM_Replace &dialog) {
                regExp = dialog.CHK_RegExp->isChecked();
                wholeWords = dialog.CHK_WholeWords->isChecked();
                dialog.reject();
            },
            [this] { f->commands.MNU_FindClick(&f->findItem); }));
        QVERIFY(regExp);
        QVERIFY(wholeWords);
    }

    // Each row gives its values in the order of the columns: text, pattern, replacement, the three
    // boxes, result.
    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("regExp");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("result");
        // In <h1 id="a"> the first group is empty and the second holds the attribute; in </h1> the
        // first holds the slash. <H1> matches because case is off, and takes the small h of the
        // replacement.
        QTest::newRow("h1 to h2, attributes kept")
            << "<h1 id=\"a\">A</h1>\r\n<P>x</P>\r\n<H1>B</H1>" << "<(/?)h1([^>]*)>" << "<\\1h2\\2>" << true
            << false << false << "<h2 id=\"a\">A</h2>\r\n<P>x</P>\r\n<h2>B</h2>";
        QTest::newRow("groups swapped") << "a=1, b=2" << "(\\w)=(\\d)" << "\\2=\\1" << true << false << false
                                        << "1=a, 2=b";
        // The third <li> stays, as "x " stands before it on its line.
        QTest::newRow("caret at each line's start") << "<li>a\r\n<li>b\r\nx <li>" << "^<li>" << "* " << true
                                                    << false << false << "* a\r\n* b\r\nx <li>";
        // A line ends before its \r\n, so the carriage return does not come between ";" and "$".
        QTest::newRow("dollar at each line's end") << "a;\r\nb;\r\nc;d" << ";$" << "" << true << false << false
                                                   << "a\r\nb\r\nc;d";
        QTest::newRow("blank class does not cross a line break") << "a\r\nb a b" << "a\\sb" << "X" << true
                                                                 << false << false << "a\r\nb X";
        // "\n" in the pattern takes the whole \r\n pair: no stray carriage return is left before "
        // a b".
        QTest::newRow("a pattern that names the line break crosses it")
            << "a\r\nb a b" << "a\\nb" << "X" << true << false << false << "X a b";
        // The other direction: "\n" in the replacement is written as \r\n.
        QTest::newRow("a replacement that makes a line break") << "a,b" << "," << "\\n" << true << false
                                                               << false << "a\r\nb";
        QTest::newRow("regex without case") << "<B>x</b>" << "</?b>" << "" << true << false << false << "x";
        QTest::newRow("regex with case") << "<B>x</b>" << "</?b>" << "" << true << false << true << "<B>x";
        QTest::newRow("whole words at the ends of lines") << "cat concat\r\ncat\r\ncats cat" << "cat" << "dog"
                                                          << false << true << false
                                                          << "dog concat\r\ndog\r\ncats dog";
        // The last "a.b" counts as a whole word although a dot follows it, since a dot is no word
        // character.
        QTest::newRow("whole words, plain text: a dot is a dot") << "a.b axb a.b." << "a.b" << "-" << false
                                                                 << true << false << "- axb -.";
        // "i\w" also matches inside "ids" and "kid", but there a letter follows or precedes the
        // match, so both are passed over.
        QTest::newRow("whole words with a regex") << "id ids kid id" << "i\\w" << "X" << true << true << false
                                                  << "X ids kid X";
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(bool, regExp);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        QFETCH(QString, result);
        QVERIFY(f->show(text));
        QVERIFY(replaceAll({pattern, replacement, regExp, wholeWords, matchCase}));
        QCOMPARE(f->control.text(), result);
        QCOMPARE(f->prompts.messages().size(), 0);
        // A single undo must bring back the whole text, however many matches were replaced.
        f->control.undo();
        QCOMPARE(f->control.text(), text);
    }

    void replaceAllLeavesTheLastReplacementSelected()
    {
        QVERIFY(f->show(QStringLiteral("<h1>a</h1>\r\n<h1>b</h1>")));
        QVERIFY(replaceAll({QStringLiteral("<h1>(\\w)"), QStringLiteral("<h2>\\1!")}));
        // The selection covers the replacement with its group filled in, six characters, and not
        // the five of the match "<h1>b".
        QCOMPARE(f->control.SelectedText(), QStringLiteral("<h2>b!"));
    }

    void findSelectsTheMatchThenFindNextGoesOn()
    {
        QVERIFY(f->show(QStringLiteral("x <h1> y\r\n<H3>")));
        QVERIFY(find({QStringLiteral("<h\\d>"), {}}));
        // "x " takes positions 0 and 1, so the match starts at 2, and <h1> is 4 long.
        QCOMPARE(f->control.SelectionStart(), 2);
        QCOMPARE(f->control.SelectionLength(), 4);
        f->commands.MNU_FindClick(&f->findNextItem);
        QCOMPARE(f->control.SelectedText(), QStringLiteral("<H3>"));
        QCOMPARE(f->prompts.messages().size(), 0);
        // No match follows <H3>. The search does not start over at <h1>: it reports the pattern
        // and leaves the selection alone.
        f->commands.MNU_FindClick(&f->findNextItem);
        QCOMPARE(f->prompts.messageTexts(), QStringList{SearchCommands::notFoundMessage(QStringLiteral("<h\\d>"))});
        QCOMPARE(f->control.SelectedText(), QStringLiteral("<H3>"));
    }

    void invalidPatternSearchesNothing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace all") << true;
    }
    void invalidPatternSearchesNothing()
    {
        QFETCH(bool, replace);
        // The text contains "(ab" literally, so falling back to a plain search would move the
        // selection or change the text, and the test would notice.
        const QString text = QStringLiteral("(ab (ab");
        QVERIFY(f->show(text));
        f->control.select(1, 2);
        QVERIFY(replace ? replaceAll({QStringLiteral("(ab"), QStringLiteral("x")})
                        : find({QStringLiteral("(ab"), {}}));
        // Position 3 is the end of the three-character pattern, where the parenthesis is still
        // open.
        QCOMPARE(f->prompts.messageTexts(),
                 QStringList{QStringLiteral("Regular expression \"(ab\": missing closing parenthesis at position 3")});
        QCOMPARE(f->prompts.messages().first().kind, MessageKind::Warning);
        QCOMPARE(f->control.text(), text);
        QCOMPARE(f->control.SelectionStart(), 1);
        QCOMPARE(f->control.SelectionLength(), 2);
    }

    void previewFindGreysTheBoxesAndTakesPlainText()
    {
        f->viewerActive = true;
        f->viewerFinds = true;
        QVERIFY(f->show(QStringLiteral("a.c")));
        bool enabled = true;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &dialog) {
                enabled = dialog.CHK_RegExp->isEnabled() || dialog.CHK_WholeWords->isEnabled();
                // setChecked() works on greyed boxes too, so the dialog is confirmed with both
                // ticked, and the preview must still be given "a.c" as typed.
                fillPattern({QStringLiteral("a.c"), {}, true, true}, &TFM_Replace::BT_OK)(dialog);
            },
            [this] { f->commands.MNU_FindClick(&f->findItem); }));
        QVERIFY(!enabled);
        QCOMPARE(f->viewerSearches.size(), 1);
        QCOMPARE(f->viewerSearches.first().text, QStringLiteral("a.c"));

        f->viewerActive = false;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &dialog) {
                // Here both boxes must be enabled, while above a single enabled one was a failure.
                // The variable is false at this point, so the check passes only if the function
                // ran.
                enabled = dialog.CHK_RegExp->isEnabled() && dialog.CHK_WholeWords->isEnabled();
                dialog.reject();
            },
            [this] { f->commands.MNU_FindClick(&f->findItem); }));
        QVERIFY(enabled);
    }
};

// The dialog is made of widgets, so the test needs the full QApplication that this macro creates.
QTEST_MAIN(TestPatternCommands)
#include "tst_patterncommands.moc"
