// The image selector's window: its controls and the option settings.
#include "imgdlg.h"

#include "HtmlViewer.h"
#include "NumericField.h"
#include "WindowPlacement.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <climits>

namespace kivo {

namespace {

// Returns the same pointer with its own type, so that a widget can be created, named and stored in
// one expression.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFM_SelImage::TFM_SelImage(Prompts &prompts, bool backgroundMode, QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_backgroundMode(backgroundMode)
{
    setObjectName(QStringLiteral("TFM_SelImage"));
    setWindowTitle(QStringLiteral("Select Image"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBrowser(), 1);
    PA_Options = buildOptions();
    layout->addWidget(PA_Options);
    // The panel is built in background mode too and only hidden, because tagOptions reads its
    // fields in either mode.
    PA_Options->setVisible(!backgroundMode);

    auto *buttons = new QHBoxLayout;
    SpeedButton1 = named(new QPushButton(QStringLiteral("&Refresh Image"), this), "SpeedButton1");
    BT_Ok = named(new QPushButton(QStringLiteral("&Done"), this), "BT_Ok");
    BT_Select = named(new QPushButton(QStringLiteral("&Cancel"), this), "BT_Select");
    BT_Ok->setDefault(true);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(BT_Ok);
    buttons->addWidget(BT_Select);
    layout->addLayout(buttons);
    resize(640, backgroundMode ? 360 : 520);
    centreOnScreen(*this);

    // BT_Select is the button that cancels, in spite of its name; BT_Ok is the one that accepts.
    connect(BT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BT_Select, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFM_SelImage::SpeedButton1Click);
    // `activated` is sent when the user picks an entry, not when code changes the current one, so
    // filling the box does not run the handler.
    connect(DriveComboBox1, &QComboBox::activated, this, &TFM_SelImage::DriveComboBox1Change);
    connect(DirectoryListBox1, &QListWidget::itemActivated, this,
            &TFM_SelImage::DirectoryListBox1Change);
    connect(FilterComboBox1, &QComboBox::activated, this, &TFM_SelImage::FilterComboBox1Change);
    // A click makes the item current before it selects it, so the pick waits
    // for the selection, which a click and the arrow keys both make.
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &TFM_SelImage::FileListBox1Click);
    connect(HTMLViewer1, &HtmlViewer::OnProcessing, this, &TFM_SelImage::HTMLViewer1Processing);

    // The mask has to be in place before changeFolder shows the files of the starting folder.
    m_mask = InitialMask;
    fillDrives();
    changeFolder(QDir::currentPath());
}

TFM_SelImage::~TFM_SelImage() = default;

QWidget *TFM_SelImage::buildBrowser()
{
    auto *browser = new QWidget(this);
    auto *grid = new QGridLayout(browser);
    grid->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = named(new QComboBox(browser), "DriveComboBox1");
    DirectoryListBox1 = named(new QListWidget(browser), "DirectoryListBox1");
    FilterComboBox1 = named(new QComboBox(browser), "FilterComboBox1");
    FileListBox1 = named(new QListWidget(browser), "FileListBox1");
    // With uniform sizes the list need not measure each item, which keeps folders with many files
    // quick to show.
    FileListBox1->setUniformItemSizes(true);
    DirectoryListBox1->setUniformItemSizes(true);
    // Filter alternates captions and masks, divided by "|". The first pair becomes the entry "All
    // Image files" with "*.jpg;*.gif;*.png" as its data.
    const QStringList filter = Filter.split(QLatin1Char('|'));
    // Five pairs give ten parts, so `pair` runs through 0, 2, 4, 6 and 8. The test on `pair + 1`
    // keeps a caption without a mask from reading past the end.
    for (qsizetype pair = 0; pair + 1 < filter.size(); pair += 2)
        FilterComboBox1->addItem(filter.at(pair), filter.at(pair + 1));

    HTMLViewer1 = named(new HtmlViewer(browser), "HTMLViewer1");
    HTMLViewer1->setViewImages(true);
    HTMLViewer1->setHistoryMaxCount(0);
    HTMLViewer1->setImageCacheCount(0);
    HTMLViewer1->setDefFontName(QStringLiteral("Times New Roman"));
    HTMLViewer1->setDefPreFontName(QStringLiteral("Courier New"));
    HTMLViewer1->setMinimumSize(220, 160);

    grid->addWidget(DriveComboBox1, 0, 0);
    grid->addWidget(DirectoryListBox1, 1, 0);
    grid->addWidget(FilterComboBox1, 0, 1);
    grid->addWidget(FileListBox1, 1, 1);
    // The preview spans both rows of the third column, which also takes the spare width.
    grid->addWidget(HTMLViewer1, 0, 2, 2, 1);
    grid->setColumnStretch(2, 1);
    return browser;
}

// No lower or upper limit: an emptied field reads as 0.
QSpinBox *TFM_SelImage::addSizeField(const char *name)
{
    auto *field = named(new NumericField(this), name);
    // A plain QSpinBox clamps its value to 0 through 99, so without a wider range a width of 640
    // would turn into 99.
    field->setRange(INT_MIN, INT_MAX);
    field->setValue(0);
    return field;
}

QWidget *TFM_SelImage::buildOptions()
{
    auto *panel = named(new QWidget(this), "PA_Options");
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    LB_Filename = named(new QLabel(QStringLiteral("No File"), panel), "LB_Filename");
    LB_Filename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The size fields start as children of the window; adding them to the panel's grid makes the
    // panel their parent, so they hide together with it.
    ED_Height = addSizeField("ED_Height");
    ED_Width = addSizeField("ED_Width");
    ED_ALT = named(new QLineEdit(panel), "ED_ALT");
    grid->addWidget(LB_Filename, 0, 0, 1, 6);
    // Puts the label at `column` and its field right behind it, so the calls with 0, 2 and 4 place
    // the fields in columns 1, 3 and 5.
    const auto addLabelled = [panel, grid](const QString &caption, QWidget *field, int column) {
        auto *label = new QLabel(caption, panel);
        label->setBuddy(field);
        grid->addWidget(label, 1, column);
        grid->addWidget(field, 1, column + 1);
    };
    addLabelled(QStringLiteral("Height"), ED_Height, 0);
    addLabelled(QStringLiteral("Width"), ED_Width, 2);
    addLabelled(QStringLiteral("ALT"), ED_ALT, 4);
    grid->setColumnStretch(5, 1);

    RG_Align = named(new QGroupBox(QStringLiteral("&Image Align"), panel), "RG_Align");
    auto *alignRow = new QHBoxLayout(RG_Align);
    // The buttons are appended in the order of AlignItems, so a button's position in
    // m_alignButtons is the index that alignIndex returns.
    for (const QString &item : ImageTagOptions::AlignItems) {
        auto *button = new QRadioButton(item, RG_Align);
        m_alignButtons.append(button);
        alignRow->addWidget(button);
        // `clicked` is not sent by setChecked, so checking the default button below does not call
        // RefreshView while the window is still being built.
        connect(button, &QRadioButton::clicked, this, &TFM_SelImage::RefreshView);
    }
    // DefaultAlign must be a valid index into AlignItems, and the button exists only once the loop
    // has run.
    m_alignButtons.at(ImageTagOptions::DefaultAlign)->setChecked(true);
    grid->addWidget(RG_Align, 2, 0, 1, 6);
    CHK_ExcludePath = named(
        new QCheckBox(QStringLiteral("&Return File Name Only (do not show Path)"), panel),
        "CHK_ExcludePath");
    CHK_ISMAP = named(new QCheckBox(QStringLiteral("IS&MAP"), panel), "CHK_ISMAP");
    grid->addWidget(CHK_ExcludePath, 3, 0, 1, 4);
    grid->addWidget(CHK_ISMAP, 3, 4, 1, 2);
    return panel;
}

int TFM_SelImage::alignIndex() const
{
    // Radio buttons with the same parent exclude each other, so at most one is checked; the
    // default stands in when none is.
    for (int index = 0; index < m_alignButtons.size(); ++index) {
        if (m_alignButtons.at(index)->isChecked())
            return index;
    }
    return ImageTagOptions::DefaultAlign;
}

// Reads the controls afresh on each call. CHK_ExcludePath is not among the options: whether the
// tag shows a path depends on the source given to BuildImageTag.
ImageTagOptions TFM_SelImage::tagOptions() const
{
    ImageTagOptions options;
    options.backgroundMode = m_backgroundMode;
    options.align = alignIndex();
    options.ismap = CHK_ISMAP->isChecked();
    options.width = ED_Width->value();
    options.height = ED_Height->value();
    options.alt = ED_ALT->text();
    return options;
}

QString TFM_SelImage::BuildImageTag(const QString &source) const
{
    // The qualified name is needed because this method hides the free function of the same name.
    return kivo::BuildImageTag(source, tagOptions());
}

} // namespace kivo
