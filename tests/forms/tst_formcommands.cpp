/*
 * Runs the two commands that put a form element or a whole form into the text, from the menu
 * handler through the dialog to the text control. A driver set up beforehand fills in the modal
 * dialog and presses its button while the handler is still running; afterwards the test reads
 * text, caret and modify flag from the control. Editor, control and commands are new for each
 * test, whereas the settings folder and the scripted prompts serve the whole run.
 */
#include "FormCommands.h"
#include "Fmelem.h"
#include "HtmlEdit.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Setform.h"
#include "StringGrid.h"
#include "TextControl.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The two form commands on a real text control, their dialogs filled by
// the test.
class TestFormCommands : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;
    FormCommands *forms = nullptr;

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        // Made with the widget as parent, like the control, so that deleting the widget in cleanup
        // is enough.
        forms = new FormCommands(*control, prompts, home.filePath("KIVO.INI"), edit);
    }
    void cleanup()
    {
        // The dialog must be gone before the widget under it is deleted.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        prompts.verifyNoUnexpectedMessages();
        delete edit;
    }

    void elementReplacesTheSelectionWithoutLineBreaksAdded()
    {
        QVERIFY(control->setText(QStringLiteral("ab-cd-ef")));
        // Selects "-cd-", which the element is to replace.
        control->select(2, 4);
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            dialog.SG1->setCell(1, 1, QStringLiteral("x"));
            dialog.BT_Add->click();
        });
        // Returns only when the dialog has closed, so the driver has to exist before this call and
        // the checks can follow at once.
        forms->AddFormElement1Click();
        const QString element = QStringLiteral("<INPUT TYPE=Text NAME=\"x\">\r\n");
        QCOMPARE(control->text(), QStringLiteral("ab") + element + QStringLiteral("ef"));
        // The element has 28 characters with its own break, so the caret stands at 30, right
        // before "ef".
        QCOMPARE(control->SelectionStart(), 2 + element.size());
        QVERIFY(control->ModifyFlag());
        // One undo brings back the old selection's text too: removing it and inserting the element
        // form a single step.
        control->undo();
        QCOMPARE(control->text(), QStringLiteral("ab-cd-ef"));
    }

    void dropDownOfThreeHundredOptionsArrivesWhole()
    {
        QStringList options;
        for (int option = 1; option <= 300; ++option)
            options << QStringLiteral("Choice %1").arg(option);
        const test::ModalDialogDriver<TFM_Element> closer([&](TFM_Element &dialog) {
            dialog.CB_ElmType->setCurrentIndex(int(ElementType::ListDropDown));
            dialog.MOPT_List->setPlainText(options.join(u'\n'));
            dialog.BT_Add->click();
        });
        forms->AddFormElement1Click();
        QCOMPARE(control->LineTotal(), 302);
        QCOMPARE(control->ReadLine(0), QStringLiteral("<SELECT>"));
        for (int option = 1; option <= 300; ++option)
            QCOMPARE(control->ReadLine(option), QStringLiteral("<OPTION>Choice %1").arg(option));
        QCOMPARE(control->ReadLine(301), QStringLiteral("</SELECT>"));
    }

    void cancelledElementChangesNothing()
    {
        QVERIFY(control->setText(QStringLiteral("keep")));
        // Cleared after setText, so that a flag set later would be the command's doing.
        control->setModifyFlag(false);
        control->select(1, 2);
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) { dialog.BT_Cancel->click(); });
        forms->AddFormElement1Click();
        QCOMPARE(control->text(), QStringLiteral("keep"));
        QCOMPARE(control->SelectionStart(), 1);
        QCOMPARE(control->SelectionLength(), 2);
        QVERIFY(!control->ModifyFlag());
    }

    void formOfThreeHundredLinesArrivesWhole()
    {
        QStringList code{QStringLiteral("<FORM>")};
        for (int line = 1; line <= 300; ++line)
            code << QStringLiteral("<INPUT NAME=\"f%1\">").arg(line);
        code << QStringLiteral("</FORM>");
        const test::ModalDialogDriver<TFM_SetForm> closer([&](TFM_SetForm &editor) {
            editor.Memo_FormCode->setPlainText(code.join(u'\n'));
            editor.BT_OK->click();
        });
        forms->AddNewForm1Click();
        // The memo was given LF; the control must hold CR LF, with one more break behind the last
        // line.
        QCOMPARE(control->text(), code.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
};

QTEST_MAIN(TestFormCommands)
#include "tst_formcommands.moc"
