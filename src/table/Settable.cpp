/*
 * Builds the table editor's widgets and carries values both ways between them and the table's
 * data. The constructor creates the widgets, then connects them, then places the window; the
 * connecting step needs the pointers that the build methods store. Creating, reading and loading
 * the numeric fields and the caption buttons all loop over TableSettingFields and
 * CaptionAlignmentButtons, whose entries point to the members concerned. load() fills the widgets
 * from a parsed table, while settings() and the grid's cells feed BuildTable(), which makes the
 * markup.
 */
#include "Settable.h"

#include "HtmlViewer.h"
#include "NumericField.h"
#include "StringGrid.h"
#include "TableMarkup.h"
#include "TableSettingFields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kivo {

namespace {

// The fields hold 16-bit values; a larger one is capped, not wrapped.
constexpr int FieldMaximum = 65535;

// In a QDialog a push button is auto-default unless told otherwise, and Enter pressed in a field
// would then click one. Turning that off here keeps Enter from closing the editor or starting an
// import.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &hint = {})
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

// 70000 becomes 65535 and -5 becomes 0; a field whose own minimum is higher raises the result
// further by its range.
int capped(int value)
{
    return std::clamp(value, 0, FieldMaximum);
}

} // namespace

TFM_SetTable::TFM_SetTable(Prompts &prompts, QString settingsFile, QWidget *owner)
    : QDialog(owner), m_prompts(prompts), m_settingsFile(std::move(settingsFile))
{
    setWindowTitle(QStringLiteral("Table Editor"));
    setSizeGripEnabled(true);
    // Spreadsheets write comma-delimited files as .csv.
    m_exportDialog.filter =
        QStringLiteral("Text Files|*.TXT|Comma-Separated Files|*.csv|All Files|*.*");
    m_exportDialog.defaultExt = QStringLiteral("TXT");
    // The import dialog starts as a copy, so the filter and default extension must be set before
    // this line; from here on the two states are separate and each can keep its own file name.
    m_importDialog = m_exportDialog;
    m_importDialog.fileName = QStringLiteral("*.TXT");
    // connectFields() goes through the member pointers that buildLayout() fills, so it can't run
    // earlier. It also means that the starting values set while building reach no change handler.
    // FormCreate() comes after both, so that its placement wins over the size set in
    // buildLayout().
    buildLayout();
    connectFields();
    FormCreate();
    ED_CAPTION->setFocus();
}

TFM_SetTable::~TFM_SetTable() = default;

void TFM_SetTable::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildHead());
    layout->addWidget(buildPages(), 1);
    layout->addWidget(buildSettings());
    layout->addWidget(buildBottom());
    resize(560, 420);
}

QWidget *TFM_SetTable::buildHead()
{
    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("PA_Head"));
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    ED_CAPTION = new QLineEdit(head);
    ED_CAPTION->setObjectName(QStringLiteral("ED_CAPTION"));
    auto *label = new QLabel(QStringLiteral("Caption"), head);
    label->setBuddy(ED_CAPTION);
    row->addWidget(label);
    row->addWidget(ED_CAPTION, 1);
    // The buttons share the parent `head`, which makes them exclusive among themselves without a
    // button group. Each is stored in the member its entry points to.
    for (const CaptionAlignmentButton &entry : CaptionAlignmentButtons) {
        auto *button = new QRadioButton(QLatin1String(entry.caption), head);
        button->setObjectName(QLatin1String(entry.name));
        button->setChecked(entry.alignment == TableSettings().captionAlignment);
        this->*entry.button = button;
        row->addWidget(button);
    }
    return head;
}

QWidget *TFM_SetTable::buildPages()
{
    NB_Grid = new QTabWidget(this);
    NB_Grid->setObjectName(QStringLiteral("NB_Grid"));
    SG1 = new StringGrid(NB_Grid);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setFixedRows(1);
    SG1->setFixedCols(1);
    // These counts include the fixed row and column, so 4 by 4 leaves 3 by 3 cells for the table's
    // text.
    SG1->setColCount(4);
    SG1->setRowCount(4);
    SG1->setDefaultColWidth(100);
    SG1->setDefaultRowHeight(20);
    SG1->setColumnWidth(0, 12);
    SG1->setRowHeight(0, 12);
    SG1->setColSizing(true);
    SG1->setRowMoving(true);
    SG1->setColMoving(true);
    PreViewGrid = new HtmlViewer(NB_Grid);
    PreViewGrid->setObjectName(QStringLiteral("PreViewGrid"));
    PreViewGrid->setViewImages(false);
    NB_Grid->addTab(SG1, QStringLiteral("Edit"));
    NB_Grid->addTab(PreViewGrid, QStringLiteral("Preview"));
    return NB_Grid;
}

QSpinBox *TFM_SetTable::addSpin(const TableSettingField &entry)
{
    auto *spin = new NumericField(this);
    spin->setObjectName(QLatin1String(entry.name));
    spin->setToolTip(QLatin1String(entry.hint));
    // QSpinBox clamps a value to the range in force, so the range is set before the value.
    spin->setRange(entry.minimum, FieldMaximum);
    spin->setValue(TableSettings().*entry.setting);
    return spin;
}

QWidget *TFM_SetTable::buildSettings()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("PA_Setting"));
    auto *grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    BT_Import = makeButton(strip, "BT_Import", QStringLiteral("&Import"),
                           QStringLiteral("Import Table Data From A Comma Delimited File"));
    BT_Export = makeButton(strip, "BT_Export", QStringLiteral("&Export"),
                           QStringLiteral("Export Table Data To a Comma Delimited File"));
    BT_Edit = makeButton(strip, "BT_Edit", QStringLiteral("Edit"));
    BT_Edit->setEnabled(false);
    BT_Preview = makeButton(strip, "BT_Preview", QStringLiteral("&Preview"),
                            QStringLiteral("Preview/Refresh Table"));
    grid->addWidget(BT_Import, 0, 0);
    grid->addWidget(BT_Export, 1, 0);
    grid->addWidget(BT_Edit, 0, 1);
    grid->addWidget(BT_Preview, 1, 1);
    // The fields follow the buttons' two columns, each with its label before it.
    constexpr int FirstFieldColumn = 2;
    int index = 0;
    for (const TableSettingField &entry : TableSettingFields) {
        QSpinBox *field = addSpin(entry);
        this->*entry.field = field;
        auto *label = new QLabel(QLatin1String(entry.label), strip);
        label->setBuddy(field);
        // Each field takes two grid columns, label and then field. Were there 5 fields to a row,
        // index 6 would give row 1 and column 2 + 1 * 2 = 4, with its field in column 5.
        const int row = index / TableSettingFieldsPerRow;
        const int column = FirstFieldColumn + (index % TableSettingFieldsPerRow) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        ++index;
    }
    return strip;
}

QWidget *TFM_SetTable::buildBottom()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("PA_Bottom"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    BT_SaveWin = makeButton(strip, "BT_SaveWin", QStringLiteral("Save Window Size && Position"));
    BitBtn1 = makeButton(strip, "BitBtn1", QStringLiteral("&Ok"));
    BitBtn2 = makeButton(strip, "BitBtn2", QStringLiteral("Cancel"));
    row->addWidget(BT_SaveWin);
    row->addStretch(1);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    // accept() is virtual, so this connection runs the override below, which commits the open cell
    // first.
    connect(BitBtn1, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QAbstractButton::clicked, this, &QDialog::reject);
    return strip;
}

// Reads the widgets afresh on each call and keeps nothing, so the result is a snapshot that later
// edits don't change.
TableSettings TFM_SetTable::settings() const
{
    TableSettings result;
    for (const TableSettingField &entry : TableSettingFields)
        result.*entry.setting = (this->*entry.field)->value();
    result.captionText = ED_CAPTION->text();
    result.captionAlignment = CaptionAlignment::Default;   // when no button is on
    for (const CaptionAlignmentButton &entry : CaptionAlignmentButtons) {
        if ((this->*entry.button)->isChecked()) {
            result.captionAlignment = entry.alignment;
            break;
        }
    }
    return result;
}

GridCells TFM_SetTable::cells() const
{
    return SG1->cells();
}

QStringList TFM_SetTable::BuildTable() const
{
    // The qualified name is needed: inside the class, plain BuildTable finds this method instead
    // of the free function. A cell still being edited isn't committed here; BT_PreviewClick() and
    // accept() do that before the markup is built.
    return kivo::BuildTable(settings(), SG1->cells());
}

// The fields are set first, since changed column and row counts resize the grid through their
// handlers; the cells are fetched and written after that. The parsed texts are laid over the
// present cells, so a position that the parsed table lacks keeps its text.
void TFM_SetTable::load(const ParsedTable &table)
{
    const TableSettings &s = table.settings;
    for (const TableSettingField &entry : TableSettingFields)
        setField(this->*entry.field, s.*entry.setting);
    ED_CAPTION->setText(s.captionText);
    // Qt ignores setChecked(false) on the checked button of an exclusive set; the old choice goes
    // off when the matching button is switched on.
    for (const CaptionAlignmentButton &entry : CaptionAlignmentButtons)
        (this->*entry.button)->setChecked(s.captionAlignment == entry.alignment);
    GridCells grid = SG1->cells();
    for (int r = 0; r < table.cells.size(); ++r) {
        const QStringList &row = table.cells.at(r);
        // Row 0 and column 0 of the grid are the handles, so the parsed cell at 0, 0 goes to grid
        // cell 1, 1.
        for (int c = 0; c < row.size(); ++c)
            grid.setCell(c + 1, r + 1, row.at(c));
    }
    SG1->setCells(grid);
}

void TFM_SetTable::setField(QSpinBox *field, int value)
{
    field->setValue(capped(value));
}

// Text still in the open cell editor isn't yet among the grid's cells. It is committed before the
// dialog closes, so that cells() and BuildTable() include it afterwards.
void TFM_SetTable::accept()
{
    SG1->commitPendingEdit();
    QDialog::accept();
}

} // namespace kivo
