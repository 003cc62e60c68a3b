/*
 * Builds one set of search fields, option boxes and buttons, and turns it into a find or a replace
 * dialog by showing or hiding the replace controls. Nothing here searches: the dialog closes with
 * a result code that tells which button was pressed and leaves its texts and ticks in public
 * widgets for the caller to read. While it lives, it filters the application's focus changes down
 * to findFieldExited.
 */
#include "Dlgrepl.h"

#include "WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivo {

namespace {

// An editable combo box that adds nothing to its list by itself: the find
// history is kept by CB_FindExit, and the replace field has no list at all.
// No completer either: it would change the typed text's case to that of an
// older entry.
QComboBox *makeTextField(QWidget *parent, const QString &name)
{
    auto *field = new QComboBox(parent);
    field->setObjectName(name);
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable(true): only an editable combo box has a line edit, and Qt gives that
    // line edit a completer of its own, which is taken away here.
    field->setCompleter(nullptr);
    field->setMinimumContentsLength(30);
    // The width comes from the 30 characters above, not from the entries, so a long text in the
    // history does not widen the dialog.
    field->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return field;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TFM_Replace::TFM_Replace(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFM_Replace"));
    buildControls();
    // Needs the widgets from buildControls(), since it shows and hides them.
    setReplaceMode(false);

    connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // done() with a code of its own emits neither accepted() nor rejected(); the caller knows this
    // button by the result 2.
    connect(BT_ReplaceAll, &QPushButton::clicked, this, [this] { done(ReplaceAllResult); });
    connect(qApp, &QApplication::focusChanged, this, &TFM_Replace::onFocusChanged);
}

void TFM_Replace::buildControls()
{
    // Created in tab order.
    CB_Find = makeTextField(this, QStringLiteral("CB_Find"));
    LB_Find = makeLabel(this, QStringLiteral("LB_Find"), QStringLiteral("&Text to Find:"), CB_Find);
    CB_Replace = makeTextField(this, QStringLiteral("CB_Replace"));
    LB_Replace = makeLabel(this, QStringLiteral("LB_Replace"), QStringLiteral("&Replace with"), CB_Replace);
    CHK_Case = new QCheckBox(QStringLiteral("&Case Sensitive"), this);
    CHK_Case->setObjectName(QStringLiteral("CHK_Case"));
    CHK_FromTop = new QCheckBox(QStringLiteral("Search From &Begining"), this);
    CHK_FromTop->setObjectName(QStringLiteral("CHK_FromTop"));
    CHK_FromTop->setChecked(true);
    CHK_RegExp = new QCheckBox(QStringLiteral("Regular E&xpression"), this);
    CHK_RegExp->setObjectName(QStringLiteral("CHK_RegExp"));
    CHK_WholeWords = new QCheckBox(QStringLiteral("&Whole Words"), this);
    CHK_WholeWords->setObjectName(QStringLiteral("CHK_WholeWords"));
    BT_OK = makeButton(this, QStringLiteral("BT_OK"), QStringLiteral("Ok"));
    BT_OK->setDefault(true);
    BT_ReplaceAll = makeButton(this, QStringLiteral("BT_ReplaceAll"), QStringLiteral("Replace &All"));
    BT_Cancel = makeButton(this, QStringLiteral("BT_Cancel"), QStringLiteral("Cancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(LB_Find, 0, 0);
    fields->addWidget(CB_Find, 0, 1);
    fields->addWidget(LB_Replace, 1, 0);
    fields->addWidget(CB_Replace, 1, 1);
    fields->addWidget(CHK_Case, 2, 1);
    fields->addWidget(CHK_FromTop, 3, 1);
    fields->addWidget(CHK_RegExp, 4, 1);
    fields->addWidget(CHK_WholeWords, 5, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BT_OK);
    buttons->addWidget(BT_ReplaceAll);
    buttons->addWidget(BT_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// Hidden widgets take no room in the grid, so row 1 closes up in find mode. CB_Replace keeps its
// text while hidden.
void TFM_Replace::setReplaceMode(bool replace)
{
    setWindowTitle(replace ? QStringLiteral("Replace Text") : QStringLiteral("Find Text"));
    LB_Replace->setVisible(replace);
    CB_Replace->setVisible(replace);
    BT_ReplaceAll->setVisible(replace);
    // The dialog takes the size of what each mode shows.
    adjustSize();
}

void TFM_Replace::setPatternOptionsEnabled(bool enabled)
{
    CHK_RegExp->setEnabled(enabled);
    CHK_WholeWords->setEnabled(enabled);
}

void TFM_Replace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each use starts in the find field, ready to type over its text.
    CB_Find->setFocus(Qt::OtherFocusReason);
    CB_Find->lineEdit()->selectAll();
    centreOnScreen(*this);
}

bool TFM_Replace::inFindField(const QWidget *widget) const
{
    return widget == CB_Find || CB_Find->isAncestorOf(widget);
}

void TFM_Replace::onFocusChanged(QWidget *old, QWidget *now)
{
    // This slot hears of every focus change in the application. A null old or now means that focus
    // came from or went to no widget of ours, as when another program comes to the front.
    // isAncestorOf() holds only within one window, so a move to the main window or to the field's
    // drop-down list is not an exit, while a Tab to the next control is.
    if (old && now && inFindField(old) && !inFindField(now) && isAncestorOf(now))
        emit findFieldExited();
}

} // namespace kivo
