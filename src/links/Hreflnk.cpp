/*
 * Runs one modal dialog with two pages, of which the mode shows one, and turns its result code
 * into a link. On the remote page the checked header button drives the address: each change of
 * button, by click or by code, rewrites the text of ED_LINK. On the local page the grid's current
 * row is the choice. ShowLinkDialog() ties it together: it runs the dialog, reads the choice from
 * the controls, stores the default header if asked, and only then fills the caller's strings.
 */
#include "Hreflnk.h"

#include "LinkHeader.h"
#include "ProfileFile.h"
#include "Prompts.h"
#include "SettingsKeys.h"
#include "SettingsValues.h"
#include "StringGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace kivo {

namespace {

constexpr int HeaderColumns = 3;
constexpr int GridColWidth = 175;
constexpr int GridRowHeight = 20;

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression. The widgets start without a parent; the layout or stack they are added to adopts
// them.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFM_HREFLINK::TFM_HREFLINK(LinkMode mode, const QList<Bookmark> &bookmarks, QString settingsFile,
                           QWidget *parent)
    : QDialog(parent), m_mode(mode), m_settingsFile(std::move(settingsFile))
{
    setObjectName(QStringLiteral("TFM_HREFLINK"));
    setWindowTitle(QStringLiteral("Link to other documents"));

    NB_HREF = named(new QStackedWidget, "NB_HREF");
    // The pages must be added in this order: setCurrentIndex() below uses the LinkMode value as
    // the page index. Both are built in either mode, so the control pointers are set whichever
    // page shows.
    NB_HREF->addWidget(makeRemotePage());
    NB_HREF->addWidget(makeLocalPage());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(NB_HREF);
    layout->addLayout(makeButtons());

    if (mode == LinkMode::Bookmark)
        fillBookmarkGrid(bookmarks);
    BT_Desc->setVisible(mode == LinkMode::Bookmark);
    NB_HREF->setCurrentIndex(int(mode));
}

QWidget *TFM_HREFLINK::makeRemotePage()
{
    auto *page = named(new QWidget, "Remote");
    ED_LINK = named(new QLineEdit(QStringLiteral("http://")), "ED_LINK");
    RG1 = named(new QGroupBox(QStringLiteral("Header")), "RG1");
    CHK_Default = named(new QCheckBox(QStringLiteral("Save as Default Header")), "CHK_Default");

    // Items run down the columns first, two to a column.
    m_headers = new QButtonGroup(this);
    auto *grid = new QGridLayout(RG1);
    // Rounds up, so that no item needs a fourth column. Six captions would give (6 + 2) / 3 = 2 to
    // a column, and item 3 then lands in row 1, column 1.
    const int perColumn = int((LinkHeaderCaptions.size() + HeaderColumns - 1) / HeaderColumns);
    for (int i = 0; i < LinkHeaderCaptions.size(); ++i) {
        auto *item = new QRadioButton(LinkHeaderCaptions.at(i));
        item->setObjectName(QStringLiteral("RG1_%1").arg(i));
        m_headers->addButton(item, i);
        grid->addWidget(item, i % perColumn, i / perColumn);
    }
    // Checked before the signal is connected, so the initial address is not rewritten here.
    m_headers->button(0)->setChecked(true);
    // A change of item toggles two buttons, the old one off and the new one on; only the latter
    // may rewrite the address. Unlike idClicked, this signal also reports setChecked(), which is
    // how setHeaderIndex() reaches headerChosen().
    connect(m_headers, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            headerChosen(id);
    });

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(ED_LINK);
    layout->addWidget(RG1);
    layout->addWidget(CHK_Default);
    layout->addStretch();
    return page;
}

QWidget *TFM_HREFLINK::makeLocalPage()
{
    auto *page = named(new QWidget, "Local");
    SG1 = named(new StringGrid, "SG1");
    SG1->setColCount(2);
    SG1->setFixedCols(0);
    SG1->setFixedRows(1);
    SG1->setDefaultColWidth(GridColWidth);
    SG1->setDefaultRowHeight(GridRowHeight);
    SG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only cells: the name handed back is the one read from the document.
    SG1->setEditable(false);
    // Wide enough for both columns beside a vertical scroll bar, so that the
    // dialog opens with nothing scrolled out of sight.
    SG1->setMinimumWidth(2 * GridColWidth + 2 * SG1->frameWidth()
                         + SG1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SG1));

    PA_Empty = named(new QLabel(QStringLiteral("No BookMark Defined")), "PA_Empty");
    PA_Empty->setAlignment(Qt::AlignCenter);
    PA_Empty->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Filled, so that the grid underneath does not show through.
    PA_Empty->setAutoFillBackground(true);

    // The panel shares the grid's cell and, added later, lies over it.
    auto *layout = new QGridLayout(page);
    layout->addWidget(SG1, 0, 0);
    layout->addWidget(PA_Empty, 0, 0);
    return page;
}

QLayout *TFM_HREFLINK::makeButtons()
{
    BitBtn1 = named(new QPushButton(QStringLiteral("Ok")), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("Cancel")), "BitBtn2");
    BT_Desc = named(new QPushButton(QStringLiteral("Insert with Description")), "BT_Desc");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Ends exec() with a code of its own, 2, beside Qt's 0 for Rejected and 1 for Accepted, so
    // that choice() can tell the two confirming buttons apart.
    connect(BT_Desc, &QPushButton::clicked, this, [this] { done(InsertWithDescription); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BT_Desc);
    return buttons;
}

// A header row, one row a bookmark, and always one empty row at the end.
void TFM_HREFLINK::fillBookmarkGrid(const QList<Bookmark> &bookmarks)
{
    SG1->setRowCount(2);
    SG1->setCell(0, 0, QStringLiteral("Bookmark"));
    SG1->setCell(1, 0, QStringLiteral("Description"));
    int row = 1;
    for (const Bookmark &bookmark : bookmarks) {
        SG1->setCell(0, row, bookmark.name);
        SG1->setCell(1, row, bookmark.description);
        ++row;
        // Adds the next empty row after each one filled: after three bookmarks `row` is 4 and the
        // grid has 5 rows, the header, the three and the empty one.
        SG1->setRowCount(row + 1);
    }
    // The current cell starts in the first column: a current cell in the
    // second would scroll the grid sideways when it shows.
    SG1->setCol(0);
    SG1->setRow(1);
    PA_Empty->setVisible(bookmarks.isEmpty());
}

int TFM_HREFLINK::headerIndex() const
{
    return m_headers->checkedId();
}

void TFM_HREFLINK::setHeaderIndex(int index)
{
    // An index without a button is ignored. Setting the item that is already checked toggles
    // nothing, so the address stays as it is.
    if (QAbstractButton *item = m_headers->button(index))
        item->setChecked(true);
}

QRadioButton *TFM_HREFLINK::headerItem(int index) const
{
    return qobject_cast<QRadioButton *>(m_headers->button(index));
}

void TFM_HREFLINK::headerChosen(int index)
{
    const HeaderedAddress address = ApplyLinkHeader(ED_LINK->text(), index);
    ED_LINK->setText(address.text);
    // Before the dialog shows, only the text matters; focus and selection are left alone.
    if (!isVisible())
        return;
    // While the dialog opens, its activation gives the address the focus, as
    // on a first run. Taking it here, before that, would make Qt select the
    // whole address, header included, and typing would replace the header.
    if (!m_presetting)
        ED_LINK->setFocus();
    // Selects what follows the header, so that typing replaces the address but keeps the header.
    // With a header of 7 characters in a text of 18, the selection starts at 7 and covers 11.
    ED_LINK->setSelection(address.headerLength, int(address.text.size()) - address.headerLength);
}

std::optional<LinkChoice> TFM_HREFLINK::choice(int result) const
{
    const int row = SG1->row();
    // Needs no test of the mode, because the button that gives this result is hidden on the remote
    // page.
    if (result == InsertWithDescription)
        return LinkChoice{SG1->cell(0, row), SG1->cell(1, row)};
    if (result != QDialog::Accepted)
        return std::nullopt;
    if (m_mode == LinkMode::Bookmark)
        return LinkChoice{SG1->cell(0, row), std::nullopt};
    return LinkChoice{ED_LINK->text(), std::nullopt};
}

int TFM_HREFLINK::storedDefaultHeader() const
{
    const ProfileFile settings(m_settingsFile);
    const int stored = readInteger(settings, ini::RemoteLink::Section, ini::RemoteLink::Default, 0);
    // NoLinkHeader is itself a valid choice, hence the inclusive upper bound.
    return stored >= 0 && stored <= NoLinkHeader ? stored : 0;
}

bool TFM_HREFLINK::saveDefaultHeader(QString *error) const
{
    ProfileFile settings(m_settingsFile);
    const bool written =
        writeInteger(settings, ini::RemoteLink::Section, ini::RemoteLink::Default, headerIndex());
    if (!written && error)
        *error = settings.errorString();
    return written;
}

// Only the first showing presets the header: a later activation (the user
// coming back from another window) must not undo the user's choice.
void TFM_HREFLINK::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_defaultApplied || m_mode != LinkMode::Remote)
        return;
    // Set before the preset, and for the life of this dialog object.
    m_defaultApplied = true;
    // setHeaderIndex() calls headerChosen() before it returns, so the flag needs to be up for just
    // this one call. When the stored header is 0, already checked, headerChosen() does not run at
    // all.
    m_presetting = true;
    setHeaderIndex(storedDefaultHeader());
    m_presetting = false;
}

bool ShowLinkDialog(LinkMode mode, QString &link, QString &text, const LinkDialogContext &context)
{
    TFM_HREFLINK dialog(mode, context.bookmarks, context.settingsFile, context.parent);
    const int result = dialog.exec();
    // The controls outlive exec(), since the dialog is a local object that closing only hides.
    const std::optional<LinkChoice> choice = dialog.choice(result);
    if (!choice)
        return false;
    const bool storeHeader = result == QDialog::Accepted && mode == LinkMode::Remote
        && dialog.CHK_Default->isChecked();
    QString reason;
    // Comes before the caller's strings are touched, so a failed write leaves both `link` and
    // `text` as they were.
    if (storeHeader && !dialog.saveDefaultHeader(&reason)) {
        showError(context.prompts, unableToWriteMessage(context.settingsFile, reason));
        return false;
    }
    link = choice->link;
    if (choice->description)
        text = *choice->description;
    return true;
}

} // namespace kivo
