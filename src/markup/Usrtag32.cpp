/*
 * Shows a modal grid of tag pairs read from a list file, lets the user edit, reorder and save
 * them, and hands one pair back to the caller. ChooseUserTag builds the window, loads the list and
 * only then runs it; the result is read from m_choice once exec ends. The enabled state of
 * BT_SaveTag doubles as the unsaved-changes flag: edits and row moves switch it on, a successful
 * save switches it off, and closing asks only while it is on.
 */
#include "Usrtag32.h"

#include "AtomicFile.h"
#include "ColumnsFitWidth.h"
#include "GridFields.h"
#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "StringGrid.h"
#include "UserTagFile.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kivo {

namespace {

// Starting widths, one for each column; together they take 546 of the window's initial 600 pixels.
constexpr int ColumnWidths[usertags::Columns] = {184, 184, 178};

} // namespace

TFM_UserTag::TFM_UserTag(Prompts &prompts, QString settingsFile, QString tagFile, QWidget *owner)
    : QDialog(owner), m_prompts(prompts), m_settingsFile(std::move(settingsFile)),
      m_tagFile(std::move(tagFile))
{
    setObjectName(QStringLiteral("TFM_UserTag"));
    setWindowTitle(QStringLiteral("User Tags"));
    // Creates SG1 and the buttons, so it must come before the lines below that use the grid.
    buildLayout();
    SG1->setCells(usertags::grid({}));
    for (int col = 0; col < usertags::Columns; ++col)
        SG1->setColumnWidth(col, ColumnWidths[col]);
    keepColumnsFittingWidth(*SG1);
    SG1->setRow(1);
    SG1->setCol(0);
    // Measures the window through outerPlacement, so it has to follow buildLayout, which sets the
    // initial size.
    FormCreate();
    SG1->setFocus();
}

TFM_UserTag::~TFM_UserTag() = default;

QPushButton *TFM_UserTag::addButton(const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // Push buttons in a QDialog are auto-default, so one with the focus would take the Enter key;
    // switching that off leaves Enter to BT_Insert.
    button->setAutoDefault(false);
    return button;
}

void TFM_UserTag::buildLayout()
{
    SG1 = new StringGrid(this);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->setDefaultRowHeight(20);
    SG1->setColSizing(true);
    SG1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG1->setShowGrid(true);
    SG1->setTabKeyNavigation(true);
    BT_Insert = addButton("BT_Insert", QStringLiteral("&Insert Tags"), QStringLiteral("Insert Tag / String"));
    BT_Insert->setDefault(true);
    BT_SaveTag = addButton("BT_SaveTag", QStringLiteral("&Save Tags"), QStringLiteral("Save Tag List"));
    // Nothing has changed yet. BT_CloseClick reads this state to decide whether to ask.
    BT_SaveTag->setEnabled(false);
    // The doubled ampersand shows as a single "&" instead of marking a shortcut letter.
    BT_SaveWin = addButton("BT_SaveWin", QStringLiteral("Save Window Size && Position"), {});
    BT_Close = addButton("BT_Close", QStringLiteral("&Close"), QStringLiteral("Close"));
    BT_UP = addButton("BT_UP", {}, QStringLiteral("Move Row Up"));
    BT_UP->setIcon(QIcon::fromTheme(QStringLiteral("go-up"), style()->standardIcon(QStyle::SP_ArrowUp)));
    BT_Down = addButton("BT_Down", {}, QStringLiteral("Move Row Down"));
    BT_Down->setIcon(QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)));

    auto *moves = new QVBoxLayout;
    moves->addWidget(BT_UP);
    moves->addWidget(BT_Down);
    moves->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(SG1, 1);
    middle->addLayout(moves);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *button : {BT_Insert, BT_SaveTag, BT_SaveWin})
        bottom->addWidget(button);
    bottom->addStretch(1);
    bottom->addWidget(BT_Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(600, 396);

    connect(BT_Insert, &QAbstractButton::clicked, this, &TFM_UserTag::BT_AutoInsertClick);
    connect(BT_SaveTag, &QAbstractButton::clicked, this, &TFM_UserTag::BT_SaveTagClick);
    connect(BT_SaveWin, &QAbstractButton::clicked, this, &TFM_UserTag::BT_SaveWinClick);
    connect(BT_Close, &QAbstractButton::clicked, this, &TFM_UserTag::BT_CloseClick);
    // Both arrows share one handler, which tells the direction by the button passed to it.
    connect(BT_UP, &QAbstractButton::clicked, this, [this] { BT_UPClick(BT_UP); });
    connect(BT_Down, &QAbstractButton::clicked, this, [this] { BT_UPClick(BT_Down); });
    connect(SG1, &StringGrid::cellTextTyped, this, &TFM_UserTag::SG1SetEditText);
    connect(SG1, &StringGrid::cellEdited, this, &TFM_UserTag::SG1SetEditText);
}

void TFM_UserTag::FormCreate()
{
    const ProfileFile stored(m_settingsFile);
    const std::optional<QRect> placement =
        readWindowPlacement(stored, ini::UserTag::Section, outerPlacement(*this));
    if (placement)
        placeOnScreen(*this, *placement);
    else
        centreOnScreen(*this);
}

bool TFM_UserTag::loadTags()
{
    QFile file(m_tagFile);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        showError(m_prompts, withReason(QStringLiteral("Cannot open file %1").arg(m_tagFile), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll can return part of the data when reading fails, so the error is checked before the
    // bytes reach the grid; otherwise a later save could write back a shortened list.
    if (file.error() != QFileDevice::NoError) {
        showError(m_prompts, withReason(QStringLiteral("Cannot read file %1").arg(m_tagFile), file.errorString()));
        return false;
    }
    SG1->setCells(usertags::grid(usertags::fileLines(bytes)));
    return true;
}

void TFM_UserTag::BT_AutoInsertClick()
{
    // Text still being typed into a cell has to reach the grid before the row is read.
    SG1->commitPendingEdit();
    const int row = SG1->row();
    m_choice = {true, SG1->cell(0, row), SG1->cell(1, row)};
    accept();
}

bool TFM_UserTag::BT_SaveTagClick()
{
    SG1->commitPendingEdit();
    const GridCells cells = SG1->cells();
    // The check runs before any file work, so a refused list leaves the file as it was. The
    // current cell moves to the refused one before the message appears.
    if (const std::optional<usertags::CellPlace> place = usertags::firstUnstorableCell(cells)) {
        SG1->setRow(place->row);
        SG1->setCol(place->col);
        showError(m_prompts, usertags::unstorableCellMessage(cells, *place));
        return false;
    }
    QString reason;
    const QString folder = QFileInfo(m_tagFile).absolutePath();
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // ends the save here.
    if (!QDir().mkpath(folder)) {
        showError(m_prompts, QStringLiteral("Cannot create file %1").arg(m_tagFile));
        return false;
    }
    if (!saveCrLfLines(m_tagFile, usertags::lines(cells), &reason)) {
        showError(m_prompts, withReason(QStringLiteral("Cannot create file %1").arg(m_tagFile), reason));
        return false;
    }
    // Reached only after a successful write; after a failed one the button stays enabled and
    // closing still asks.
    BT_SaveTag->setEnabled(false);
    return true;
}

// A save that fails keeps the window open, so the edits it was to keep are
// not thrown away behind the user's back.
void TFM_UserTag::BT_CloseClick()
{
    // Committing may itself mark the list as changed, so the button's state is read only
    // afterwards.
    SG1->commitPendingEdit();
    // The conditions run from left to right: no question without changes, and no save without a
    // Yes. Answering No goes on to reject() and drops the edits.
    if (BT_SaveTag->isEnabled()
        && m_prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes before exit?"), Buttons::YesNo)
               == Answer::Yes
        && !BT_SaveTagClick())
        return;
    reject();
}

void TFM_UserTag::BT_SaveWinClick()
{
    ProfileFile stored(m_settingsFile);
    if (!writeWindowPlacement(stored, ini::UserTag::Section, outerPlacement(*this)))
        showError(m_prompts, unableToWriteMessage(m_settingsFile, stored.errorString()));
}

void TFM_UserTag::BT_UPClick(QPushButton *sender)
{
    SG1->commitPendingEdit();
    GridCells cells = SG1->cells();
    const int current = SG1->row();
    // The row is moved in the copy taken above. An unchanged index means that no move took place,
    // so the grid and the unsaved-changes state are left alone.
    const int moved = MoveGridRow(cells, current, sender == BT_UP ? GridDirection::Up : GridDirection::Down);
    if (moved == current)
        return;
    SG1->setCells(cells);
    // The current row follows the moved one, so repeated clicks keep moving the same tag pair.
    SG1->setRow(moved);
    markChanged();
}

void TFM_UserTag::SG1SetEditText()
{
    markChanged();
}

void TFM_UserTag::markChanged()
{
    BT_SaveTag->setEnabled(true);
}

// Esc acts as "&Close", which asks about unsaved changes; closing by the
// title bar goes straight to reject() and asks nothing.
void TFM_UserTag::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BT_Close->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

UserTagChoice ChooseUserTag(Prompts &prompts, const QString &settingsFile, const QString &tagFile,
                            QWidget *owner)
{
    TFM_UserTag window(prompts, settingsFile, tagFile, owner);
    // loadTags has already told the user, and a default choice has `inserted` false, so the caller
    // inserts nothing.
    if (!window.loadTags())
        return {};
    // The return value is not needed: `inserted` stays false unless BT_AutoInsertClick filled the
    // choice.
    window.exec();
    return window.choice();
}

} // namespace kivo
