/*
 * Shows eight launch buttons that start programs in run mode and choose the slot to edit in
 * configure mode. Both modes share the slot table owned by the caller: opening the bar reloads it
 * from the settings file, and the buttons take their pictures from it. A click passes through
 * SlotButtonClick, which looks at the mode and goes to Run or Select. The buttons are replaced as
 * a set when the mode or a program changes, so pointers to them must not be kept across
 * buildButtons.
 */
#include "Applist.h"

#include "AppListRun.h"
#include "AppListSettings.h"
#include "ProfileFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace kivo {

namespace {

constexpr int SlotButtonSize = 35;
constexpr int SmallButtonSize = 25;

QToolButton *makeSmallButton(QWidget *parent, const char *name, const QString &hint,
                             QStyle::StandardPixmap picture, const QPoint &at)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setGeometry(QRect(at, QSize(SmallButtonSize, SmallButtonSize)));
    return button;
}

} // namespace

TFM_AppList::TFM_AppList(AppSlotTable &table, Prompts &prompts, QString settingsFile,
                         QString currentFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_slots(table),
      m_prompts(prompts),
      m_settingsFile(std::move(settingsFile)),
      m_currentFile(std::move(currentFile))
{
    setObjectName(QStringLiteral("TFM_AppList"));
    setWindowTitle(QStringLiteral("Application Maintenance"));
    OpenDialog1.filter = ProgramFilter;
    OpenDialog1.defaultExt = ProgramDefaultExt;
    buildButtonPanel();
    buildInfoPanel();
    // The order matters: the buttons need PA_APPS as their parent, and fillFields(1) below must
    // come after this call, which reloads the table it reads from.
    buildButtons(Mode::Run, true);
    PA_AppInfo->hide();
    setFixedSize(ButtonsWidth, BarHeight);
    fillFields(1);
    m_slotUnderEdit = 1;
}

void TFM_AppList::placeTopRight(const QPoint &topRight)
{
    // Remembered because the frame may not be known before the window is shown; showEvent then
    // places the bar again. With a corner at x 320 and a frame 110 wide, the left edge goes to
    // 210.
    m_topRight = topRight;
    move(topRight.x() - frameGeometry().width(), topRight.y());
}

void TFM_AppList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Configure mode has centred the window itself, so a later show event must not pull it back
    // under the button.
    if (m_topRight && m_mode == Mode::Run)
        placeTopRight(*m_topRight);
}

void TFM_AppList::buildButtonPanel()
{
    PA_APPS = new QFrame(this);
    PA_APPS->setObjectName(QStringLiteral("PA_APPS"));
    PA_APPS->setGeometry(0, 0, ButtonsWidth, BarHeight);
    BT_Config = makeSmallButton(PA_APPS, "BT_Config", QStringLiteral("Config"),
                                QStyle::SP_FileDialogDetailedView, {82, 5});
    BT_Close = makeSmallButton(PA_APPS, "BT_Close", QStringLiteral("Close"),
                               QStyle::SP_DialogCloseButton, {82, 35});
    connect(BT_Config, &QToolButton::clicked, this, &TFM_AppList::BT_ConfigClick);
    connect(BT_Close, &QToolButton::clicked, this, &QDialog::reject);
}

// Slot button n: 35 x 35, two to a row, four rows, tagged with n.
QToolButton *TFM_AppList::makeSlotButton(int n, Mode mode, bool withHint)
{
    auto *button = new QToolButton(PA_APPS);
    button->setObjectName(QStringLiteral("BT_App%1").arg(n));
    button->setProperty("tag", n);
    // Odd numbers go left and even ones right: button 5 is in row 2 at 5, 75 and button 6 beside
    // it at 40, 75.
    const int row = (n - 1) / 2;
    button->setGeometry(n % 2 == 1 ? 5 : 40, 5 + row * SlotButtonSize, SlotButtonSize, SlotButtonSize);
    button->setIconSize(QSize(AppListPictures::PictureSize, AppListPictures::PictureSize));
    const AppSlot &slot = m_slots[n - 1];
    button->setIcon(m_pictures.pictureFor(slot.program));
    if (withHint)
        button->setToolTip(slot.program);
    // Only configure mode makes the buttons checkable; without that, setChecked would have no
    // effect on them.
    if (mode == Mode::Configure) {
        button->setCheckable(true);
        m_group->addButton(button, n);
    }
    connect(button, &QToolButton::clicked, this, [this, n] { SlotButtonClick(n); });
    // A child added to a parent that is already visible stays hidden until shown, which matters
    // when the buttons are remade in the open bar.
    button->show();
    return button;
}

// Makes the eight slot buttons anew. When the bar opens (`readSlots`) the
// slot table is reloaded from the settings file and the buttons carry their
// programs as hints. In configure mode the buttons form one group of which
// the slot under edit's is down.
void TFM_AppList::buildButtons(Mode mode, bool readSlots)
{
    for (QToolButton *&old : m_buttons) {
        if (old) {
            // Deletion waits for the event loop, so the old button is hidden at once to keep it
            // from showing beside its successor.
            old->hide();
            old->deleteLater();   // it may be the button whose click runs now
            old = nullptr;
        }
    }
    // Deleting a group does not delete its buttons, and at the first call the pointer is null,
    // which delete accepts.
    delete m_group;
    m_group = nullptr;
    if (mode == Mode::Configure) {
        m_group = new QButtonGroup(this);
        m_group->setExclusive(true);
    }
    // This comes before the buttons are made, as their pictures and hints are read from the table.
    // Later rebuilds skip it, because a reload would overwrite edits that are applied but not yet
    // stored.
    if (readSlots)
        reloadAppSlots(ProfileFile(m_settingsFile).load(), m_slots);
    for (int n = 1; n <= AppSlotCount; ++n)
        m_buttons[n - 1] = makeSlotButton(n, mode, readSlots);
    // The group is exclusive, so checking this button releases any other.
    if (mode == Mode::Configure)
        slotButton(m_slotUnderEdit)->setChecked(true);
}

void TFM_AppList::SlotButtonClick(int n)
{
    if (m_mode == Mode::Run)
        Run(n);
    else
        Select(n);
}

void TFM_AppList::Run(int n)
{
    // A false result, as for an unassigned slot, leaves the bar open for another choice.
    if (runAppSlot(m_prompts, m_slots[n - 1], m_currentFile, m_conversations))
        accept();
}

} // namespace kivo
