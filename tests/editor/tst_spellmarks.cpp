// The spelling marks of the text widget against a dictionary the test
// makes: which words are marked, that the marks are display only, how edits
// and idle slices keep them current, the page's language, the words added or
// ignored, a suggestion put in, and the underlines drawn.
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "SpellDictionary.h"
#include "SpellDictionaryLoads.h"
#include "SpellMarks.h"
#include "PaletteTints.h"
#include "SpellUnderlinePainter.h"
#include "TestDictionary.h"
#include "TextControl.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace kivo;

namespace {

// The complete list of correct words for most tests; a word outside it, such as "wrongg" or
// "sunsett", is misspelt. Words added here must not be ones that a test expects to see marked. The
// three lists share no word, so "ab cd sunset" shows by its marks which dictionary is in use: it
// leaves "ab cd", "sunset" with "cd", or "ab sunset".
const QStringList KvWords = {"a", "new", "user", "types", "paragraph", "with", "two", "misspelt",
                             "words", "and", "picture", "sunset", "sunlit", "the", "is", "here",
                             "line", "text", "of", "page", "good", "title"};
// A second language, for pages that name it.
const QStringList AbWords = {"ab", "ub", "ob"};
// A third, for switching between languages.
const QStringList CdWords = {"cd", "cx"};

// The misspelt words of the whole document, as they read.
QStringList markedWords(const HtmlEdit &edit)
{
    // Collects what the widget holds at this moment, without waiting. A word split by a tag is one
    // entry, and lines not checked yet add nothing, so callers normally wait for completion first.
    QStringList words;
    for (int line = 0; line < edit.document()->blockCount(); ++line)
        for (const SpellWord &word : edit.spellMarks()->misspeltWordsOf(line))
            words << word.text;
    return words;
}

// The misspelt words of every line, read afresh from the top, line by line,
// as "line:word".
QStringList expectedMarks(const QTextDocument &document)
{
    // Uses a dictionary object of its own and takes nothing from the widget's marks, which makes
    // it an independent answer to compare with. It fits pages that use the test's main language,
    // as it does not look at a lang attribute.
    const SpellDictionary dictionary(QString::fromLatin1(test::TestDictionary::Language));
    QStringList marks;
    int state = HtmlLineStart;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const SpellLineWords words = spellWordsOfLine(block.text(), state);
        for (const SpellWord &word : words.words)
            if (!dictionary.isCorrect(word.text))
                marks << QStringLiteral("%1:%2").arg(block.blockNumber()).arg(word.text);
        // The end state of one line is the start state of the next; without it a comment or tag
        // running over a line break would be read as page text.
        state = words.endState;
    }
    return marks;
}

// Writes the widget's marks in the same "line:word" form as expectedMarks, so that a failed
// comparison names the line where the two part.
QStringList shownMarks(const HtmlEdit &edit)
{
    QStringList marks;
    for (int line = 0; line < edit.document()->blockCount(); ++line)
        for (const SpellWord &word : edit.spellMarks()->misspeltWordsOf(line))
            marks << QStringLiteral("%1:%2").arg(line).arg(word.text);
    return marks;
}

// Apart from the number and the word passed in, the words of a line are all in KvWords, so a
// misspelt word gives exactly one mark a line and a correct one gives none. There is no break
// after the last line: count lines make count blocks.
QString numberedParagraphs(int count, const QString &word)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("<p>line %1 is a good %2 line</p>").arg(i).arg(word);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

// Tests put text into a fresh editor, let the event loop run until the check is complete, and then
// read the marks from SpellMarks or from the pixels on screen. Where a test claims that something
// happens at once, it reads the marks without running the event loop in between; adding a wait
// there would make the test prove less. The editor and control are rebuilt for each test, while
// the installed dictionaries and the personal list stay for the whole run.
class TestSpellMarks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void marksThePageTextOnly_data();
    void marksThePageTextOnly();
    void aWordOfTwoPiecesIsMarkedInBoth();
    void marksAreDisplayOnly();
    void idleSlicesReachTheEnd_data();
    void idleSlicesReachTheEnd();
    void anEditIsCheckedAtOnce();
    void editsKeepEveryLineCurrent_data();
    void editsKeepEveryLineCurrent();
    void switchedOffShowsNoMarks();
    void thePageLanguageChoosesTheDictionary();
    void anEditOfTheHtmlStartTagChangesTheLanguage();
    void aLanguageSwitchedTwiceEndsOnTheLastOne_data();
    void aLanguageSwitchedTwiceEndsOnTheLastOne();
    void suggestionReplacesOnlyWhatDiffersInOneUndoStep_data();
    void suggestionReplacesOnlyWhatDiffersInOneUndoStep();
    void aReplacementOfAChangedLineIsRefused();
    void addedWordLosesItsMarksEverywhereAndIsKept();
    void ignoredWordLosesItsMarksEverywhere();
    void underlinesAreDrawnUnderMisspeltWordsOnly_data();
    void underlinesAreDrawnUnderMisspeltWordsOnly();
    void markColourStandsOutOnEveryBase_data();
    void markColourStandsOutOnEveryBase();
    void theWordBeingTypedIsMarkedOnceLeft_data();
    void theWordBeingTypedIsMarkedOnceLeft();
    void withoutDictionaryNothingIsMarked();

private:
    void showLargeOnWhite();
    int underlined(int from, int to);
    void showText(const QString &text);
    void waitUntilComplete();

    test::TestDictionary dictionary;
    HtmlEdit *edit = nullptr;
    // Belongs with edit: cleanup deletes edit alone, so this pointer must not be used again until
    // init has set it anew.
    TextControl *control = nullptr;
};

// Runs once, ahead of the first init, so the dictionaries are in place before an editor asks for a
// language.
void TestSpellMarks::initTestCase()
{
    QVERIFY(dictionary.install({{QString::fromLatin1(test::TestDictionary::Language), KvWords},
                                {QStringLiteral("kv_AB"), AbWords},
                                {QStringLiteral("kv_CD"), CdWords}}));
}

// Two tests also call this themselves to get a second editor. They delete the first one
// beforehand, because the pointer is simply overwritten here.
void TestSpellMarks::init()
{
    edit = new HtmlEdit;
    edit->resize(700, 400);
    control = new TextControl(edit, edit);
    edit->setSpellLanguage(QString::fromLatin1(test::TestDictionary::Language));
    edit->setSpelling(true);
}

// Setting the pointer to null matters to tests that delete the editor early: deleting null does
// nothing, so this slot stays correct if such a test stops before its new init.
void TestSpellMarks::cleanup()
{
    delete edit;
    edit = nullptr;
}

// A failing QVERIFY in here returns from this helper alone; the calling test records the failure
// but goes on.
void TestSpellMarks::showText(const QString &text)
{
    QVERIFY(control->setText(text));
    waitUntilComplete();
}

// Keeps the event loop turning, which the idle slices and the arrival of a loaded dictionary
// depend on. It also ends with spelling switched off or no dictionary found, where there is
// nothing to check.
void TestSpellMarks::waitUntilComplete()
{
    QTRY_VERIFY_WITH_TIMEOUT(edit->spellMarks()->isComplete(), 20000);
}

void TestSpellMarks::marksThePageTextOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("a paragraph with two misspelt words, an em and a picture")
        << "<p>A new user types a paragrap with two <em>mispelt</em> words and a picture "
           "<img src=\"pic.png\" alt=\"a sunsett\"></p>"
        << QStringList{"paragrap", "mispelt", "sunsett"};
    QTest::newRow("correct words only") << "<p>The sunset is here</p>" << QStringList{};
    // Misspelt names of tags and attributes, and the value of class-like attributes, are markup
    // and stay unmarked; the alt value above and the title value below are text a reader sees and
    // are checked.
    QTest::newRow("tag and attribute names and other values")
        << "<tabel widht=\"100\" clas=\"wrongg\"><p>good</p>" << QStringList{};
    QTest::newRow("title value") << "<a href=\"x.htm\" title=\"a wrongg title\">good</a>"
                                 << QStringList{"wrongg"};
    // The second line starts inside the comment, which can be told only from the state handed on
    // by the first. Of the three misspelt words just the one after the closing mark counts.
    QTest::newRow("comment over lines") << "<!-- wrongg\r\nwrongg -->good wrongg"
                                        << QStringList{"wrongg"};
    QTest::newRow("script and style")
        << "<script>var wrongg = 1;</script><style>p { colr: red }</style>text"
        << QStringList{};
    QTest::newRow("entity, address, digits")
        << "&nbsp; http://wrongg.example/x mail@wrongg.example abc123 text" << QStringList{};
}

void TestSpellMarks::marksThePageTextOnly()
{
    QFETCH(QString, text);
    QFETCH(QStringList, marked);
    showText(text);
    QCOMPARE(markedWords(*edit), marked);
}

// The first word reads "misspelt" across its tag and is correct, although neither "mis" nor
// "spelt" is in the list; pieces checked one by one would both be marked.
void TestSpellMarks::aWordOfTwoPiecesIsMarkedInBoth()
{
    showText(QStringLiteral("<p>mis<b>spelt</b> and mis<b>spellt</b></p>"));
    const QList<SpellWord> words = edit->spellMarks()->misspeltWordsOf(0);
    QCOMPARE(words.size(), 1);
    QCOMPARE(words.first().text, QStringLiteral("misspellt"));
    // "mis" at 23, "spellt" at 29.
    const QList<SpellPiece> pieces{{23, 3}, {29, 6}};
    QCOMPARE(words.first().pieces, pieces);
    // Either piece under the pointer names the word; the tag between does not.
    QVERIFY(edit->spellMarks()->wordAt(24));
    QVERIFY(edit->spellMarks()->wordAt(31));
    QVERIFY(!edit->spellMarks()->wordAt(27));
}

void TestSpellMarks::marksAreDisplayOnly()
{
    QVERIFY(control->setText(numberedParagraphs(3 * SpellMarks::LinesPerChange, QStringLiteral("wrongg"))));
    const QString original = control->text();
    edit->setTextCursor(QTextCursor(edit->document()));
    // Typed at the very start and closed by a space, so the undo stack holds a real step that the
    // marks could disturb.
    QTest::keyClicks(edit, QStringLiteral("zzyzx "));
    // Both modified flags are cleared after the typing, so anything that sets them from here on
    // comes from the marking.
    control->setModifyFlag(false);
    edit->document()->setModified(false);
    const int undoSteps = edit->document()->availableUndoSteps();
    const QString before = control->text();
    // The spies are set up before the first wait, so that changes made by the idle slices
    // themselves would be counted too.
    QSignalSpy changed(control, &TextControl::changed);
    QSignalSpy textChanged(edit, &QPlainTextEdit::textChanged);
    QSignalSpy undoAdded(edit->document(), &QTextDocument::undoCommandAdded);

    waitUntilComplete();
    QVERIFY(markedWords(*edit).contains(QStringLiteral("zzyzx")));
    // Colouring and spelling are switched to make the widget redo its display formats, the step
    // most likely to be mistaken for a change of the text.
    edit->setColouring(false);
    edit->setSpelling(false);
    edit->setSpelling(true);
    waitUntilComplete();
    edit->spellMarks()->ignore(QStringLiteral("zzyzx"));
    QVERIFY(!markedWords(*edit).contains(QStringLiteral("zzyzx")));
    QVERIFY(markedWords(*edit).contains(QStringLiteral("wrongg")));

    QCOMPARE(changed.count(), 0);
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(undoAdded.count(), 0);
    QVERIFY(!control->ModifyFlag());
    QVERIFY(!edit->document()->isModified());
    QCOMPARE(edit->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(control->text(), before);
    // One undo must take back the typing. If the marks had put steps of their own on the stack,
    // this would undo a mark and leave "zzyzx" in the text.
    control->undo();
    QCOMPARE(control->text(), original);
}

void TestSpellMarks::idleSlicesReachTheEnd_data()
{
    QTest::addColumn<bool>("colouring");
    QTest::newRow("colouring on") << true;
    QTest::newRow("colouring off") << false;
}

void TestSpellMarks::idleSlicesReachTheEnd()
{
    QFETCH(bool, colouring);
    edit->setColouring(colouring);
    // The dictionary loads in the background: here it is in place before
    // the text comes, so that the text's first lines are checked at once.
    waitUntilComplete();
    QCOMPARE(edit->spellMarks()->language(), QString::fromLatin1(test::TestDictionary::Language));
    const int lines = 20 * SpellMarks::LinesPerChange;
    // A comment over the lines 1 to 3: their words are not text, which the
    // check knows only from the scanner state each line hands on.
    QString text = QStringLiteral("<p>wrongg</p><!--\r\n")
        + numberedParagraphs(3, QStringLiteral("hidden")) + QStringLiteral("-->\r\n")
        + numberedParagraphs(lines, QStringLiteral("wrongg"));
    QVERIFY(control->setText(text));
    SpellMarks *marks = edit->spellMarks();
    // No event has been processed since setText, so the idle slices have not had their turn: the
    // first line is checked already, the last is not.
    QVERIFY(!marks->isComplete());
    QCOMPARE(marks->misspeltWordsOf(0).size(), 1);
    const int last = edit->document()->blockCount() - 1;
    QVERIFY(marks->misspeltWordsOf(last).isEmpty());
    // Set up before the event loop runs again, so the signal cannot pass unseen.
    QSignalSpy completed(marks, &SpellMarks::completed);
    QVERIFY(completed.wait(20000));
    QVERIFY(marks->isComplete());
    QCOMPARE(marks->misspeltWordsOf(last).size(), 1);
    // "hidden" is not in the word list, so losing the comment state at a slice's start would show
    // up as marks on these lines.
    for (int line = 1; line <= 3; ++line)
        QVERIFY2(marks->misspeltWordsOf(line).isEmpty(), qPrintable(QString::number(line)));
    QCOMPARE(markedWords(*edit).size(), lines + 1);
}

void TestSpellMarks::anEditIsCheckedAtOnce()
{
    showText(numberedParagraphs(50, QStringLiteral("sunset")));
    QVERIFY(markedWords(*edit).isEmpty());
    QTextCursor caret(edit->document()->findBlockByNumber(10));
    caret.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(caret);
    QTest::keyClicks(edit, QStringLiteral(" wrongg"));
    // No event loop in between: the changed line is checked with the change.
    QCOMPARE(edit->spellMarks()->misspeltWordsOf(10).size(), 1);
    // "<!--" at the top makes every line below a comment, at once.
    caret.setPosition(0);
    edit->setTextCursor(caret);
    QTest::keyClicks(edit, QStringLiteral("<!--wrongg "));
    QVERIFY(markedWords(*edit).isEmpty());
}

void TestSpellMarks::editsKeepEveryLineCurrent_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("removed");  // characters taken away after the caret first
    QTest::addColumn<bool>("whileChecking");  // the edit before the idle slices ran
    QTest::newRow("lines put in at the top") << 0 << "wrongg\r\nzyx\r\n<p>sunset" << 0 << false;
    // A line here has 37 characters and its break, 38 in all, so 3000 characters take away 78
    // whole lines and most of another. The rest of that line joins the line of the caret.
    QTest::newRow("lines taken away in the middle") << 400 << "" << 3000 << false;
    QTest::newRow("a comment opened far above the frontier") << 5 << "<!--" << 0 << false;
    QTest::newRow("a comment closed") << 1 << "-->" << 0 << false;
    QTest::newRow("a line replaced by several") << 900 << "a\r\nmoonn\r\n<b>x</b>yy" << 40 << false;
    QTest::newRow("lines taken away above the frontier while checking") << 10 << "" << 3000 << true;
    QTest::newRow("lines put in above the frontier while checking")
        << 10 << "wrongg\r\nzyx\r\n<p>sunset\r\n" << 0 << true;
    // Needs a text of well over 2000 lines. Its length is six times LinesPerChange, so this row
    // would have to move if that constant fell below about 350.
    QTest::newRow("lines taken away below the frontier while checking") << 2000 << "" << 3000 << true;
}

// Whatever the edit, once the check is complete every line shows what a
// check from the top would show.
void TestSpellMarks::editsKeepEveryLineCurrent()
{
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(int, removed);
    QFETCH(bool, whileChecking);
    const QString text = QStringLiteral("<p>good</p><!--\r\nwrongg\r\n-->\r\n")
        + numberedParagraphs(6 * SpellMarks::LinesPerChange, QStringLiteral("wrongg"));
    if (whileChecking) {
        QVERIFY(control->setText(text));
        // Makes sure that the edit really falls into a running check; were the text already
        // complete, the row would prove no more than the ones before it.
        QVERIFY(!edit->spellMarks()->isComplete());
    } else {
        showText(text);
        QCOMPARE(shownMarks(*edit), expectedMarks(*edit->document()));
    }
    QTextCursor caret(edit->document()->findBlockByNumber(line));
    // The selection starts at the caret's line and runs on over line breaks. Inserting over it
    // removes and adds in one undo step, which the single undo below relies on.
    caret.setPosition(caret.position() + removed, QTextCursor::KeepAnchor);
    caret.insertText(typed);
    waitUntilComplete();
    QCOMPARE(shownMarks(*edit), expectedMarks(*edit->document()));
    control->undo();
    waitUntilComplete();
    QCOMPARE(control->text(), text);
    QCOMPARE(shownMarks(*edit), expectedMarks(*edit->document()));
}

void TestSpellMarks::switchedOffShowsNoMarks()
{
    showText(QStringLiteral("<p>wrongg</p>"));
    QCOMPARE(markedWords(*edit), QStringList{"wrongg"});
    edit->setSpelling(false);
    QVERIFY(!edit->spellMarks()->hasMarks());
    QVERIFY(markedWords(*edit).isEmpty());
    // Position 4 is inside the word, so with spelling on there would be a mark to find here.
    QVERIFY(!edit->spellMarks()->wordAt(4));
    edit->setSpelling(true);
    waitUntilComplete();
    QCOMPARE(markedWords(*edit), QStringList{"wrongg"});
}

void TestSpellMarks::thePageLanguageChoosesTheDictionary()
{
    // The page writes the language with a hyphen, the dictionary is named with an underscore.
    // "sunset" is correct in the main language and becomes misspelt here, which proves the switch.
    showText(QStringLiteral("<html lang=\"kv-AB\"><body>ab sunset</body></html>"));
    QCOMPARE(edit->spellMarks()->language(), QStringLiteral("kv_AB"));
    QCOMPARE(markedWords(*edit), QStringList{"sunset"});
    // A language without dictionary: the fallback.
    showText(QStringLiteral("<html lang=\"zz\"><body>ab sunset</body></html>"));
    QCOMPARE(edit->spellMarks()->language(), QStringLiteral("kv_KV"));
    QCOMPARE(markedWords(*edit), QStringList{"ab"});
    // A new, empty document: the fallback, once the typing would pause.
    showText(QStringLiteral("<html lang=\"kv-AB\"><body>ab</body></html>"));
    QCOMPARE(edit->spellMarks()->language(), QStringLiteral("kv_AB"));
    QVERIFY(control->setText(QString()));
    QTRY_COMPARE(edit->spellMarks()->language(), QStringLiteral("kv_KV"));
}

void TestSpellMarks::anEditOfTheHtmlStartTagChangesTheLanguage()
{
    showText(QStringLiteral("<html>\r\n<body>ab sunset</body></html>"));
    QCOMPARE(edit->spellMarks()->language(), QStringLiteral("kv_KV"));
    QTextCursor caret(edit->document());
    // Right behind "<html", before the closing bracket, so the typed text becomes an attribute of
    // the tag.
    caret.setPosition(5);
    edit->setTextCursor(caret);
    QTest::keyClicks(edit, QStringLiteral(" lang=\"kv-AB\""));
    // The language follows some time after the keys, so it is polled for. The wait after it is
    // needed as well, because the new dictionary means checking the text again.
    QTRY_COMPARE(edit->spellMarks()->language(), QStringLiteral("kv_AB"));
    waitUntilComplete();
    QCOMPARE(markedWords(*edit), QStringList{"sunset"});
}

void TestSpellMarks::aLanguageSwitchedTwiceEndsOnTheLastOne_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("lastInUse");
    QTest::addColumn<QStringList>("marked");
    // The last one in use elsewhere is there at once, while the first one
    // still loads: its load must not win when it ends.
    QTest::newRow("to one in use elsewhere while another loads")
        << "kv_AB" << "kv_CD" << true << QStringList{"ab", "sunset"};
    // The main language is held by both editors, so going back to it needs no load, while the one
    // for kv_AB is still under way and may arrive afterwards.
    QTest::newRow("back to the first before the other arrives")
        << "kv_AB" << "kv_KV" << true << QStringList{"ab", "cd"};
    QTest::newRow("two that both load") << "kv_AB" << "kv_CD" << false << QStringList{"ab", "sunset"};
}

void TestSpellMarks::aLanguageSwitchedTwiceEndsOnTheLastOne()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, lastInUse);
    QFETCH(QStringList, marked);
    HtmlEdit other;
    other.setSpellLanguage(last);
    // A second editor with spelling on keeps the last language's dictionary in use. With spelling
    // off it holds none, as its empty language shows, and both languages then have to load.
    other.setSpelling(lastInUse);
    QTRY_VERIFY_WITH_TIMEOUT(other.spellMarks()->isComplete(), 20000);
    QCOMPARE(other.spellMarks()->language(), lastInUse ? last : QString());
    showText(QStringLiteral("<p>ab cd sunset</p>"));
    QCOMPARE(markedWords(*edit), (QStringList{"ab", "cd"}));

    // The two calls follow each other with no event processed between them, so the first request
    // cannot be answered before the second is made.
    edit->setSpellLanguage(first);
    edit->setSpellLanguage(last);
    waitUntilComplete();
    QCOMPARE(edit->spellMarks()->language(), last);
    QCOMPARE(markedWords(*edit), marked);
    // The first one's load has ended, and whatever it sent has been taken.
    const QFuture<SharedSpellDictionary> firstLoad = SpellDictionaryLoads::request(first);
    QTRY_VERIFY_WITH_TIMEOUT(firstLoad.isFinished(), 20000);
    QCoreApplication::processEvents();
    QCOMPARE(edit->spellMarks()->language(), last);
    QCOMPARE(markedWords(*edit), marked);
}

void TestSpellMarks::suggestionReplacesOnlyWhatDiffersInOneUndoStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one piece") << "<p>sunsett here</p>" << "sunset" << "<p>sunset here</p>";
    QTest::newRow("letter left out") << "<p>sunet here</p>" << "sunset" << "<p>sunset here</p>";
    QTest::newRow("two pieces, the second changes")
        << "<p>mis<b>spellt</b></p>" << "misspelt" << "<p>mis<b>spelt</b></p>";
    QTest::newRow("two pieces, a letter in at the tag goes before it")
        << "<p>mis<b>pelt</b></p>" << "misspelt" << "<p>miss<b>pelt</b></p>";
    // "sunsett" and "sunlit" share "sun" in front and "t" at the end, so "set" gives way to "li".
    // The "s" lies before the tag and "et" behind it; the new letters go in before the tag and the
    // last "t" stays in italics.
    QTest::newRow("two pieces, both change")
        << "<p>suns<i>ett</i></p>" << "sunlit" << "<p>sunli<i>t</i></p>";
    QTest::newRow("two pieces, the first changes")
        << "<p>sx<b>nset</b></p>" << "sunset" << "<p>su<b>nset</b></p>";
    // The reference reads as one letter: the word's text is not its source,
    // and the word is written out whole.
    QTest::newRow("a character reference in the word")
        << "<p>sunse&#116;t here</p>" << "sunset" << "<p>sunset here</p>";
}

void TestSpellMarks::suggestionReplacesOnlyWhatDiffersInOneUndoStep()
{
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    showText(text);
    // Each text has the word right behind "<p>".
    const std::optional<MarkedWord> marked = edit->spellMarks()->wordAt(3);
    QVERIFY(marked);
    QSignalSpy undoAdded(edit->document(), &QTextDocument::undoCommandAdded);
    QVERIFY(edit->replaceMisspelt(*marked, replacement));
    QCOMPARE(control->text(), expected);
    // Letters may change on both sides of a tag, yet the document must record a single undo
    // command.
    QCOMPARE(undoAdded.count(), 1);
    QVERIFY(markedWords(*edit).isEmpty());
    // One undo takes the whole replacement back.
    control->undo();
    QCOMPARE(control->text(), text);
    QCOMPARE(markedWords(*edit).size(), 1);
}

// The word found at position 6 starts at 5. After the "x" is put in there, the seven characters
// from 5 on read "xsunset", so the stored positions no longer cover the word and replacing by them
// would damage the line.
void TestSpellMarks::aReplacementOfAChangedLineIsRefused()
{
    showText(QStringLiteral("<p>a sunsett here</p>"));
    const std::optional<MarkedWord> marked = edit->spellMarks()->wordAt(6);
    QVERIFY(marked);
    QTextCursor caret(edit->document());
    caret.setPosition(5);
    caret.insertText(QStringLiteral("x"));
    const QString changed = control->text();
    QVERIFY(!edit->replaceMisspelt(*marked, QStringLiteral("sunset")));
    QCOMPARE(control->text(), changed);
}

void TestSpellMarks::addedWordLosesItsMarksEverywhereAndIsKept()
{
    const QString text = QStringLiteral("<p>a moonrize here</p>\r\n<p>moonrize</p>");
    showText(text);
    HtmlEdit other;
    TextControl otherControl(&other, &other);
    other.setSpellLanguage(QString::fromLatin1(test::TestDictionary::Language));
    other.setSpelling(true);
    QVERIFY(otherControl.setText(QStringLiteral("moonrize")));
    QTRY_VERIFY(other.spellMarks()->isComplete());
    QCOMPARE(markedWords(other), QStringList{"moonrize"});
    QCOMPARE(markedWords(*edit).size(), 2);

    // Both editors are read straight after this call with no event loop between, so the change has
    // to reach the other editor at once.
    edit->spellMarks()->addToPersonal(QStringLiteral("moonrize"));
    QVERIFY(markedWords(*edit).isEmpty());
    QVERIFY(markedWords(other).isEmpty());
    QVERIFY(dictionary.personalList().contains(QStringLiteral("moonrize")));

    // Every editor gone, a new one reads the dictionary and its personal
    // list anew, as after a restart.
    delete edit;
    edit = nullptr;
    // The other editor is emptied and its spelling switched off, so that it no longer holds the
    // dictionary in memory; otherwise the new editor could be given that copy, and the test would
    // not show that the word was stored.
    otherControl.setText(QString());
    other.setSpelling(false);
    init();
    showText(text);
    QVERIFY(markedWords(*edit).isEmpty());
}

void TestSpellMarks::ignoredWordLosesItsMarksEverywhere()
{
    showText(QStringLiteral("<p>a starlite here</p>\r\n<p>starlite wrongg</p>"));
    HtmlEdit other;
    TextControl otherControl(&other, &other);
    other.setSpellLanguage(QString::fromLatin1(test::TestDictionary::Language));
    other.setSpelling(true);
    QVERIFY(otherControl.setText(QStringLiteral("starlite")));
    QTRY_VERIFY(other.spellMarks()->isComplete());
    QCOMPARE(markedWords(other), QStringList{"starlite"});

    // Works on both editors like an added word, but the word must not reach the personal list.
    // "wrongg" keeps its mark, so the marks were not simply cleared.
    edit->spellMarks()->ignore(QStringLiteral("starlite"));
    QCOMPARE(markedWords(*edit), QStringList{"wrongg"});
    QVERIFY(markedWords(other).isEmpty());
    QVERIFY(!dictionary.personalList().contains(QStringLiteral("starlite")));
}

// The wave is a red that a reader sees on light, dark and middle bases
// alike: 3:1 against the base at the least, and red where red does that.
void TestSpellMarks::markColourStandsOutOnEveryBase_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("pureRed");
    QTest::newRow("white base") << QColor(Qt::white) << QColor(Qt::black) << true;
    QTest::newRow("black base") << QColor(Qt::black) << QColor(Qt::white) << true;
    // By the WCAG formula, the red 220, 20, 20 reaches about 5.1:1 on white and 4.2:1 on black,
    // but just 2.6:1 on this grey, so another colour has to be chosen.
    QTest::newRow("dark grey base") << QColor(0x30, 0x30, 0x30) << QColor(0xee, 0xee, 0xee) << false;
    QTest::newRow("red-grey base, dark text") << QColor(0xa0, 0x60, 0x60) << QColor(Qt::black) << false;
}

void TestSpellMarks::markColourStandsOutOnEveryBase()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(bool, pureRed);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    const QColor mark = spellMarkColourFor(palette);
    QVERIFY2(colourContrast(mark, base) >= 3.0, qPrintable(mark.name()));
    QCOMPARE(mark == QColor(220, 20, 20), pureRed);
    // The text colour is accepted as a last resort, for bases on which no red stands out enough.
    QVERIFY(mark.red() > mark.green() || mark == text);
}

void TestSpellMarks::underlinesAreDrawnUnderMisspeltWordsOnly_data()
{
    QTest::addColumn<bool>("colouring");
    QTest::newRow("colouring on") << true;
    QTest::newRow("colouring off") << false;
}

// Has to be called before underlined(): that function needs a window on screen and a white base to
// tell the wave from the background. The large font leaves several pixel rows below the baseline
// for the wave.
void TestSpellMarks::showLargeOnWhite()
{
    QFont font = edit->font();
    font.setPixelSize(28);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit));
}

// The pixels under the letters of the first line (between the baseline and
// the line's bottom) that show the marks' colour, from column `from` to `to`.
int TestSpellMarks::underlined(int from, int to)
{
    const QColor error = spellMarkColourFor(edit->palette());
    edit->viewport()->repaint();
    const QImage shot = edit->viewport()->grab().toImage();
    // Cursor rectangles are in logical pixels and the grabbed image in device pixels, so on a
    // display scaled by 2 the column 10 is read at 20.
    const qreal scale = shot.devicePixelRatio();
    QTextCursor start(edit->document());
    start.setPosition(from);
    QTextCursor end(edit->document());
    end.setPosition(to);
    const QRect a = edit->cursorRect(start);
    const QRect b = edit->cursorRect(end);
    const QTextLine line = edit->document()->firstBlock().layout()->lineAt(0);
    const int baseline = a.top() + qRound(line.ascent());
    int count = 0;
    // Starts one row below the baseline, so letters without a descender are not counted. Texts
    // measured with this function must not contain letters such as "p" or "g".
    for (int y = baseline + 1; y <= a.bottom(); ++y)
        for (int x = a.left(); x < b.left(); ++x) {
            const QColor c = shot.pixelColor(int(x * scale), int(y * scale));
            // The margins let in the softened edges of the wave. For the red used on white this
            // means red above 180 with green and blue below 80, which the black of the letters
            // does not meet.
            if (c != QColor(Qt::white) && qAbs(c.red() - error.red()) < 40
                && qAbs(c.green() - error.green()) < 60 && qAbs(c.blue() - error.blue()) < 60)
                ++count;
        }
    return count;
}

void TestSpellMarks::underlinesAreDrawnUnderMisspeltWordsOnly()
{
    QFETCH(bool, colouring);
    edit->setColouring(colouring);
    showLargeOnWhite();
    // No letter of these goes below the line.
    const QString text = QStringLiteral("sunset sunsett");
    showText(text);
    // "sunset" covers positions 0 to 6 and "sunsett" 7 to 14, so the two calls measure the correct
    // and the misspelt word apart.
    QCOMPARE(underlined(0, 6), 0);
    QVERIFY(underlined(7, 14) > 10);
    edit->setSpelling(false);
    QCOMPARE(underlined(7, 14), 0);
}

// A word is not marked at each letter while it is typed: its mark shows
// once the caret leaves it, by a key that ends the word or by a move.
void TestSpellMarks::theWordBeingTypedIsMarkedOnceLeft_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("a space typed") << QStringLiteral("space");
    QTest::newRow("the caret moved to the line's start") << QStringLiteral("home");
    QTest::newRow("a full stop typed") << QStringLiteral("stop");
}

void TestSpellMarks::theWordBeingTypedIsMarkedOnceLeft()
{
    QFETCH(QString, leave);
    showLargeOnWhite();
    showText(QStringLiteral("sunset "));
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("sunsett"));
    waitUntilComplete();
    // The word is already among the misspelt ones while the caret is at its end; it is the drawing
    // that holds the underline back. Code that reads the marks must not expect the two to agree.
    QCOMPARE(markedWords(*edit), QStringList{QStringLiteral("sunsett")});
    QCOMPARE(underlined(7, 14), 0);
    if (leave == QLatin1String("space"))
        QTest::keyClick(edit, Qt::Key_Space);
    else if (leave == QLatin1String("stop"))
        QTest::keyClick(edit, Qt::Key_Period);
    else
        QTest::keyClick(edit, Qt::Key_Home);
    // All three ways of leaving keep the word at 7 to 14: a space or full stop lands behind it,
    // and Home moves the caret without touching the text.
    QVERIFY(underlined(7, 14) > 10);
}

void TestSpellMarks::withoutDictionaryNothingIsMarked()
{
    // The editor made by init has already taken up its language, so it is replaced by one created
    // after the environment has changed.
    delete edit;
    edit = nullptr;
    const QByteArray languages = qgetenv("KIVO_SPELL_LANGUAGES");
    qputenv("KIVO_SPELL_LANGUAGES", "");
    init();
    showText(QStringLiteral("<p>wrongg sunsett</p>"));
    QVERIFY(!edit->spellMarks()->hasMarks());
    QVERIFY(edit->spellMarks()->language().isEmpty());
    QVERIFY(markedWords(*edit).isEmpty());
    QVERIFY(!edit->spellMarks()->wordAt(5));
    QVERIFY(edit->spellMarks()->suggestions(QStringLiteral("wrongg")).isEmpty());
    // Without a dictionary both calls must be harmless: there is nothing to add to, and the
    // personal list on disk stays as it is.
    edit->spellMarks()->addToPersonal(QStringLiteral("wrongg"));
    edit->spellMarks()->ignore(QStringLiteral("wrongg"));
    QVERIFY(!dictionary.personalList().contains(QStringLiteral("wrongg")));
    // The variable belongs to the whole process, so its old value is put back for whatever runs
    // after this test.
    qputenv("KIVO_SPELL_LANGUAGES", languages);
}

QTEST_MAIN(TestSpellMarks)
#include "tst_spellmarks.moc"
