/*
 * Checks how the element dialog turns a chosen type and a grid of property values into lines of
 * HTML. Column 0 of the grid holds the property names and column 1 the values, with the caption in
 * row 0 and the name in row 1. Some tests build the dialog themselves and read its lines; others
 * call ElementDialog, which blocks until the dialog closes, so a driver that fills the dialog and
 * clicks a button has to exist before the call.
 */
#include "Fmelem.h"
#include "ModalDialogDriver.h"
#include "StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kivo;

// Lets the enum travel through the data columns and QFETCH. The macro has to stand at global
// scope, outside the namespaces.
Q_DECLARE_METATYPE(kivo::ElementType)

namespace {

QStringList propertyColumn(const TFM_Element &dialog)
{
    QStringList names;
    for (int row = 0; row < dialog.SG1->rowCount(); ++row)
        names << dialog.SG1->cell(0, row);
    return names;
}

// Types `text` into the value cell of `row` as the user does, leaving the
// cell's editor open.
void typeIntoRow(TFM_Element &dialog, int row, const QString &text)
{
    // The editor of a cell typed before closes for good first.
    dialog.SG1->commitPendingEdit();
    // A closed cell editor is deleted later, through the event queue. Running those deletions now
    // keeps the search below from finding the old editor instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog.SG1->setRow(row);
    dialog.SG1->setCol(1);
    dialog.SG1->edit(dialog.SG1->currentIndex());
    auto *editor = dialog.SG1->viewport()->findChild<QLineEdit *>();
    // A failed check here leaves just this helper; the test that called it runs on.
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
}

} // namespace

// The new form element dialog with its real widgets.
class TestElementDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(!QApplication::activeModalWidget()); }

    void initialControls()
    {
        TFM_Element dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Form Element"));
        QCOMPARE(dialog.CB_ElmType->count(), 10);
        QCOMPARE(dialog.CB_ElmType->itemText(9), QStringLiteral("List - Multiple Select"));
        QCOMPARE(dialog.MOPT_List->toPlainText(), QStringLiteral("Option 1\nOption 2\nOption 3"));
        QVERIFY(!dialog.CHK_NewLine->isChecked());
        QCOMPARE(dialog.CHK_NewLine->text(), QStringLiteral("&Start at New line"));
        QCOMPARE(dialog.CHK_NewLine->toolTip(), QStringLiteral("Auto append <P> to form element"));
        QVERIFY(dialog.BT_Add->isDefault());
        QCOMPARE(dialog.SG1->fixedCols(), 1);
        QCOMPARE(dialog.SG1->fixedRows(), 0);
        QCOMPARE(dialog.SG1->colCount(), 2);
        // Typing starts in the caption's value.
        QCOMPARE(dialog.SG1->row(), 0);
        QCOMPARE(dialog.SG1->col(), 1);
    }

    void opensOnTextWhateverWasChosen()
    {
        TFM_Element dialog;
        dialog.CB_ElmType->setCurrentIndex(int(ElementType::TextArea));
        QCOMPARE(dialog.width(), TFM_Element::WideWidth);
        // Showing the dialog resets the choice: the TextArea picked before gives way to Text, and
        // the width goes back from wide to narrow with it.
        dialog.show();
        QCOMPARE(dialog.elementType(), ElementType::Text);
        QCOMPARE(dialog.width(), TFM_Element::NarrowWidth);
        QCOMPARE(propertyColumn(dialog), propertiesOf(ElementType::Text));
    }

    void typeChoiceShapesTheDialog_data()
    {
        QTest::addColumn<ElementType>("type");
        QTest::addColumn<bool>("checkedBox");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("optionList");
        // The row names double as expected values: each must equal the caption of its type in the
        // combo box, so a row cannot be renamed freely.
        QTest::newRow("Password Box") << ElementType::PasswordBox << false << 270 << false;
        QTest::newRow("Hidden") << ElementType::Hidden << false << 270 << false;
        QTest::newRow("CheckBox") << ElementType::CheckBox << true << 270 << false;
        QTest::newRow("Radio") << ElementType::Radio << true << 270 << false;
        QTest::newRow("Button - Reset") << ElementType::ButtonReset << false << 270 << false;
        QTest::newRow("TextArea") << ElementType::TextArea << false << 480 << true;
        QTest::newRow("List - Drop-Down") << ElementType::ListDropDown << false << 480 << true;
        QTest::newRow("List - Multiple Select") << ElementType::ListMultipleSelect << false << 480 << true;
    }
    void typeChoiceShapesTheDialog()
    {
        QFETCH(ElementType, type);
        QFETCH(bool, checkedBox);
        QFETCH(int, width);
        QFETCH(bool, optionList);
        TFM_Element dialog;
        dialog.show();
        QVERIFY(!dialog.CHK1->isVisible());
        QVERIFY(!dialog.MOPT_List->isVisible());
        dialog.CB_ElmType->setCurrentIndex(int(type));
        QCOMPARE(dialog.CB_ElmType->currentText(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(propertyColumn(dialog), propertiesOf(type));
        QCOMPARE(dialog.SG1->rowCount(), propertiesOf(type).size());
        QCOMPARE(dialog.CHK1->isVisible(), checkedBox);
        QCOMPARE(dialog.width(), width);
        // Equal minimum and maximum mean the user cannot change the width; a change of type has to
        // move both limits.
        QCOMPARE(dialog.minimumWidth(), width);
        QCOMPARE(dialog.maximumWidth(), width);
        QCOMPARE(dialog.MOPT_List->isVisible(), optionList);
        if (optionList)
            QVERIFY(dialog.MOPT_List->geometry().right() < width);
    }

    void valuesStayInTheirRowsAcrossTypes()
    {
        TFM_Element dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        typeIntoRow(dialog, 1, QStringLiteral("ok"));
        typeIntoRow(dialog, 2, QStringLiteral("yes"));
        typeIntoRow(dialog, 3, QStringLiteral("20"));
        // Takes over the 20 whose cell editor is still open, before the change of type rebuilds
        // the rows.
        dialog.SG1->commitPendingEdit();
        dialog.CB_ElmType->setCurrentIndex(int(ElementType::CheckBox));
        dialog.CHK1->setChecked(true);
        // A check box has no fourth row, so the 20 typed into row 3 drops out of its line. The
        // value is kept by row, though, and returns as SIZE=20 once the type is Text again.
        QCOMPARE(propertyColumn(dialog), (QStringList{"CAPTION", "NAME", "VALUE"}));
        QCOMPARE(dialog.lines(), QStringList{"<INPUT TYPE=CheckBox CHECKED NAME=\"ok\" VALUE=\"yes\">\r\n"});
        dialog.CB_ElmType->setCurrentIndex(int(ElementType::Text));
        QCOMPARE(dialog.lines(), QStringList{"<INPUT TYPE=Text NAME=\"ok\" VALUE=\"yes\" SIZE=20>\r\n"});
    }

    void tickOfAHiddenBoxCountsNot()
    {
        TFM_Element dialog;
        dialog.CB_ElmType->setCurrentIndex(int(ElementType::Radio));
        dialog.CHK1->setChecked(true);
        // The tick set under Radio stays out of the line for a submit button, a type that does not
        // offer the box.
        dialog.CB_ElmType->setCurrentIndex(int(ElementType::ButtonSubmit));
        QCOMPARE(dialog.lines(), QStringList{"<INPUT TYPE=Submit>\r\n"});
    }

    void addedAtOnceGivesAnEmptyTextField()
    {
        QStringList lines{QStringLiteral("kept\r\n")};
        // Nothing is filled in, so the line carries the type alone, without empty NAME or VALUE
        // attributes, and goes behind the line already in the list.
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) { dialog.BT_Add->click(); });
        QVERIFY(ElementDialog(lines));
        QCOMPARE(lines, (QStringList{"kept\r\n", "<INPUT TYPE=Text>\r\n"}));
    }

    void addTakesTheCellStillBeingTyped()
    {
        QStringList lines;
        const test::ModalDialogDriver<TFM_Element> closer(
            [](TFM_Element &dialog) {
                typeIntoRow(dialog, 0, QStringLiteral("Name:"));
                // Makes sure the cell is still open, or the test would prove nothing. Clicking
                // from code does not move the focus, so Add itself has to take over the typed
                // text. The caption then stands before the tag, followed by a blank, and the
                // ticked box puts <P> in front.
                QVERIFY(dialog.SG1->isEditing());
                dialog.CHK_NewLine->setChecked(true);
                dialog.BT_Add->click();
            },
            {.ready = test::DialogDriving::Ready::Active});
        QVERIFY(ElementDialog(lines));
        QCOMPARE(lines, QStringList{"<P>Name: <INPUT TYPE=Text>\r\n"});
    }

    void optionListFromTheMemo()
    {
        QStringList lines;
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            dialog.CB_ElmType->setCurrentIndex(int(ElementType::ListDropDown));
            dialog.SG1->setCell(1, 1, QStringLiteral("c"));
            // The line feed at the end of the memo must not give a third, empty option.
            dialog.MOPT_List->setPlainText(QStringLiteral("Red\nGreen\n"));
            dialog.BT_Add->click();
        });
        QVERIFY(ElementDialog(lines));
        QCOMPARE(lines, (QStringList{"<SELECT NAME=\"c\">\r\n", "<OPTION>Red\r\n", "<OPTION>Green\r\n",
                                     "</SELECT>\r\n"}));
    }

    void cancelLeavesTheLinesUntouched()
    {
        QStringList lines{QStringLiteral("kept\r\n")};
        const test::ModalDialogDriver<TFM_Element> closer([](TFM_Element &dialog) {
            // A value is entered first, so the unchanged list shows that Cancel drops input and
            // not merely that there was none.
            dialog.SG1->setCell(1, 1, QStringLiteral("lost"));
            dialog.BT_Cancel->click();
        });
        QVERIFY(!ElementDialog(lines));
        QCOMPARE(lines, QStringList{"kept\r\n"});
    }
};

QTEST_MAIN(TestElementDialog)
#include "tst_fmelem.moc"
