/*
 * Checks InsertTagPair on an HtmlEdit reached through a TextControl. The table gives the text
 * before and after with the selection in square brackets and the caret as a bar, which
 * test::parseMarked turns into text, start and length. The start tag goes before the selection and
 * the end tag after it, and the caret ends up right behind the start tag with nothing selected.
 * The remaining tests cover a backward selection, a large text and undo.
 */
#include "UserTagCommands.h"

#include "HtmlEdit.h"
#include "MarkedText.h"
#include "TextControl.h"

#include <QTest>

using namespace kivo;

// The tag pair put around the selection or at the caret.
class TstUserTagCommands : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;

private slots:
    // A new editor for each test and table row, so that no text, selection or undo history is
    // carried over.
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
    }
    void cleanup() { delete edit; }

    void pairGoesAroundTheSelection_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("startTag");
        QTest::addColumn<QString>("endTag");
        QTest::addColumn<QString>("after");
        // The selection starts at 4 and the start tag has 3 characters, so the caret belongs at 7.
        QTest::newRow("selected word") << "one [word] two" << "<B>" << "</B>" << "one <B>|word</B> two";
        QTest::newRow("caret only") << "one| two" << "<B>" << "</B>" << "one<B>|</B> two";
        // The text stays as it was, but the selection is still given up and the caret goes to its
        // start.
        QTest::newRow("empty pair leaves the selection's text")
            << "one [word] two" << "" << "" << "one |word two";
        QTest::newRow("empty end tag") << "[x]" << "<BR>" << "" << "<BR>|x";
        QTest::newRow("empty start tag") << "[x]" << "" << "</P>" << "|x</P>";
        // The line break counts as two characters, so this selection is 4 long.
        QTest::newRow("selection across a line break")
            << "a[b\r\nc]d" << "<PRE>" << "</PRE>" << "a<PRE>|b\r\nc</PRE>d";
        QTest::newRow("selection of the whole text")
            << "[<P>text</P>]" << "<DIV CLASS=\"x, y\">" << "</DIV>" << "<DIV CLASS=\"x, y\">|<P>text</P></DIV>";
        // Qt's toPlainText turns a no-break space into a plain one, so text taken that way would
        // not match.
        QTest::newRow("no-break space and tab in the selection")
            << QStringLiteral("[a\u00a0b\tc]") << "<I>" << "</I>" << QStringLiteral("<I>|a\u00a0b\tc</I>");
    }
    void pairGoesAroundTheSelection()
    {
        QFETCH(QString, before);
        QFETCH(QString, startTag);
        QFETCH(QString, endTag);
        QFETCH(QString, after);
        const test::Marked given = test::parseMarked(before);
        const test::Marked expected = test::parseMarked(after);
        QVERIFY(control->setText(given.text));
        control->select(given.start, given.length);
        InsertTagPair(*control, startTag, endTag);
        QCOMPARE(control->text(), expected.text);
        QCOMPARE(control->SelectionStart(), expected.start);
        QCOMPARE(control->SelectionLength(), 0);
    }

    void selectionMadeBackwardsIsWrappedToo()
    {
        QVERIFY(control->setText(QStringLiteral("one word two")));
        QTextCursor cursor(edit->document());
        cursor.setPosition(8);
        // The anchor stays at 8 and the caret moves back to 4, so the caret is at the start of the
        // selection.
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        InsertTagPair(*control, QStringLiteral("<B>"), QStringLiteral("</B>"));
        QCOMPARE(control->text(), QStringLiteral("one <B>word</B> two"));
        QCOMPARE(control->SelectionStart(), 7);
    }

    void largeDocumentKeepsEverySelectedCharacter()
    {
        QString line = QStringLiteral("0123456789 \u00e9\u00a0<p>");
        QString text;
        while (text.size() < 300'000)
            text += line + QStringLiteral("\r\n");
        QVERIFY(control->setText(text));
        // Each line is 18 characters long with its break, so the selection starts at offset 13 of
        // one line and ends at offset 2 of another, about 8,300 lines further on.
        const int start = 100'003;
        const int length = 150'001;
        control->select(start, length);
        const QString selected = control->SelectedText();
        QCOMPARE(selected.size(), length);
        InsertTagPair(*control, QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>"));
        const QString result = control->text();
        // The tags have 12 and 13 characters. The pieces compared below cover the whole result, so
        // a character lost or changed anywhere shows.
        QCOMPARE(result.size(), text.size() + 12 + 13);
        QCOMPARE(result.left(start), text.left(start));
        QCOMPARE(result.mid(start, 12), QStringLiteral("<BLOCKQUOTE>"));
        QCOMPARE(result.mid(start + 12, length), text.mid(start, length));
        QCOMPARE(result.mid(start + 12 + length, 13), QStringLiteral("</BLOCKQUOTE>"));
        QCOMPARE(result.mid(start + 25 + length), text.mid(start + length));
        QCOMPARE(control->SelectionStart(), start + 12);
    }

    void pairIsOneUndoStep()
    {
        QVERIFY(control->setText(QStringLiteral("one word two")));
        control->select(4, 4);
        InsertTagPair(*control, QStringLiteral("<B>"), QStringLiteral("</B>"));
        // A single undo has to take back both tags, and must not take back the text from setText.
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("one word two"));
    }
};

QTEST_MAIN(TstUserTagCommands)
#include "tst_usertagcommands.moc"
