/*
 * Edits a private copy of the slot table through a single set of fields. m_current says which slot
 * those fields belong to: showSlot loads them from a slot, BT_APPLYClick stores them back, and a
 * click on a slot button stores the old slot before it loads the new one. Nothing here writes the
 * settings file; the caller fetches the edited table with dirSlots() once the dialog has ended.
 */
#include "Dirbtns.h"

#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace kivo {

namespace {

// The width also sizes the slot buttons: (505 - 15) / 7 gives 70, so the last one runs from 6 * 70
// + 5 = 425 to 495.
constexpr QSize DesignSize(505, 170);

// The stored form cannot hold a "," (nor a line break): the edits refuse one.
QLineEdit *makeFieldEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // The validator filters what the user types or pastes. setText() bypasses it, which is why
    // Button1Click tests a chosen file name itself.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^,\\r\\n]*")), edit));
    return edit;
}

QPushButton *makePushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // With auto-default left on, Enter in one of the edits would press a button of the dialog.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The table is copied, while `prompts` is kept by reference and must outlive the dialog. The
// window flags give a title bar without a close button.
TFM_DirBtn::TFM_DirBtn(const DirSlots &slotTable, Prompts &prompts, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_prompts(prompts), m_slots(slotTable)
{
    setObjectName(QStringLiteral("TFM_DirBtn"));
    setWindowTitle(Caption);
    setFixedSize(DesignSize);
    OpenDialog1.filter = OpenFilter;
    OpenDialog1.defaultExt = QStringLiteral("HTM");
    // The order matters: the slot buttons are children of PA_DIRBTN and take their width from the
    // size fixed above, and showSlot needs both the fields and the button group.
    buildLayout();
    buildSlotButtons();
    showSlot(0);
    centreOnScreen(*this);
}

void TFM_DirBtn::buildLayout()
{
    PA_DIRBTN = new QFrame(this);
    PA_DIRBTN->setObjectName(QStringLiteral("PA_DIRBTN"));
    PA_DIRBTN->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PA_DIRBTN->setFixedHeight(31);

    ED_Capt = makeFieldEdit(this, "ED_Capt");
    ED_HTML = makeFieldEdit(this, "ED_HTML");
    auto *captionLabel = new QLabel(QStringLiteral("&Caption"), this);
    captionLabel->setBuddy(ED_Capt);
    auto *fileLabel = new QLabel(QStringLiteral("&HTML File"), this);
    fileLabel->setBuddy(ED_HTML);
    Button1 = makePushButton(this, "Button1", QStringLiteral("&Browse"));
    CHK_LOCAL = new QCheckBox(QStringLiteral("In &Executable's Directory"), this);
    CHK_LOCAL->setObjectName(QStringLiteral("CHK_LOCAL"));
    CHK_LOCAL->setToolTip(
        QStringLiteral("If checked, always looking for the file in the program's running directory"));
    BT_APPLY = makePushButton(this, "BT_APPLY", QStringLiteral("&Apply"));
    BitBtn1 = makePushButton(this, "BitBtn1", QStringLiteral("&Close"));

    auto *fields = new QGridLayout;
    fields->addWidget(captionLabel, 0, 0);
    fields->addWidget(ED_Capt, 0, 1);
    fields->addWidget(fileLabel, 1, 0);
    fields->addWidget(ED_HTML, 1, 1);
    fields->addWidget(Button1, 1, 2);
    fields->addWidget(CHK_LOCAL, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BT_APPLY);
    buttons->addWidget(BitBtn1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->addWidget(PA_DIRBTN);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(fields);
    body->addStretch(1);
    body->addLayout(buttons);
    column->addLayout(body, 1);

    connect(BT_APPLY, &QPushButton::clicked, this, &TFM_DirBtn::BT_APPLYClick);
    connect(Button1, &QPushButton::clicked, this, &TFM_DirBtn::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFM_DirBtn::BitBtn1Click);
}

// One group of seven buttons, each (width - 15) / 7 wide, placed by hand as
// the bar in the main window is.
void TFM_DirBtn::buildSlotButtons()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    const int width = dirDialogButtonWidth(this->width());
    for (int i = 0; i < DirSlotCount; ++i) {
        auto *button = new QToolButton(PA_DIRBTN);
        button->setObjectName(QStringLiteral("DirButton%1").arg(i));
        button->setCheckable(true);
        button->setText(m_slots[i].caption);
        button->setGeometry(i * width + 5, DirButtonTop, width, DirButtonHeight);
        // The group id is the slot index, so idClicked passes DirButtonClick the slot directly.
        m_group->addButton(button, i);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TFM_DirBtn::DirButtonClick);
}

// Gives null for a number outside 0 to 6, so showSlot must be called with a valid slot.
QToolButton *TFM_DirBtn::dirButton(int slot) const
{
    return qobject_cast<QToolButton *>(m_group->button(slot));
}

void TFM_DirBtn::showSlot(int slot)
{
    m_current = slot;
    ED_Capt->setText(m_slots[slot].caption);
    ED_HTML->setText(m_slots[slot].file);
    CHK_LOCAL->setChecked(m_slots[slot].local);
    // The exclusive group releases the previous button. setChecked() emits no click, so this does
    // not lead back into DirButtonClick.
    dirButton(slot)->setChecked(true);
}

void TFM_DirBtn::BT_APPLYClick()
{
    m_slots[m_current] = appliedDirSlot(ED_Capt->text(), ED_HTML->text(), CHK_LOCAL->isChecked());
    dirButton(m_current)->setText(ED_Capt->text());
}

void TFM_DirBtn::DirButtonClick(int slot)
{
    // Must come before showSlot, while m_current still names the slot being left. Going from slot
    // 0 to slot 2 stores the fields in slot 0, then loads slot 2 over them.
    BT_APPLYClick();
    showSlot(slot);
}

void TFM_DirBtn::Button1Click()
{
    OpenDialog1.fileName = ED_HTML->text();
    const std::optional<QString> chosen = m_prompts.openFile(OpenDialog1);
    if (!chosen)
        return;
    if (!storableDirField(*chosen)) {
        showWarning(m_prompts, QStringLiteral("The directory bar cannot keep a file name that "
                                              "holds a comma:\n%1").arg(*chosen));
        return;
    }
    // Changes the field alone; the slot receives the name at the next apply or slot click.
    ED_HTML->setText(*chosen);
}

void TFM_DirBtn::BitBtn1Click()
{
    reject();
}

} // namespace kivo
