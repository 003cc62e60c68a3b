// The launch bar's configure mode: the panel PA_AppInfo and its handlers.
#include "Applist.h"

#include "AppListSettings.h"
#include "FileNamePart.h"
#include "ProfileFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace kivo {

namespace {

QLineEdit *makeEdit(QWidget *parent, const char *name, const QString &label, int top)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(8, top + 16, 280, 22);
    auto *caption = new QLabel(label, parent);
    caption->setGeometry(8, top, 280, 16);
    caption->setBuddy(edit);
    return edit;
}

QToolButton *makeBrowseButton(QWidget *parent, const char *name, int top)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setGeometry(294, top + 16, 25, 22);
    return button;
}

QPushButton *makePushButton(QWidget *parent, const char *name, const QString &caption,
                            const QString &hint, int left)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setGeometry(left, 116, 75, 25);
    return button;
}

} // namespace

void TFM_AppList::buildInfoPanel()
{
    PA_AppInfo = new QFrame(this);
    PA_AppInfo->setObjectName(QStringLiteral("PA_AppInfo"));
    PA_AppInfo->setGeometry(ButtonsWidth + 5, 0, InfoWidth, BarHeight);
    ED_Prgname = makeEdit(PA_AppInfo, "ED_Prgname", QStringLiteral("&Exe Name"), 4);
    BT_FileOpen = makeBrowseButton(PA_AppInfo, "BT_FileOpen", 4);
    ED_Param = makeEdit(PA_AppInfo, "ED_Param", QStringLiteral("&Parameter"), 46);
    BT_Param = makeBrowseButton(PA_AppInfo, "BT_Param", 46);
    CHK_Pass = new QCheckBox(QStringLiteral("Pass HTML FileName"), PA_AppInfo);
    CHK_Pass->setObjectName(QStringLiteral("CHK_Pass"));
    CHK_Pass->setToolTip(
        QStringLiteral("When checked, pass the filename of current editing HTML to the execution program"));
    CHK_Pass->setGeometry(8, 90, 280, 20);
    BT_Ok = makePushButton(PA_AppInfo, "BT_Ok", QStringLiteral("Ok"), QStringLiteral("Save changes and exit"), 8);
    BT_Cancel = makePushButton(PA_AppInfo, "BT_Cancel", QStringLiteral("Cancel"),
                               QStringLiteral("Cancel all changes and exit"), 91);
    BT_Apply = makePushButton(PA_AppInfo, "BT_Apply", QStringLiteral("Apply"), QString(), 174);

    const auto markModified = [this] { m_modified = true; };
    connect(ED_Prgname, &QLineEdit::textChanged, this, markModified);
    connect(ED_Param, &QLineEdit::textChanged, this, markModified);
    connect(BT_FileOpen, &QToolButton::clicked, this, &TFM_AppList::BT_FileOpenClick);
    connect(BT_Param, &QToolButton::clicked, this, &TFM_AppList::BT_ParamClick);
    connect(BT_Ok, &QPushButton::clicked, this, &TFM_AppList::BT_OkClick);
    connect(BT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BT_Apply, &QPushButton::clicked, this, &TFM_AppList::BT_ApplyClick);
}

// The fields show slot n, which becomes the slot under edit.
void TFM_AppList::fillFields(int n)
{
    const AppSlot &slot = m_slots[n - 1];
    ED_Prgname->setText(slot.program);
    ED_Param->setText(slot.parameter);
    m_modified = false;
    CHK_Pass->setChecked(slot.passFile);
    m_slotUnderEdit = n;
}

void TFM_AppList::BT_ConfigClick()
{
    m_mode = Mode::Configure;
    buildButtons(Mode::Configure, false);
    setFixedSize(width() + InfoWidth + 10, height());
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
    PA_AppInfo->show();
    BT_Config->setEnabled(false);
}

void TFM_AppList::Select(int n)
{
    Apply();
    fillFields(n);
    slotButton(n)->setChecked(true);
}

// Takes the panel's fields into the slot under edit: always the pass flag;
// program and parameter only when they were changed, and then the buttons
// are made anew so that the pictures follow the programs.
void TFM_AppList::Apply()
{
    AppSlot &slot = m_slots[m_slotUnderEdit - 1];
    slot.passFile = CHK_Pass->isChecked();
    if (!m_modified)
        return;
    slot.program = ED_Prgname->text();
    slot.parameter = ED_Param->text();
    buildButtons(Mode::Configure, false);
    m_modified = false;
}

void TFM_AppList::BT_ApplyClick()
{
    Apply();
    slotButton(m_slotUnderEdit)->setChecked(true);
}

// The folder of the program named in ED_Prgname becomes the current
// directory, so that the file dialog starts there. False, after the error
// box, when it cannot.
bool TFM_AppList::enterProgramFolder()
{
    const QString name = ED_Prgname->text();
    const qsizetype start = fileNameStart(name);
    if (start == 0)
        return true;
    const QString folder = name.left(start);
    if (!QDir::setCurrent(folder)) {
        showError(m_prompts, QStringLiteral("I/O error: cannot make %1 the current folder").arg(folder));
        return false;
    }
    OpenDialog1.initialDir = QDir::currentPath();
    return true;
}

void TFM_AppList::BT_FileOpenClick()
{
    if (!enterProgramFolder())
        return;
    const std::optional<QString> chosen = m_prompts.openFile(OpenDialog1);
    if (!chosen)
        return;
    ED_Prgname->setText(*chosen);
    m_modified = true;
    Apply();
}

void TFM_AppList::BT_ParamClick()
{
    const std::optional<QString> chosen = m_prompts.openFile(OpenDialog1);
    if (!chosen)
        return;
    ED_Param->setText(*chosen);
    m_modified = true;
}

// Stores every assigned slot and closes. A write that fails is reported and
// the bar stays open, so that the changes are not lost unseen.
void TFM_AppList::BT_OkClick()
{
    Apply();
    ProfileFile settings(m_settingsFile);
    if (!storeAppSlots(settings, m_slots)) {
        showError(m_prompts, unableToWriteMessage(m_settingsFile, settings.errorString()));
        return;
    }
    accept();
}

} // namespace kivo
