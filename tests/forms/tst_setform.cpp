/*
 * Drives the form editor, whose code box starts as an empty form and is then changed from several
 * sides. Method and action rewrite its first line, the element dialog inserts on the second, and
 * the preview loads the whole code into a viewer. FormDialog wraps the editor as a modal dialog
 * and appends the code to a list of lines. Dialogs opened from a test block it, so their drivers
 * are created beforehand, and cleanup checks that no dialog or unexpected message is left.
 */
#include "Fmelem.h"
#include "Hreflnk.h"
#include "HtmlViewer.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Setform.h"
#include "StringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using namespace kivo;

namespace {

QString firstLine(const TFM_SetForm &editor)
{
    return editor.Memo_FormCode->document()->firstBlock().text();
}

// Blocks count from 0, and a break takes one position here, not two: behind <FORM> the second line
// starts at 7.
int secondLineStart(const TFM_SetForm &editor)
{
    return editor.Memo_FormCode->document()->findBlockByNumber(1).position();
}

} // namespace

// The form editor with its real widgets, its element and link dialogs
// driven by closers.
class TestFormEditor : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    QString settings;

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        settings = home.filePath(QStringLiteral("KIVO.INI"));
    }
    void cleanup()
    {
        QTRY_VERIFY(!QApplication::activeModalWidget());
        prompts.verifyNoUnexpectedMessages();
    }

    void initialControls()
    {
        TFM_SetForm editor(prompts, settings);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Form Editor"));
        QCOMPARE(editor.ED_Get->count(), 2);
        QCOMPARE(editor.ED_Get->itemText(1), QStringLiteral("Post"));
        QCOMPARE(editor.ED_Get->currentIndex(), -1);
        QVERIFY(editor.ED_Action->text().isEmpty());
        QCOMPARE(editor.SpeedButton1->text(), QStringLiteral("..."));
        QCOMPARE(editor.codeLines(), (QStringList{"<FORM>", "", "</FORM>"}));
        QVERIFY(!editor.Memo_FormCode->tabChangesFocus());
        QCOMPARE(editor.NB_FORM->tabText(0), QStringLiteral("Code"));
        QCOMPARE(editor.NB_FORM->tabText(1), QStringLiteral("PREVIEW"));
        QVERIFY(!editor.PreviewForm->ViewImages());
        QCOMPARE(editor.BT_PREVIEW->text(), QStringLiteral("&Preview"));
        QCOMPARE(editor.BT_OK->text(), QStringLiteral("&Insert FORM to Document"));
        QCOMPARE(editor.previewState(), 0);
    }

    void methodAndActionRewriteTheFirstLineOnEveryKey()
    {
        TFM_SetForm editor(prompts, settings);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // A first line edited by hand is overwritten.
        QTextCursor start(editor.Memo_FormCode->document());
        // A cursor made from the document stands at its start and is separate from the caret of
        // the code box, so the line becomes typed <FORM> before the method is chosen.
        start.insertText(QStringLiteral("typed "));
        editor.ED_Get->setCurrentIndex(1);
        QCOMPARE(firstLine(editor), QStringLiteral("<FORM  METHOD=\"Post\">"));
        const QString action = QStringLiteral("mailto:x");
        for (int typed = 1; typed <= action.size(); ++typed) {
            QTest::keyClick(editor.ED_Action, action.at(typed - 1).toLatin1());
            // Checked after each key, so a rewrite that waits for the field to lose focus would
            // fail at the first letter.
            QCOMPARE(firstLine(editor),
                     QStringLiteral("<FORM  METHOD=\"Post\" ACTION=\"%1\">").arg(action.left(typed)));
        }
        QCOMPARE(editor.codeLines().mid(1), (QStringList{"", "</FORM>"}));
    }

    void firstLineFromMethodAndAction_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("line");
        // The blank before the bracket tells a rewritten line from the untouched <FORM> a new
        // editor starts with.
        QTest::newRow("neither") << -1 << QString() << "<FORM >";
        // An action of blanks alone counts as none and leaves no ACTION attribute.
        QTest::newRow("action of a single blank") << 0 << " " << "<FORM  METHOD=\"Get\">";
        QTest::newRow("action only") << -1 << "/cgi-bin/a" << "<FORM  ACTION=\"/cgi-bin/a\">";
        // A bare quote would end the attribute early, so it is written as an entity.
        QTest::newRow("double quote in the action") << -1 << "a\"b" << "<FORM  ACTION=\"a&quot;b\">";
    }
    void firstLineFromMethodAndAction()
    {
        QFETCH(int, method);
        QFETCH(QString, action);
        QFETCH(QString, line);
        TFM_SetForm editor(prompts, settings);
        // A line edit sends no change signal when its text stays the same. Setting x first makes
        // even the empty action a real change; without it the row with neither value would never
        // rewrite the line.
        editor.ED_Action->setText(QStringLiteral("x"));
        editor.ED_Action->setText(action);
        editor.ED_Get->setCurrentIndex(method);
        QCOMPARE(firstLine(editor), line);
    }

    void actionFromTheLinkDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("line");
        QTest::newRow("confirmed") << true << "<FORM  ACTION=\"mailto:me@example.org\">";
        // After a cancel the line is not even rewritten, or it would read <FORM > with a blank.
        QTest::newRow("cancelled") << false << "<FORM>";
    }
    void actionFromTheLinkDialog()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, line);
        TFM_SetForm editor(prompts, settings);
        editor.show();
        bool remote = false;
        const test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            // The mode is noted while the dialog exists and checked after the click has returned.
            remote = dialog.mode() == LinkMode::Remote;
            dialog.ED_LINK->setText(QStringLiteral("mailto:me@example.org"));
            (confirm ? dialog.BitBtn1 : dialog.BitBtn2)->click();
        });
        editor.SpeedButton1->click();
        QVERIFY(remote);
        QCOMPARE(editor.ED_Action->text(), confirm ? QStringLiteral("mailto:me@example.org") : QString());
        QCOMPARE(firstLine(editor), line);
    }

    void elementsStackBelowTheFormLine()
    {
        TFM_SetForm editor(prompts, settings);
        editor.show();
        const QStringList names{QStringLiteral("A"), QStringLiteral("B")};
        int added = 0;
        // One driver serves both dialogs, because it keeps running on every poll. The counter
        // hands out A to the first dialog and B to the second.
        const test::ModalDialogDriver<TFM_Element> closer(
            [&](TFM_Element &dialog) {
                dialog.SG1->setCell(1, 1, names.value(added++));
                dialog.BT_Add->click();
            },
            {.runs = test::DialogDriving::Runs::EveryPoll});
        editor.BT_Element->click();
        // The caret left at the end by the user does not decide where the next one goes.
        editor.Memo_FormCode->moveCursor(QTextCursor::End);
        editor.BT_Element->click();
        QCOMPARE(added, 2);
        // Each element goes in at the start of the second line and pushes the earlier ones down,
        // so B stands above A and the empty line ends up below both.
        QCOMPARE(editor.codeLines(), (QStringList{"<FORM>", "<INPUT TYPE=Text NAME=\"B\">",
                                                  "<INPUT TYPE=Text NAME=\"A\">", "", "</FORM>"}));
    }

    void multipleSelectLeavesTheCaretBehindItsEnd()
    {
        TFM_SetForm editor(prompts, settings);
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            dialog.CB_ElmType->setCurrentIndex(int(ElementType::ListMultipleSelect));
            dialog.BT_Add->click();
        });
        editor.BT_ElementClick();
        // The five lines of the list take the place of the empty second line, so the closing form
        // tag follows them directly.
        QCOMPARE(editor.codeLines(), (QStringList{"<FORM>", "<SELECT MULTIPLE>", "<OPTION>Option 1",
                                                  "<OPTION>Option 2", "<OPTION>Option 3", "</SELECT>",
                                                  "</FORM>"}));
        const QTextCursor caret = editor.Memo_FormCode->textCursor();
        // Counted from 0, block 5 is the closing SELECT tag, and 9 is the length of that tag, so
        // the caret stands right behind it.
        QCOMPARE(caret.blockNumber(), 5);
        QCOMPARE(caret.positionInBlock(), 9);
    }

    void cancelledElementLeavesTheCode()
    {
        TFM_SetForm editor(prompts, settings);
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            dialog.SG1->setCell(1, 1, QStringLiteral("lost"));
            dialog.BT_Cancel->click();
        });
        editor.BT_ElementClick();
        QCOMPARE(editor.codeLines(), (QStringList{"<FORM>", "", "</FORM>"}));
    }

    void activationPutsTheCaretOnTheSecondLine()
    {
        TFM_SetForm editor(prompts, settings);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QCOMPARE(editor.Memo_FormCode->textCursor().position(), secondLineStart(editor));
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        // Waits until the editor has really lost activation; otherwise activating it again would
        // change nothing and the checks below would test the first activation.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        // The user left the caret at the end and the preview page showing.
        editor.Memo_FormCode->moveCursor(QTextCursor::End);
        editor.NB_FORM->setCurrentIndex(1);
        editor.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &editor);
        QCOMPARE(editor.Memo_FormCode->textCursor().position(), secondLineStart(editor));
        QCOMPARE(editor.NB_FORM->currentIndex(), 0);
    }

    void previewTogglesWithTheCode()
    {
        TFM_SetForm editor(prompts, settings);
        // The preview needs a working web engine. If it could not start, the test stops here and
        // reports the engine's own error text.
        QVERIFY2(editor.PreviewForm->hasEngine(), qPrintable(editor.PreviewForm->engineError()));
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.Memo_FormCode->setPlainText(QStringLiteral("<FORM>\n<INPUT TYPE=Text NAME=\"a\">\n</FORM>"));
        // Lists the names of the input fields in the loaded page, joined by a bar, so the result
        // shows which code the viewer holds.
        const QString fields = QStringLiteral(
            "Array.from(document.querySelectorAll('input')).map(f => f.name).join('|')");
        editor.BT_PREVIEW->click();
        QCOMPARE(editor.NB_FORM->currentIndex(), 1);
        QCOMPARE(editor.BT_PREVIEW->text(), QStringLiteral("Edit"));
        QVERIFY(!editor.BT_Element->isEnabled());
        QCOMPARE(editor.previewState(), 1);
        QCOMPARE(editor.PreviewForm->evaluateScript(fields).toString(), QStringLiteral("a"));

        // The code changes while the preview is showing, so the two fields found at the end can
        // only come from a load made by the click back.
        editor.Memo_FormCode->setPlainText(QStringLiteral("<FORM>\n<INPUT NAME=\"a\"><INPUT NAME=\"b\">\n</FORM>"));
        editor.BT_PREVIEW->click();
        QCOMPARE(editor.NB_FORM->currentIndex(), 0);
        // The caption returns without the ampersand, and so without the shortcut letter it had
        // when the editor opened.
        QCOMPARE(editor.BT_PREVIEW->text(), QStringLiteral("Preview"));
        QVERIFY(editor.BT_Element->isEnabled());
        QCOMPARE(editor.previewState(), 0);
        // Loaded on every click, the one back to the code too.
        QCOMPARE(editor.PreviewForm->evaluateScript(fields).toString(), QStringLiteral("a|b"));
    }

    void formDialogHandsOverTheCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QStringList>("lines");
        // The empty line inside the form is kept, but the line feed at the end adds no further
        // one. The lines are handed over without breaks, unlike those of the element dialog.
        QTest::newRow("inserted") << "<FORM >\n\n</FORM>\n" << true
                                  << QStringList{"before", "<FORM >", "", "</FORM>"};
        // Inserting empty code still counts as confirmed: the call returns true and adds no line.
        QTest::newRow("empty code inserted") << QString() << true << QStringList{"before"};
        QTest::newRow("cancelled") << "<FORM>" << false << QStringList{"before"};
    }
    void formDialogHandsOverTheCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, insert);
        QFETCH(QStringList, lines);
        QStringList handed{QStringLiteral("before")};
        const test::ModalDialogDriver<TFM_SetForm> closer([&](TFM_SetForm &editor) {
            editor.Memo_FormCode->setPlainText(code);
            (insert ? editor.BT_OK : editor.BT_Cancel)->click();
        });
        QCOMPARE(FormDialog(handed, prompts, settings), insert);
        QCOMPARE(handed, lines);
    }
};

QTEST_MAIN(TestFormEditor)
#include "tst_setform.moc"
