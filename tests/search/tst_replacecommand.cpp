// "&Replace" with "Ok" and "Replace &All" over the source in a real text
// control: what is replaced, what stays selected, the view, and undo.
#include "SearchFixture.h"

#include "PositionHelpers.h"

using namespace kivo;
using namespace kivo::test;

namespace {

// The text is wrapped in straight quotes without trimming or shortening it, so nothingFound() can
// compare whole messages: zzz gives Search String "zzz" not found.
QString notFound(const QString &text)
{
    return QStringLiteral("Search String \"") + text + QStringLiteral("\" not found");
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so a row starts with its own fixture
// and no text, check box or undo step carries over from the row before.
class TestReplaceCommand : public QObject {
    Q_OBJECT
    std::unique_ptr<SearchFixture> f;

    // Not a slot, so Qt Test does not run it as a test; the overload without parameters below is
    // the test. The braces at the call sites fill DialogInput in the order find text, case flag,
    // from-top flag, replacement. The result has to be checked by the caller, which is why each
    // call sits in QVERIFY.
    bool replace(const DialogInput &input, bool all)
    {
        // Only the button differs between the two ways of replacing. The command itself is started
        // by the lambda, so the dialog is filled and closed while MNU_ReplaceClick() is still
        // running.
        return runWithDialog(fillAndClick(input, all ? &TFM_Replace::BT_ReplaceAll : &TFM_Replace::BT_OK),
                             [this] { f->commands.MNU_ReplaceClick(); });
    }

private slots:
    void init() { f = std::make_unique<SearchFixture>(); }
    void cleanup()
    {
        // Has to come before the reset, as the recorded prompts belong to the fixture.
        f->prompts.verifyNoUnexpectedMessages();
        f.reset();
        // Checked after the fixture is gone: a modal dialog still open here would take the input
        // of the next row.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void replace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("fromTop");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("endStart");    // the last replacement, left selected
        QTest::addColumn<int>("endLength");
        const QString x300(300, QLatin1Char('x'));
        const QString q200(200, QLatin1Char('q'));
        QTest::newRow("all: a by b in aaaa")
            << "aaaa" << 0 << 0 << "a" << "b" << false << true << true << "bbbb" << 3 << 1;
        // The first a becomes aa at 0, which moves the second a to offset 2; its replacement
        // covers 2 and 3. The search has to go on behind the inserted text, or it would find its
        // own output without end.
        QTest::newRow("all: a by aa in aa gives aaaa and stops")
            << "aa" << 0 << 0 << "a" << "aa" << false << true << true << "aaaa" << 2 << 2;
        QTest::newRow("all: without case flag every case")
            << "Table TABLE table" << 0 << 0 << "table" << "row" << false << true << true
            << "row row row" << 8 << 3;
        QTest::newRow("all: with case flag the exact case only")
            << "Table TABLE table" << 0 << 0 << "table" << "row" << true << true << true
            << "Table TABLE row" << 12 << 3;
        // Offsets count CR and LF as one character each: the first line with its break takes 7,
        // the second 9 and the empty one 2, so the last hit starts at 18.
        QTest::newRow("all: every line after the first hit's")
            << "x cat\r\ncat cat\r\n\r\ncat" << 0 << 0 << "cat" << "dog" << false << true << true
            << "x dog\r\ndog dog\r\n\r\ndog" << 18 << 3;
        // Removing the first dash gives ab-c, the second then stands at 2. With nothing inserted,
        // the selection is a bare caret at that place.
        QTest::newRow("all: an empty replacement removes each occurrence")
            << "a-b-c" << 0 << 0 << "-" << "" << false << true << true << "abc" << 2 << 0;
        // The hit at 1 is cut out of aabb, leaving ab with the caret at 1. Going on from there
        // only b is left, so the new ab around the caret is not matched.
        QTest::newRow("all: a removal that joins a new occurrence leaves it")
            << "aabb" << 0 << 0 << "ab" << "" << false << true << true << "ab" << 1 << 0;
        QTest::newRow("all: matches right of column 255")
            << x300 + "cat cat" << 0 << 0 << "cat" << "dog" << false << true << true
            << x300 + "dog dog" << 304 << 3;
        // The search text is 203 characters long and the document has only the 200 letters q, so
        // there is a hit only if the zzz is dropped.
        QTest::newRow("all: search text cut to 200 characters")
            << "-" + q200 + "-" << 0 << 0 << q200 + "zzz" << "r" << false << true << true
            << "-r-" << 1 << 1;
        QTest::newRow("ok: only the first occurrence")
            << "cat cat" << 0 << 0 << "cat" << "dog" << false << true << false << "dog cat" << 0 << 3;
        // The selection covers 0 to 3, so the word at 4 is the first one behind it.
        QTest::newRow("ok, not from top: the next one behind the selection")
            << "cat cat cat" << 0 << 3 << "cat" << "dog" << false << false << false
            << "cat dog cat" << 4 << 3;
        // Selection inside one line: the search starts at its end, 7, and reaches only the word at
        // 8. Compare the next two rows, where a bare caret or a selection over lines moves the
        // start back to the beginning of the line.
        QTest::newRow("all, not from top: the selected word itself is skipped")
            << "cat cat cat" << 4 << 3 << "cat" << "dog" << false << false << true
            << "cat cat dog" << 8 << 3;
        QTest::newRow("all, not from top: caret mid-line, its whole line searched")
            << "cat cat" << 5 << 0 << "cat" << "dog" << false << false << true << "dog dog" << 4 << 3;
        // The selection runs from 6 to 14, over the line break at 9. The word at 0 lies before it
        // and is replaced all the same; the last hit is at 11 + 4 = 15.
        QTest::newRow("all, not from top: a selection over lines, from its first line's start")
            << "cat x cat\r\ncat cat" << 6 << 8 << "cat" << "dog" << false << false << true
            << "dog x dog\r\ndog dog" << 15 << 3;
        QTest::newRow("all, not from top: lines above the selection stay")
            << "cat\r\ncat" << 5 << 0 << "cat" << "dog" << false << false << true << "cat\r\ndog" << 5 << 3;
        QTest::newRow("all, from top: the selection is dropped, its text replaced too")
            << "cat\r\ncat" << 5 << 3 << "cat" << "dog" << false << true << true << "dog\r\ndog" << 5 << 3;
    }
    void replace()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, matchCase);
        QFETCH(bool, fromTop);
        QFETCH(bool, all);
        QFETCH(QString, result);
        QFETCH(int, endStart);
        QFETCH(int, endLength);
        QVERIFY(f->show(text));
        // The selection must be set after show() has put the text in and before the command runs,
        // since without the from-top flag it decides where the search starts.
        f->control.select(selStart, selLength);
        QVERIFY(replace({find, matchCase, fromTop, replacement}, all));
        QCOMPARE(f->control.text(), result);
        QCOMPARE(f->control.SelectionStart(), endStart);
        QCOMPARE(f->control.SelectionLength(), endLength);
        // Checked by content as well as by offsets, so a selection of the right length at a
        // shifted place fails too.
        QCOMPARE(f->control.SelectedText(), replacement);
        QCOMPARE(f->prompts.messages.size(), 0);
    }

    // Nothing replaced: the message names the search text as typed, and the
    // document and the selection are as they were.
    void nothingFound_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("fromTop");
        QTest::addColumn<bool>("all");
        QTest::newRow("absent text, Ok") << "zzz" << false << false << false;
        QTest::newRow("absent text, from top, Replace All") << "zzz" << false << true << true;
        QTest::newRow("other case with the case flag") << "table" << true << true << true;
        QTest::newRow("empty text is never found") << "" << false << true << true;
        // The selection made below is in the second line, while the only "one" is in the first.
        QTest::newRow("only above the selection, not from top") << "one" << false << false << true;
    }
    void nothingFound()
    {
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, fromTop);
        QFETCH(bool, all);
        const QString text = QStringLiteral("one TABLE\r\ntwo three");
        QVERIFY(f->show(text));
        // The first line with its break takes 11 characters, so 12 is inside "two". A selection
        // across a word boundary would not come about by itself from a search, which makes any
        // change of it visible.
        f->control.select(12, 3);
        QVERIFY(replace({find, matchCase, fromTop, QStringLiteral("new")}, all));
        // Comparing the whole list also proves that there was exactly one message, so first() in
        // the next check has an entry to read.
        QCOMPARE(f->prompts.messageTexts(), QStringList{notFound(find)});
        QCOMPARE(f->prompts.messages.first().kind, MessageKind::Information);
        QCOMPARE(f->control.text(), text);
        QCOMPARE(f->control.SelectionStart(), 12);
        QCOMPARE(f->control.SelectionLength(), 3);
    }

    // The text holds a match and the search would start from the top, so only the Cancel button
    // keeps it unchanged. No message may appear either, as no search took place.
    void cancelReplacesNothing()
    {
        QVERIFY(f->show(QStringLiteral("cat")));
        QVERIFY(runWithDialog(fillAndClick({QStringLiteral("cat"), false, true, QStringLiteral("dog")},
                                           &TFM_Replace::BT_Cancel),
                              [this] { f->commands.MNU_ReplaceClick(); }));
        QCOMPARE(f->control.text(), QStringLiteral("cat"));
        QCOMPARE(f->prompts.messages.size(), 0);
    }

    // One undo gives the text back as it was, however many replacements.
    void oneUndoStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("all");
        QTest::newRow("Replace All over several lines")
            << "a cat\r\ncat cat\r\ncat, cat" << true;
        // 51 words, 203 characters before and 305 after, since each tiger is two letters longer
        // than the cat it replaces.
        QTest::newRow("Replace All that grows the text") << "cat" + QString(" cat").repeated(50) << true;
        QTest::newRow("Ok") << "a cat\r\ncat" << false;
    }
    void oneUndoStep()
    {
        QFETCH(QString, text);
        QFETCH(bool, all);
        QVERIFY(f->show(text));
        QVERIFY(replace({QStringLiteral("cat"), false, true, QStringLiteral("tiger")}, all));
        // Without this check a command that replaced nothing would pass, as undo would have
        // nothing to take back.
        QVERIFY(f->control.text() != text);
        f->control.undo();
        QCOMPARE(f->control.text(), text);
    }

    void replacementLineBecomesTopLine_data()
    {
        QTest::addColumn<bool>("all");
        // Line numbers count from 0, like the loop index that builds the text.
        QTest::addColumn<int>("topLine");
        QTest::newRow("Ok: the first replacement") << false << 20;
        QTest::newRow("Replace All: the last replacement") << true << 90;
    }
    void replacementLineBecomesTopLine()
    {
        QFETCH(bool, all);
        QFETCH(int, topLine);
        QStringList lines;
        for (int i = 0; i < 120; ++i)
            lines << (i == 20 || i == 55 || i == 90 ? QStringLiteral("<HR>") : QStringLiteral("text"));
        QVERIFY(f->show(lines.join(QLatin1String("\r\n"))));
        // The search text is in lower case and the case flag is off, so it matches the upper-case
        // tags. The replacement does not contain the search text, so the count below is exactly
        // the number of replacements.
        QVERIFY(replace({QStringLiteral("<hr>"), false, true, QStringLiteral("<HR SIZE=2>")}, all));
        QCOMPARE(f->control.SelectedText(), QStringLiteral("<HR SIZE=2>"));
        QCOMPARE(LineOfOffset(f->control, f->control.SelectionStart()), topLine);
        QCOMPARE(f->control.firstVisibleLine(), topLine);
        QCOMPARE(f->control.text().count(QStringLiteral("<HR SIZE=2>")), all ? 3 : 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReplaceCommand)
#include "tst_replacecommand.moc"
