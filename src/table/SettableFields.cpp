/*
 * Gives the table editor its behaviour: field changes, window placement and the switch between
 * editing and preview. connectFields() ties each numeric field to its own handler or to the shared
 * SPINChange(), and the event filter turns focus arriving in a field into its enter handler.
 * Handlers correct a bad value by setting the field again, which runs them a second time with a
 * value that passes. The Columns and Rows handlers pass a good value on to the grid.
 */
#include "Settable.h"

#include "HtmlViewer.h"
#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "StringGrid.h"
#include "TableSettingFields.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace kivo {

namespace {

// These must match the order in which buildPages() adds the tabs.
constexpr int EditPage = 0;
constexpr int PreviewPage = 1;

// The field's value, raised to `minimum` when below it.
int AtLeast(const QSpinBox *field, int minimum)
{
    return std::max(field->value(), minimum);
}

// A heading field may not reach the count it belongs to; a count of 1
// gives 0, no limit.
int headingLimit(const QSpinBox *count)
{
    return std::max(count->value() - 1, 0);
}

} // namespace

void TFM_SetTable::connectFields()
{
    for (const TableSettingField &entry : TableSettingFields) {
        QSpinBox *field = this->*entry.field;
        // An entry without a handler of its own falls to SPINChange(), which needs to know the
        // field, hence the lambda that captures it.
        if (entry.change) {
            connect(field, &QSpinBox::valueChanged, this, entry.change);
        } else {
            connect(field, &QSpinBox::valueChanged, this,
                    [this, field](int value) { SPINChange(field, value); });
        }
        if (entry.enter)
            field->installEventFilter(this);
    }
    connect(BT_Preview, &QAbstractButton::clicked, this, &TFM_SetTable::BT_PreviewClick);
    connect(BT_Edit, &QAbstractButton::clicked, this, &TFM_SetTable::BT_EditClick);
    connect(BT_SaveWin, &QAbstractButton::clicked, this, &TFM_SetTable::BT_SaveWinClick);
    connect(BT_Export, &QAbstractButton::clicked, this, &TFM_SetTable::BT_ExportClick);
    connect(BT_Import, &QAbstractButton::clicked, this, &TFM_SetTable::BT_ImportClick);
}

// The enter handler runs before the field itself sees the focus event. The event is passed on, not
// swallowed, so the field still takes focus as usual.
bool TFM_SetTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const TableSettingField &entry : TableSettingFields) {
            if (entry.enter && watched == this->*entry.field)
                (this->*entry.enter)();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFM_SetTable::FormCreate()
{
    NB_Grid->setCurrentIndex(EditPage);
    const ProfileFile stored(m_settingsFile);
    const std::optional<QRect> placement =
        readWindowPlacement(stored, ini::Table::Section, outerPlacement(*this));
    if (placement)
        placeOnScreen(*this, *placement);
    else
        centreOnScreen(*this);
}

void TFM_SetTable::BT_SaveWinClick()
{
    ProfileFile stored(m_settingsFile);
    if (!writeWindowPlacement(stored, ini::Table::Section, outerPlacement(*this)))
        showError(m_prompts, unableToWriteMessage(m_settingsFile, stored.errorString()));
}

void TFM_SetTable::SCOLChange(int value)
{
    const int columns = AtLeast(SCOL, 1);
    if (columns != value)
        SCOL->setValue(columns);   // runs this handler again with the raised value
    else
        SG1->setColCount(columns + 1);
}

void TFM_SetTable::SROWChange(int value)
{
    const int rows = AtLeast(SROW, 1);
    if (rows != value)
        SROW->setValue(rows);
    else
        SG1->setRowCount(rows + 1);
}

// A heading field is brought under the limit it took on being entered
// (QSpinBox's own maximum would refuse the keystroke instead).
void TFM_SetTable::SPINChange(QSpinBox *field, int value)
{
    int corrected = AtLeast(field, 0);
    // With 3 rows the limit is 2: a 5 typed into SHROW is set back to 2, and the nested call finds
    // 2 equal to its value and stops. Fields other than SHROW and SHCOL get 0 and so no upper
    // limit here.
    const int limit = field == SHROW ? m_headingRowsLimit : field == SHCOL ? m_headingColsLimit : 0;
    if (limit > 0)
        corrected = std::min(corrected, limit);
    if (corrected != value)
        field->setValue(corrected);
}

void TFM_SetTable::SHROWEnter()
{
    // Taken anew at each entry; a row count changed while the focus is elsewhere counts from the
    // next time this field is entered.
    m_headingRowsLimit = headingLimit(SROW);
}

void TFM_SetTable::SHCOLEnter()
{
    m_headingColsLimit = headingLimit(SCOL);
}

void TFM_SetTable::BT_PreviewClick()
{
    // BuildTable() reads only committed cells, so the open edit is stored first. The markup is
    // built on every click, which lets a second click refresh the preview.
    SG1->commitPendingEdit();
    NB_Grid->setCurrentIndex(PreviewPage);
    PreViewGrid->LoadLines(BuildTable());
    BT_Edit->setEnabled(true);
}

void TFM_SetTable::BT_EditClick()
{
    NB_Grid->setCurrentIndex(EditPage);
    BT_Edit->setEnabled(false);
}

} // namespace kivo
