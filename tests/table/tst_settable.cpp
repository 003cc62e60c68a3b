/*
 * Tests the table editor dialog TFM_SetTable through its public members, its named child widgets
 * and simulated typing. Each test builds its own dialog on a settings path in a temporary
 * directory and on scripted prompts. Values go in through load(), setValue() or key clicks and are
 * read back from settings(), BuildTable(), the grid SG1 or the preview. The grid has one fixed row
 * and one fixed column, so its counts stand one above the data counts throughout. The tests share
 * the settings path and the prompts, which init() and cleanup() reset around each run.
 */
#include "Settable.h"

#include "HtmlViewer.h"
#include "NumericField.h"
#include "ProfileFile.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"
#include "TableMarkup.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Types `text` into the field as the user does, replacing what it shows.
void typeInto(QSpinBox *field, const QString &text)
{
    field->selectAll();
    // Delete comes first, so the field passes through its emptied state, where it shows its
    // minimum selected, and the first digit typed replaces that. With an empty `text` nothing
    // follows, and the field stays as emptying left it.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Sends the focus event straight to the field, so its handling of entry runs although the dialog
// is not shown and no real focus moves.
void enter(QSpinBox *field)
{
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focusIn);
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once for
// each row, init() and cleanup() included.
class TstSetTable : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        m_settingsFile = m_home.filePath(QStringLiteral("KIVO.INI"));
        // A placement saved by one test would otherwise be read by the next dialog. The result is
        // ignored, because there is usually no file to remove.
        QFile::remove(m_settingsFile);
    }
    // The check must come before the clearing, which drops what it looks at. Without the clearing,
    // messages would carry over, since m_prompts lives as long as the test object.
    void cleanup()
    {
        m_prompts.verifyNoUnexpectedMessages();
        m_prompts.clearMessages();
    }

    void namesCaptionsAndHints()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Table Editor"));
        // The doubled ampersand is Qt's escape for a plain one; a single ampersand would mark a
        // shortcut key.
        QCOMPARE(dialog.findChild<QPushButton *>("BT_SaveWin")->text(),
                 QStringLiteral("Save Window Size && Position"));
        QCOMPARE(dialog.findChild<QPushButton *>("BT_Import")->toolTip(),
                 QStringLiteral("Import Table Data From A Comma Delimited File"));
        QCOMPARE(dialog.findChild<QPushButton *>("BT_Export")->toolTip(),
                 QStringLiteral("Export Table Data To a Comma Delimited File"));
        QCOMPARE(dialog.findChild<QPushButton *>("BT_Preview")->toolTip(),
                 QStringLiteral("Preview/Refresh Table"));
        QVERIFY(!dialog.findChild<QPushButton *>("BT_Edit")->isEnabled());
        QCOMPARE(dialog.NB_Grid->tabText(0), QStringLiteral("Edit"));
        QCOMPARE(dialog.NB_Grid->tabText(1), QStringLiteral("Preview"));
        QCOMPARE(dialog.NB_Grid->currentIndex(), 0);
        QCOMPARE(dialog.SG1->fixedRows(), 1);
        QCOMPARE(dialog.SG1->fixedCols(), 1);
        // Three data columns and the fixed one; the rows add up the same way.
        QCOMPARE(dialog.SG1->colCount(), 4);
        QCOMPARE(dialog.SG1->rowCount(), 4);
        QVERIFY(!dialog.PreViewGrid->ViewImages());
        // Ties the fields' starting values to the defaults of TableSettings: a default changed on
        // one side only fails here.
        QCOMPARE(dialog.settings(), TableSettings());
    }

    // The settings strip holds three rows of three fields, each a label
    // beside its field, the fields starting in the strip's third column.
    void eachFieldHasItsNameLabelRangeAndPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("labelColumn");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("initial");
        // After the name and label come the grid row, the label's column, the minimum and the
        // starting value. Only the two counts have a minimum of 1, as a table needs at least one
        // cell.
        QTest::newRow("columns") << "SCOL" << "Columns" << 0 << 2 << 1 << 3;
        QTest::newRow("heading cols") << "SHCOL" << "Heading Cols" << 0 << 4 << 0 << 0;
        QTest::newRow("width") << "SWidth" << "Width" << 0 << 6 << 0 << 0;
        QTest::newRow("rows") << "SROW" << "Rows" << 1 << 2 << 1 << 3;
        QTest::newRow("heading rows") << "SHROW" << "Heading Rows" << 1 << 4 << 0 << 0;
        QTest::newRow("height") << "SHeight" << "Height" << 1 << 6 << 0 << 0;
        QTest::newRow("cell padding") << "SCP" << "Cell Padding" << 2 << 2 << 0 << 0;
        QTest::newRow("cell spacing") << "SCS" << "Cell Spacing" << 2 << 4 << 0 << 0;
        QTest::newRow("border width") << "SBS" << "Border Width" << 2 << 6 << 0 << 1;
    }
    void eachFieldHasItsNameLabelRangeAndPlace()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(int, row);
        QFETCH(int, labelColumn);
        QFETCH(int, minimum);
        QFETCH(int, initial);
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        auto *field = dialog.findChild<QSpinBox *>(name);
        QVERIFY(field);
        QVERIFY(qobject_cast<NumericField *>(field));
        QCOMPARE(field->minimum(), minimum);
        // The upper limit is the same for all nine fields, so it has no column in the data.
        QCOMPARE(field->maximum(), 65535);
        QCOMPARE(field->value(), initial);
        QVERIFY(field->toolTip().isEmpty());
        auto *strip = dialog.findChild<QWidget *>("PA_Setting");
        QVERIFY(strip);
        auto *grid = qobject_cast<QGridLayout *>(strip->layout());
        QVERIFY(grid);
        // The field stands one column after its label: SHeight has its label in row 1, column 6,
        // and itself in column 7.
        QCOMPARE(grid->itemAtPosition(row, labelColumn + 1)->widget(), field);
        auto *caption = qobject_cast<QLabel *>(grid->itemAtPosition(row, labelColumn)->widget());
        QVERIFY(caption);
        QCOMPARE(caption->text(), label);
        QCOMPARE(caption->buddy(), field);
    }

    // Tab goes along the rows: the counts, the heading counts and the size,
    // then the spacing.
    void fieldsTakeTabInReadingOrder()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at SCOL. The test stands at
        // the loop's end because the walk also begins there. Widgets other than spin boxes are
        // passed over.
        QWidget *widget = dialog.SCOL;
        do {
            if (qobject_cast<QSpinBox *>(widget))
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != dialog.SCOL);
        QCOMPARE(order, QStringList({"SCOL", "SHCOL", "SWidth", "SROW", "SHROW", "SHeight", "SCP",
                                     "SCS", "SBS"}));
    }

    // Nine different values, so that a setting read from or written to
    // another's field shows.
    void eachSettingLoadsIntoItsOwnField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("columns") << "SCOL" << 11;
        QTest::newRow("rows") << "SROW" << 12;
        QTest::newRow("heading cols") << "SHCOL" << 3;
        QTest::newRow("heading rows") << "SHROW" << 4;
        QTest::newRow("cell padding") << "SCP" << 5;
        QTest::newRow("cell spacing") << "SCS" << 6;
        QTest::newRow("width") << "SWidth" << 7;
        QTest::newRow("height") << "SHeight" << 8;
        QTest::newRow("border width") << "SBS" << 9;
    }
    void eachSettingLoadsIntoItsOwnField()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        ParsedTable table;
        // The values follow the member order of TableSettings: data columns, data rows, heading
        // columns, heading rows, padding, spacing, width, height and border. They must agree with
        // the rows above; reordering the members would put them into the wrong settings.
        table.settings = {11, 12, 3, 4, 5, 6, 7, 8, 9, QStringLiteral("Title"),
                          CaptionAlignment::Bottom};
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.load(table);
        QCOMPARE(dialog.findChild<QSpinBox *>(name)->value(), value);
        // The whole struct is compared, so caption text and alignment must also survive the way
        // through the widgets.
        QCOMPARE(dialog.settings(), table.settings);
    }

    // The caption's alignment buttons stand after the caption field, Top,
    // Bottom, Default; each alignment loads into its own button and back.
    void eachAlignmentHasItsOwnButton_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("place");
        QTest::newRow("top") << int(CaptionAlignment::Top) << "RB_ATOP" << "Align Top" << 2;
        QTest::newRow("bottom") << int(CaptionAlignment::Bottom) << "RB_ABOT" << "Align Bottom" << 3;
        QTest::newRow("default") << int(CaptionAlignment::Default) << "RB_ADefault" << "Default" << 4;
    }
    void eachAlignmentHasItsOwnButton()
    {
        QFETCH(int, alignment);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, place);
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        auto *button = dialog.findChild<QRadioButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(dialog.findChild<QWidget *>("PA_Head")->layout()->itemAt(place)->widget(), button);
        // Before anything is loaded only Default is on, so in that row the button is already
        // checked and load() must leave it so.
        QCOMPARE(button->isChecked(), CaptionAlignment(alignment) == CaptionAlignment::Default);
        ParsedTable table;
        table.settings.captionAlignment = CaptionAlignment(alignment);
        dialog.load(table);
        QCOMPARE(dialog.findChildren<QRadioButton *>().size(), 3);
        // Looks at all three buttons, so a load that turns on the right one but leaves another on
        // fails too.
        for (const QRadioButton *each : dialog.findChildren<QRadioButton *>())
            QCOMPARE(each->isChecked(), each == button);
        QCOMPARE(dialog.settings().captionAlignment, CaptionAlignment(alignment));
    }

    // With no button on (only code can turn the last one off), the caption
    // has no alignment.
    void noAlignmentButtonOnGivesTheDefault()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // Must come first: Qt ignores setChecked(false) on the checked button of an exclusive
        // group.
        dialog.RB_ADefault->setAutoExclusive(false);
        dialog.RB_ADefault->setChecked(false);
        QCOMPARE(dialog.settings().captionAlignment, CaptionAlignment::Default);
    }

    // No key that ends editing is sent, so these rows show what the field does while characters
    // still arrive. Values below the minimum are raised to it at once.
    void typedValuesKeepTheirMinimum_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("zero columns become one") << "SCOL" << "0" << 1;
        QTest::newRow("zero rows become one") << "SROW" << "0" << 1;
        QTest::newRow("columns take a typed count") << "SCOL" << "7" << 7;
        QTest::newRow("negative columns become one") << "SCOL" << "-3" << 1;
        QTest::newRow("negative rows become one") << "SROW" << "-3" << 1;
        QTest::newRow("a negative border width becomes zero") << "SBS" << "-4" << 0;
        QTest::newRow("emptied columns show one") << "SCOL" << "" << 1;
        QTest::newRow("emptied rows show one") << "SROW" << "" << 1;
        QTest::newRow("emptied padding shows zero") << "SCP" << "" << 0;
        // 7, 70, 700 and 7000 are taken in turn; the last zero would make 70000, so it is dropped
        // and 7000 stays.
        QTest::newRow("a digit taking padding past 65535 is refused") << "SCP" << "70000" << 7000;
        // The a and the percent sign are dropped one by one, which leaves 8 and 0 to join into 80.
        QTest::newRow("letters are refused") << "SWidth" << "8a0%" << 80;
        QTest::newRow("width at the 16-bit top") << "SWidth" << "65535" << 65535;
    }
    void typedValuesKeepTheirMinimum()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        auto *spin = dialog.findChild<QSpinBox *>(field);
        QVERIFY(spin);
        typeInto(spin, typed);
        QCOMPARE(spin->value(), shown);
        // The text is checked besides the value, as a spin box can hold one value while its line
        // still shows something else.
        QCOMPARE(spin->text(), QString::number(shown));
    }

    // The minimum shown for an emptied field is selected: the next digit
    // typed replaces it instead of joining it ("1" and "5" making 15).
    void digitTypedAfterEmptyingReplacesTheMinimum()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // Puts the cursor at the end with nothing selected, so that Backspace removes the starting
        // 3 and empties the field.
        dialog.SCOL->findChild<QLineEdit *>()->end(false);
        QTest::keyClick(dialog.SCOL, Qt::Key_Backspace);
        QCOMPARE(dialog.SCOL->text(), QStringLiteral("1"));
        // The minimum reaches the grid at once: one data column and the fixed one. Typing 5 then
        // makes it six.
        QCOMPARE(dialog.SG1->colCount(), 2);
        QTest::keyClicks(dialog.SCOL, QStringLiteral("5"));
        QCOMPARE(dialog.SCOL->text(), QStringLiteral("5"));
        QCOMPARE(dialog.SG1->colCount(), 6);
    }

    // A lone minus sign waits for its digits; left alone, the field shows its
    // minimum when editing ends.
    void loneMinusSignShowsTheMinimumWhenEditingEnds()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        typeInto(dialog.SROW, QStringLiteral("-"));
        QCOMPARE(dialog.SROW->text(), QStringLiteral("-"));
        // Return ends the editing; until then the minus sign stays in the field.
        QTest::keyClick(dialog.SROW, Qt::Key_Return);
        QCOMPARE(dialog.SROW->text(), QStringLiteral("1"));
        QCOMPARE(dialog.settings().dataRows, 1);
        QCOMPARE(dialog.SG1->rowCount(), 2);
    }

    // Both ways of changing a count must reach the grid: a typed 0, raised to 1, gives 2 columns
    // with the fixed one, and 6 set by code gives 7 rows.
    void countsResizeTheGrid()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        typeInto(dialog.SCOL, QStringLiteral("0"));
        QCOMPARE(dialog.SG1->colCount(), 2);
        dialog.SROW->setValue(6);
        QCOMPARE(dialog.SG1->rowCount(), 7);
        QCOMPARE(dialog.settings().dataRows, 6);
    }

    void valuesOverSixteenBitsAreCapped()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        ParsedTable table;
        // Cut down to 16 bits this would come out as 80, a believable width, so 65535 proves that
        // the value is capped and not wrapped.
        table.settings.tableWidth = 65536 + 80;
        table.settings.borderWidth = 100000;
        dialog.load(table);
        QCOMPARE(dialog.settings().tableWidth, 65535);
        QCOMPARE(dialog.settings().borderWidth, 65535);
    }

    void reopenedValuesBeyondIntAreCapped()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // The width is one more than the largest 32-bit int and the height is far beyond it, so
        // parsing must not wrap them or turn them into 0. The border, an ordinary number in the
        // same tag, must come through unchanged.
        dialog.load(ParseTable({"<TABLE Border=1 Width=2147483648 Height=99999999999>",
                                "<TR><TD>a</TD></TR>", "</TABLE>"}));
        QCOMPARE(dialog.settings().tableWidth, 65535);
        QCOMPARE(dialog.settings().tableHeight, 65535);
        QCOMPARE(dialog.settings().borderWidth, 1);
    }

    // The limit is the count less one, so that at least one data row or column is left: 3 rows
    // allow 2 heading rows, and a typed 5 ends as 2. A count of 1 sets no limit, where the same
    // rule would give 0.
    void headingLimitTakenOnEntering_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("countValue");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("shown");
        QTest::newRow("three rows allow two heading rows") << "SHROW" << "SROW" << 3 << "5" << 2;
        QTest::newRow("one row leaves heading rows unlimited") << "SHROW" << "SROW" << 1 << "5" << 5;
        QTest::newRow("four columns allow three heading cols") << "SHCOL" << "SCOL" << 4 << "9" << 3;
        QTest::newRow("one column leaves heading cols unlimited")
            << "SHCOL" << "SCOL" << 1 << "40" << 40;
    }
    void headingLimitTakenOnEntering()
    {
        QFETCH(QString, heading);
        QFETCH(QString, count);
        QFETCH(int, countValue);
        QFETCH(QString, typed);
        QFETCH(int, shown);
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        auto *headingField = dialog.findChild<QSpinBox *>(heading);
        // The count must be set before enter(), as the heading field takes its limit at that
        // moment.
        dialog.findChild<QSpinBox *>(count)->setValue(countValue);
        enter(headingField);
        typeInto(headingField, typed);
        QCOMPARE(headingField->value(), shown);
    }

    // Five rows allow four heading rows on entry. Lowering the rows to 2 afterwards leaves the 4
    // standing, although a new entry would then allow only 1.
    void headingValueStaysWhenTheCountChangesLater()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.SROW->setValue(5);
        enter(dialog.SHROW);
        typeInto(dialog.SHROW, QStringLiteral("4"));
        dialog.SROW->setValue(2);
        QCOMPARE(dialog.SHROW->value(), 4);
    }

    // With the starting three rows, an entry would limit the field to 2. Here no focus event is
    // sent, so 5 is kept.
    void headingUnlimitedBeforeEntering()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        typeInto(dialog.SHROW, QStringLiteral("5"));
        QCOMPARE(dialog.SHROW->value(), 5);
    }

    void shrinkingHidesCellsWithoutClearingThem()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // setCell() takes the column first: this is column 3 of row 1, and the next line fills
        // column 1 of row 3. Each lies in the part that is hidden below.
        dialog.SG1->setCell(3, 1, QStringLiteral("right"));
        dialog.SG1->setCell(1, 3, QStringLiteral("bottom"));
        dialog.SCOL->setValue(2);
        dialog.SROW->setValue(2);
        QCOMPARE(dialog.SG1->colCount(), 3);
        // Hidden cells must stay out of the markup, though the grid still holds their text.
        QCOMPARE(dialog.BuildTable(),
                 QStringList({"<TABLE Border=1>", "<TR><TD></TD><TD></TD></TR>",
                              "<TR><TD></TD><TD></TD></TR>", "</TABLE>"}));
        // Growing back brings the old texts into view again. In the list from BuildTable() the
        // table tag is entry 0, so data row 1 is entry 1 and row 3 is entry 3.
        dialog.SCOL->setValue(3);
        dialog.SROW->setValue(3);
        QCOMPARE(dialog.SG1->cell(3, 1), QStringLiteral("right"));
        QCOMPARE(dialog.BuildTable().at(1), QStringLiteral("<TR><TD></TD><TD></TD><TD>right</TD></TR>"));
        QCOMPARE(dialog.BuildTable().at(3), QStringLiteral("<TR><TD>bottom</TD><TD></TD><TD></TD></TR>"));
    }

    // The markup must follow the order on screen. The rows start as "a, b" and "c, empty". Moving
    // row 2 to place 1 gives "c, empty" and "a, b"; moving column 2 to place 1 then gives "empty,
    // c" and "b, a".
    void movedRowsAndColumnsKeepTheirNewOrder()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.SCOL->setValue(2);
        dialog.SROW->setValue(2);
        dialog.SG1->setCell(1, 1, QStringLiteral("a"));
        dialog.SG1->setCell(2, 1, QStringLiteral("b"));
        dialog.SG1->setCell(1, 2, QStringLiteral("c"));
        dialog.SG1->moveRow(2, 1);
        dialog.SG1->moveColumn(2, 1);
        QCOMPARE(dialog.BuildTable().mid(1, 2),
                 QStringList({"<TR><TD></TD><TD>c</TD></TR>", "<TR><TD>b</TD><TD>a</TD></TR>"}));
    }

    void okKeepsACellStillBeingTyped()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.show();
        dialog.SG1->setCol(2);
        dialog.SG1->setRow(1);
        dialog.SG1->edit(dialog.SG1->currentIndex());
        // The open cell editor is a child of the grid's viewport. Its text is not in the grid
        // until the editor is committed.
        auto *editor = dialog.SG1->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("typed"));
        // click() moves no focus, so the editor is not closed by losing it; OK itself has to take
        // over the typed text.
        dialog.BitBtn1->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.BuildTable().at(1), QStringLiteral("<TR><TD></TD><TD>typed</TD><TD></TD></TR>"));
    }

    void settingsFollowTheFields()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        QTest::keyClicks(dialog.ED_CAPTION, QStringLiteral("Prices"));
        dialog.RB_ABOT->click();
        dialog.SCOL->setValue(4);
        typeInto(dialog.SHROW, QStringLiteral("1"));
        typeInto(dialog.SCP, QStringLiteral("2"));
        typeInto(dialog.SCS, QStringLiteral("3"));
        typeInto(dialog.SWidth, QStringLiteral("400"));
        typeInto(dialog.SHeight, QStringLiteral("90"));
        typeInto(dialog.SBS, QStringLiteral("0"));
        // Only the changed members are set; data rows and heading columns keep their defaults, so
        // a field that writes into either of them shows as a difference.
        TableSettings expected;
        expected.dataColumns = 4;
        expected.headingRows = 1;
        expected.cellPadding = 2;
        expected.cellSpacing = 3;
        expected.tableWidth = 400;
        expected.tableHeight = 90;
        expected.borderWidth = 0;
        expected.captionText = QStringLiteral("Prices");
        expected.captionAlignment = CaptionAlignment::Bottom;
        QCOMPARE(dialog.settings(), expected);
        // A border of 0 leaves the Border attribute out of the tag altogether, and the other sizes
        // appear because they are above 0.
        QCOMPARE(dialog.BuildTable().first(),
                 QStringLiteral("<TABLE Width=400 Height=90 CELLPADDING=2 CELLSPACING=3>"));
        QCOMPARE(dialog.BuildTable().at(1), QStringLiteral("<CAPTION ALIGN=BOTTOM>Prices</CAPTION>"));
    }

    // Goes the full way round: markup is parsed, loaded into the fields and grid, and built again.
    // The heading row count is not written in the markup as a number; it comes from the first row
    // being made of TH cells.
    void loadFillsFieldsAndGrid()
    {
        const QStringList lines = {"<TABLE Border=2 Width=300 CELLPADDING=4>",
                                   "<CAPTION ALIGN=TOP>Stock</CAPTION>",
                                   "<TR><TH>Item</TH><TH>Count</TH></TR>",
                                   "<TR><TD>pens</TD><TD>12</TD></TR>", "</TABLE>"};
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.load(ParseTable(lines));
        const TableSettings s = dialog.settings();
        QCOMPARE(s.dataColumns, 2);
        QCOMPARE(s.dataRows, 2);
        QCOMPARE(s.headingRows, 1);
        QCOMPARE(s.borderWidth, 2);
        QCOMPARE(s.tableWidth, 300);
        QCOMPARE(s.cellPadding, 4);
        QCOMPARE(s.captionText, QStringLiteral("Stock"));
        QVERIFY(dialog.RB_ATOP->isChecked());
        QCOMPARE(dialog.SG1->colCount(), 3);
        QCOMPARE(dialog.SG1->rowCount(), 3);
        QCOMPARE(dialog.SG1->cell(1, 1), QStringLiteral("Item"));
        QCOMPARE(dialog.SG1->cell(2, 2), QStringLiteral("12"));
        // Compares whole lines, so the order and spelling of the attributes must come back as they
        // were, not just their values.
        QCOMPARE(dialog.BuildTable(), lines);
    }

    void previewShowsTheTableOnlyWhenAsked()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // Checked first, so that a viewer without its engine fails with the engine's own error and
        // not with a puzzling script result below.
        QVERIFY2(dialog.PreViewGrid->hasEngine(), qPrintable(dialog.PreViewGrid->engineError()));
        dialog.show();
        dialog.SG1->setCell(1, 1, QStringLiteral("first"));
        dialog.BT_Preview->click();
        QCOMPARE(dialog.NB_Grid->currentIndex(), 1);
        QVERIFY(dialog.BT_Edit->isEnabled());
        // Joins the text of all data cells with bars: three rows of three cells give eight bars,
        // so the result shows the cell count as well as the texts.
        const QString cellsScript = QStringLiteral(
            "Array.from(document.querySelectorAll('td')).map(c => c.textContent).join('|')");
        QCOMPARE(dialog.PreViewGrid->evaluateScript(cellsScript).toString(),
                 QStringLiteral("first||||||||"));
        dialog.BT_Edit->click();
        QCOMPARE(dialog.NB_Grid->currentIndex(), 0);
        QVERIFY(!dialog.BT_Edit->isEnabled());
        dialog.SG1->setCell(2, 1, QStringLiteral("second"));
        // The grid has changed but Preview was not clicked, so the page must still show the old
        // table.
        QCOMPARE(dialog.PreViewGrid->evaluateScript(cellsScript).toString(),
                 QStringLiteral("first||||||||"));
        dialog.BT_Preview->click();
        QCOMPARE(dialog.PreViewGrid->evaluateScript(cellsScript).toString(),
                 QStringLiteral("first|second|||||||"));
    }

    // The offscreen screen is 800 by 600: the editor's layout fits it whole.
    void placementCentredWithoutStoredPlace()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        QCOMPARE(outerPlacement(dialog), centredPlacement(dialog.size(), &dialog));
        QVERIFY(dialog.screen()->availableGeometry().contains(outerPlacement(dialog)));
    }

    void placementSavedAndRestored()
    {
        // Larger than the window's least size, which a placement cannot undercut.
        const QRect stored(60, 50, 720, 460);
        {
            TFM_SetTable dialog(m_prompts, m_settingsFile);
            dialog.setGeometry(stored);
            dialog.BT_SaveWin->click();
        }
        const ProfileFile settings(m_settingsFile);
        // Reading the file directly tells a failed save apart from a failed restore, which the
        // reopened dialog checks.
        QCOMPARE(readWindowPlacement(settings, QStringLiteral("Table"), QRect()), stored);
        TFM_SetTable reopened(m_prompts, m_settingsFile);
        QCOMPARE(outerPlacement(reopened), stored);
    }

    void placementThatCannotBeSavedSaysSo()
    {
        // Opening it for writing creates an ordinary file, which then stands where the settings
        // path needs a directory. Writing fails for any user this way, even root, whom permission
        // bits would not stop.
        QFile blocker(m_home.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString unwritable = blocker.fileName() + QStringLiteral("/KIVO.INI");
        TFM_SetTable dialog(m_prompts, unwritable);
        dialog.BT_SaveWin->click();
        const QStringList texts = m_prompts.messageTexts();
        QCOMPARE(texts.size(), 1);
        // The message must name the path, so the user can tell which file could not be written.
        QVERIFY2(texts.first().contains(unwritable), qPrintable(texts.first()));
    }

private:
    // Lives as long as the test object and removes the directory with it, so nothing stays behind
    // on disk.
    QTemporaryDir m_home;
    QString m_settingsFile;
    // Shared by the dialogs of all tests and outlives each of them, as they are locals of the test
    // slots.
    test::ScriptedPrompts m_prompts;
};

// Creates the QApplication that widgets need and runs the slots. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstSetTable)
#include "tst_settable.moc"
