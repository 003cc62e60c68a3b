// The widgets of the main window, top to bottom: tool panel, directory bar,
// main notebook, status panel.
#include "Mainfrm.h"

#include "DocumentTabSet.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Icons.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace kivo {

namespace {

// The object name is more than a label: BT_PullDownBtnClick builds a menu's name from it, so a
// renamed button with a pull-down menu would no longer find that menu. setFixedSize makes the
// smallest and the largest size equal, which a caller that wants a button able to grow has to
// undo, as makePageButton does. The parent owns the button.
QToolButton *makeButton(QWidget *parent, const char *name, const QString &hint, const QIcon &icon,
                        QSize size)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setFixedSize(size);
    button->setAutoRaise(false);
    return button;
}

QIcon commandIcon(const char *theme, const char *own)
{
    return themedIcon(QLatin1String(theme), QLatin1String(own));
}

QToolButton *makeToolButton(QWidget *parent, const char *name, const QString &hint,
                            const char *theme, const char *own)
{
    return makeButton(parent, name, hint, commandIcon(theme, own), {25, 25});
}

// A 65 x 20 button of the "Edit" page, with caption beside its picture.
QToolButton *makePageButton(QWidget *parent, const char *name, const QString &caption,
                            const QString &hint, const char *theme, const char *own)
{
    QToolButton *button = makeButton(parent, name, hint, commandIcon(theme, own), {65, 20});
    // At least the design size, wider when the caption needs it.
    button->setMinimumSize(65, 20);
    // Only the width is set free: the minimum and maximum heights are both 20, so the two rows of
    // these buttons keep their height in the tool panel whatever the caption or font.
    button->setMaximumSize(QWIDGETSIZE_MAX, 20);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize({14, 14});
    return button;
}

} // namespace

// The four panels are made without a parent and kept in members; adding them to the column makes
// them children of the central widget, which the window then owns. The constructor calls this
// ahead of makeControllers, because controllers are given these widgets directly.
void TFM_MainForm::buildWidgets()
{
    buildToolPanel();
    buildDirectoryBar();
    buildMainNotebook();
    buildStatusPanel();

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PA_ToolBar);
    column->addWidget(PA_DIRBTN);
    // The stretch factor of 1 gives the notebook the spare height; the other three have fixed
    // heights of 54, 32 and 22 pixels. When the directory bar is hidden, its 32 pixels go to the
    // notebook.
    column->addWidget(NB_MainWindow, 1);
    column->addWidget(PA_Tabs);
    setCentralWidget(central);
}

void TFM_MainForm::buildToolPanel()
{
    PA_ToolBar = new QFrame;
    PA_ToolBar->setObjectName(QStringLiteral("PA_ToolBar"));
    PA_ToolBar->setFixedHeight(54);
    auto *row = new QHBoxLayout(PA_ToolBar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    auto *tools = new QGridLayout;
    tools->setSpacing(1);
    BT_NEW = makeToolButton(PA_ToolBar, "BT_NEW", QStringLiteral("Start a new HTML file"), "document-new", "new");
    BT_LOADHTML = makeToolButton(PA_ToolBar, "BT_LOADHTML", QStringLiteral("Load HTML File"), "document-open", "open");
    BT_Toggle = makeToolButton(PA_ToolBar, "BT_Toggle", QStringLiteral("Toggle Document/Preview"), "view-preview", "preview");
    BT_Copy = makeToolButton(PA_ToolBar, "BT_Copy", QStringLiteral("Copy text to clipboard"), "edit-copy", "copy");
    BT_Paste = makeToolButton(PA_ToolBar, "BT_Paste", QStringLiteral("Paste text from clipboard"), "edit-paste", "paste");
    BT_InsertFile = makeToolButton(PA_ToolBar, "BT_InsertFile", QStringLiteral("Insert Document"), "insert-text", "insert-file");
    BT_Save = makeToolButton(PA_ToolBar, "BT_Save", QStringLiteral("Save HTML File"), "document-save", "save");
    BT_Print = makeToolButton(PA_ToolBar, "BT_Print", QStringLiteral("Print HTML Code"), "document-print", "print");
    BT_CUT = makeToolButton(PA_ToolBar, "BT_CUT", QStringLiteral("Cut text to clipboard"), "edit-cut", "cut");
    BT_SaveBlock = makeToolButton(PA_ToolBar, "BT_SaveBlock", QStringLiteral("Save selected text"), "document-save-as", "save-selection");
    // The table mirrors the panel: order[1][3] is BT_CUT, so it lands in row 1, column 3, right
    // under BT_Copy. To move a button, change its place here; the order of creation above does not
    // affect the position.
    QToolButton *const order[2][5] = {{BT_NEW, BT_LOADHTML, BT_Toggle, BT_Copy, BT_Paste},
                                      {BT_InsertFile, BT_Save, BT_Print, BT_CUT, BT_SaveBlock}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            tools->addWidget(order[r][c], r, c);
    row->addLayout(tools);

    NB_Tools = new QStackedWidget(PA_ToolBar);
    NB_Tools->setObjectName(QStringLiteral("NB_Tools"));
    // The "Edit" page needs two rows of 20, a gap of 2 and margins of 1 above and below, 44 pixels
    // in all, which fits between the limits of 43 and 48.
    NB_Tools->setMinimumSize(285, 43);
    NB_Tools->setMaximumHeight(48);
    // This page must go in first: showDocumentPage selects index 0 for the editing tools, and
    // makePreview later adds the preview's page as index 1.
    NB_Tools->addWidget(buildEditToolsPage());   // the preview adds its page
    row->addWidget(NB_Tools);
    row->addStretch(1);

    BT_Preview = makeButton(PA_ToolBar, "BT_Preview", QStringLiteral("Launch Web-Browser"),
                            commandIcon("web-browser", "web-browser"), {45, 40});
    BT_Preview->setIconSize({28, 28});
    BT_EXIT = makeButton(PA_ToolBar, "BT_EXIT", QStringLiteral("Exit Kivo"),
                         commandIcon("application-exit", "exit"), {45, 40});
    BT_EXIT->setText(QStringLiteral("Exit"));
    BT_EXIT->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BT_PullDownAppList = makeButton(PA_ToolBar, "BT_PullDownAppList", QStringLiteral("Application Launch Bar"),
                                    commandIcon("go-down", "pull-down"), {17, 25});
    row->addWidget(BT_Preview);
    row->addWidget(BT_EXIT);
    row->addWidget(BT_PullDownAppList);
}

// The page has no parent until buildToolPanel adds it to NB_Tools, which then owns it together
// with its buttons. Six of the eight buttons open a menu named after them; BT_Table and BT_UserTag
// go straight to a command, as connectToolButtons shows.
QWidget *TFM_MainForm::buildEditToolsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Edit"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(2);
    // The ampersand marks the letter that works with Alt as a shortcut. The eight letters H, N, M,
    // L, I, T, R and U are all different; the same letter on two buttons would make the shortcut
    // ambiguous.
    BT_Header = makePageButton(page, "BT_Header", QStringLiteral("&Header"), QStringLiteral("H1..H6"), "format-text-larger", "header");
    BT_Font = makePageButton(page, "BT_Font", QStringLiteral("Fo&nt     "), QStringLiteral("Set Font's Attribute"), "format-text-bold", "font");
    BT_Format = makePageButton(page, "BT_Format", QStringLiteral("For&mat"), QStringLiteral("Lists, Horizontal lines, Preformatted Text"), "format-list-unordered", "format");
    BT_Link = makePageButton(page, "BT_Link", QStringLiteral("&Link      "), QStringLiteral("Link to Bookmarks or a URL"), "insert-link", "link");
    BT_Image = makePageButton(page, "BT_Image", QStringLiteral("&Image"), QStringLiteral("Insert a Gif, Jpg, BMP as a picture / background"), "insert-image", "image");
    BT_Table = makePageButton(page, "BT_Table", QStringLiteral("&Table"), QStringLiteral("Insert a table"), "insert-table", "table");
    // No icon theme names a form: our own drawing serves.
    BT_FORM = makePageButton(page, "BT_FORM", QStringLiteral("Fo&rm"), QStringLiteral("Insert a form / form element"), "", "form");
    BT_UserTag = makePageButton(page, "BT_UserTag", QStringLiteral("&User Tags"), QStringLiteral("Define / Insert a user tag"), "user-bookmarks", "user-tags");
    grid->addWidget(BT_Header, 0, 0);
    grid->addWidget(BT_Font, 1, 0);
    grid->addWidget(BT_Format, 0, 1);
    grid->addWidget(BT_Link, 1, 1);
    grid->addWidget(BT_Image, 0, 2);
    grid->addWidget(BT_Table, 1, 2);
    grid->addWidget(BT_FORM, 0, 3);
    grid->addWidget(BT_UserTag, 1, 3);
    return page;
}

void TFM_MainForm::buildDirectoryBar()
{
    PA_DIRBTN = new QFrame;
    PA_DIRBTN->setObjectName(QStringLiteral("PA_DIRBTN"));
    PA_DIRBTN->setFixedHeight(32);
    PA_DIRBTN->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // No layout: the directory bar places its buttons and this one by hand.
    BT_CfgDirBtn = makeToolButton(PA_DIRBTN, "BT_CfgDirBtn", QStringLiteral("Config Directory Bar"),
                                  "configure", "configure");
}

// Pages are reached by number: the document page is added first and is index 0, the preview second
// and is index 1. showDocumentPage counts on this, and on TabSet1 and NB_Tools keeping the same
// order, so a page put in front would make it show the wrong one.
void TFM_MainForm::buildMainNotebook()
{
    NB_MainWindow = new QStackedWidget;
    NB_MainWindow->setObjectName(QStringLiteral("NB_MainWindow"));
    auto *code = new QWidget;
    code->setObjectName(QStringLiteral("HTML_CODE"));
    auto *codeLayout = new QVBoxLayout(code);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    HTML_WINDOW = new HtmlEdit(code);
    HTML_WINDOW->setObjectName(QStringLiteral("HTML_WINDOW"));
    codeLayout->addWidget(HTML_WINDOW);
    NB_MainWindow->addWidget(code);

    auto *preview = new QWidget;
    preview->setObjectName(QStringLiteral("HTML_PREVIEW"));
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    ViewPage = new HtmlViewer(preview);
    ViewPage->setObjectName(QStringLiteral("ViewPage"));
    previewLayout->addWidget(ViewPage);
    NB_MainWindow->addWidget(preview);
}

void TFM_MainForm::buildStatusPanel()
{
    PA_Tabs = new QFrame;
    PA_Tabs->setObjectName(QStringLiteral("PA_Tabs"));
    PA_Tabs->setFixedHeight(22);
    auto *row = new QHBoxLayout(PA_Tabs);
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(2);

    TabSet1 = new DocumentTabSet(PA_Tabs);
    TabSet1->setObjectName(QStringLiteral("TabSet1"));
    TabSet1->addTab(QStringLiteral("HTML Document"));
    TabSet1->addTab(QStringLiteral("Preview Screen"));
    row->addWidget(TabSet1);

    BT_Clock = makeButton(PA_Tabs, "BT_Clock", QStringLiteral("TimeStamp"),
                          commandIcon("appointment-new", "clock"), {21, 18});
    // Without tracking, move events arrive only while a mouse button is held down. eventFilter
    // needs them during plain hovering to renew the clock's hint.
    BT_Clock->setMouseTracking(true);
    BT_Clock->installEventFilter(this);
    BT_KivoLink = makeButton(PA_Tabs, "BT_KivoLink", QStringLiteral("Link to Kivo HomePage"), {}, {50, 18});
    BT_KivoLink->setText(QStringLiteral("Kivo!"));
    row->addWidget(BT_Clock);
    row->addWidget(BT_KivoLink);

    statusLabel = new QLabel(QStringLiteral(" "), PA_Tabs);
    statusLabel->setObjectName(QStringLiteral("StatusText"));
    statusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont arial(QStringLiteral("Arial"));
    // Pixels, not points, so that the text keeps its height in the 22 pixel panel whatever the
    // screen's resolution.
    arial.setPixelSize(12);
    statusLabel->setFont(arial);
    row->addWidget(statusLabel, 1);

    // This label is in no layout and is hidden: it serves as the holder of the preview's font and
    // colour. LoadSettings puts the stored font into it, currentSettings reads it back for saving,
    // and makePreview hands it to the preview. Without it that setting would have no place to
    // live.
    LB_VFONT = new QLabel(PA_Tabs);
    LB_VFONT->setObjectName(QStringLiteral("LB_VFONT"));
    LB_VFONT->setFont(arial);
    LB_VFONT->hide();
}

} // namespace kivo
