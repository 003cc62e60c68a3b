/*
 * Builds the element dialog and turns its controls into a FormElement. The handler
 * CB_ElmTypeChange is the hub: the chosen type decides the property names in the grid, whether the
 * Checked box shows, and whether the window is narrow or wide. FormShow brings the type back to
 * the first one, at construction and at each show. After the dialog is accepted, ElementDialog
 * reads the controls through lines() and element(), so a cell still under edit has to be committed
 * before that.
 */
#include "Fmelem.h"

#include "MemoLines.h"
#include "StringGrid.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr int WindowHeight = 300;
// The left part fits the narrow window with the layout's margins.
constexpr int LeftPartWidth = TFM_Element::NarrowWidth - 20;

QLabel *labelFor(QWidget *buddy, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // The buddy is what lets the caption's & letter move the focus to the control.
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFM_Element::TFM_Element(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_Element"));
    setWindowTitle(QStringLiteral("New Form Element"));
    auto *layout = new QHBoxLayout(this);
    // LeftPartWidth counts on these margins: 270 less 10 on each side leaves 250. Change the two
    // together.
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(buildLeftPart());
    layout->addWidget(buildRightPart(), 1);
    // Connected only after both parts exist. Filling the combo already moves its index from -1 to
    // 0, and the handler uses m_rightPart, which is still null at that point.
    connect(CB_ElmType, &QComboBox::currentIndexChanged, this, &TFM_Element::CB_ElmTypeChange);
    connect(BT_Add, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BT_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    FormShow();
    // Typing starts with the caption.
    SG1->setCol(1);
    SG1->setRow(0);
}

QWidget *TFM_Element::buildLeftPart()
{
    auto *part = new QWidget(this);
    part->setFixedWidth(LeftPartWidth);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    CB_ElmType = new QComboBox(part);
    CB_ElmType->setObjectName(QStringLiteral("CB_ElmType"));
    CB_ElmType->addItems(ElementTypeNames());
    SG1 = new StringGrid(part);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setFixedRows(0);
    SG1->setFixedCols(1);
    SG1->setColCount(2);
    SG1->setDefaultRowHeight(20);
    SG1->setColumnWidth(0, 90);
    SG1->horizontalHeader()->setStretchLastSection(true);
    CHK1 = new QCheckBox(QStringLiteral("Checked"), part);
    CHK1->setObjectName(QStringLiteral("CHK1"));
    CHK_NewLine = new QCheckBox(QStringLiteral("&Start at New line"), part);
    CHK_NewLine->setObjectName(QStringLiteral("CHK_NewLine"));
    CHK_NewLine->setToolTip(QStringLiteral("Auto append <P> to form element"));
    BT_Add = new QPushButton(QStringLiteral("&Add"), part);
    BT_Add->setObjectName(QStringLiteral("BT_Add"));
    BT_Add->setDefault(true);
    BT_Cancel = new QPushButton(QStringLiteral("&Cancel"), part);
    BT_Cancel->setObjectName(QStringLiteral("BT_Cancel"));
    // Keeps Add the default button when the focus moves to Cancel.
    BT_Cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BT_Add);
    buttons->addWidget(BT_Cancel);
    column->addWidget(labelFor(CB_ElmType, QStringLiteral("&Element Type"), part));
    column->addWidget(CB_ElmType);
    column->addWidget(labelFor(SG1, QStringLiteral("&Properties"), part));
    column->addWidget(SG1, 1);
    column->addWidget(CHK1);
    column->addWidget(CHK_NewLine);
    column->addLayout(buttons);
    return part;
}

QWidget *TFM_Element::buildRightPart()
{
    m_rightPart = new QWidget(this);
    auto *column = new QVBoxLayout(m_rightPart);
    column->setContentsMargins(0, 0, 0, 0);
    MOPT_List = new QPlainTextEdit(m_rightPart);
    MOPT_List->setObjectName(QStringLiteral("MOPT_List"));
    MOPT_List->setPlainText(QStringLiteral("Option 1\nOption 2\nOption 3"));
    column->addWidget(labelFor(MOPT_List, QStringLiteral("&List of Options / Strings"), m_rightPart));
    column->addWidget(MOPT_List, 1);
    return m_rightPart;
}

ElementType TFM_Element::elementType() const
{
    // The combo index is cast straight to the enum, so ElementTypeNames() must list the names in
    // the order of the enumerators. No selection (-1) counts as the type with value 0.
    return ElementType(qMax(CB_ElmType->currentIndex(), 0));
}

void TFM_Element::FormShow()
{
    // Setting the index to the value it already has emits no signal, so the handler is called
    // directly in that case; otherwise the grid and the window size would not be set up.
    if (CB_ElmType->currentIndex() == 0)
        CB_ElmTypeChange();
    else
        CB_ElmType->setCurrentIndex(0);   // runs CB_ElmTypeChange
}

void TFM_Element::CB_ElmTypeChange()
{
    const ElementType type = elementType();
    const QStringList names = propertiesOf(type);
    for (int row = 0; row < names.size(); ++row)
        SG1->setCell(0, row, names.at(row));
    // element() reads one value for each row, so the row count also fixes how many values the
    // element gets.
    SG1->setRowCount(int(names.size()));
    CHK1->setVisible(offersChecked(type));
    const bool wide = usesOptionList(type);
    m_rightPart->setVisible(wide);
    // A fixed size keeps the user from resizing: 480 by 300 with the option list, 270 by 300
    // without it.
    setFixedSize(wide ? WideWidth : NarrowWidth, WindowHeight);
}

FormElement TFM_Element::element() const
{
    FormElement element;
    element.type = elementType();
    // Row i holds the value for name i of propertiesOf(type), the order in which CB_ElmTypeChange
    // wrote the names. An empty cell still adds an empty value, which keeps the positions in step.
    for (int row = 0; row < SG1->rowCount(); ++row)
        element.values << SG1->cell(1, row);
    // A hidden box keeps its tick, so this can be true for a type that does not offer it. The
    // option list is likewise read for each type.
    element.checked = CHK1->isChecked();
    element.newLine = CHK_NewLine->isChecked();
    // The raw text keeps no-break spaces, which toPlainText() would turn into ordinary ones. Its
    // lines are divided by U+2029 rather than by a newline.
    element.options = memoLines(MOPT_List->document()->toRawText());
    return element;
}

QStringList TFM_Element::lines() const
{
    return ElementLines(element());
}

void TFM_Element::accept()
{
    // A value still being typed in its cell counts.
    SG1->commitPendingEdit();
    QDialog::accept();
}

void TFM_Element::showEvent(QShowEvent *event)
{
    // Comes before the centring because it sets the window size for the first type.
    FormShow();
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

bool ElementDialog(QStringList &lines, QWidget *parent)
{
    TFM_Element dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Closing only hides the dialog, so its controls can still be read here.
    lines += dialog.lines();
    return true;
}

} // namespace kivo
