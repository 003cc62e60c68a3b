// The body code generator's window: its controls and how they are laid out.
#include "Bodywiz.h"

#include "ColourGrid.h"
#include "HtmlViewer.h"
#include "Icons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

// Creates the child controls and fills the class's public pointers, which are null until it has
// run, so whatever connects or fills the controls has to come after it. No signal is connected
// here. The viewer stands left of the colour and background panels, with the code strip across the
// full width below.
void TFM_BodyCode::buildLayout()
{
    setObjectName(QStringLiteral("TFM_BodyCode"));
    setWindowTitle(QStringLiteral("Body Code Generator"));
    resize(640, 440);

    BodyViewer = new HtmlViewer(this);
    BodyViewer->setObjectName(QStringLiteral("BodyViewer"));
    BodyViewer->setViewImages(true);
    BodyViewer->setHistoryMaxCount(0);
    BodyViewer->setDefFontName(QStringLiteral("Times New Roman"));
    BodyViewer->setDefPreFontName(QStringLiteral("Courier New"));

    auto *side = new QVBoxLayout;
    side->addWidget(buildColourPanel());
    side->addWidget(buildBackgroundPanel());
    side->addStretch(1);

    auto *top = new QHBoxLayout;
    // Only the viewer has a stretch factor in this row, so it gains the width when the window is
    // widened and the side panels keep theirs.
    top->addWidget(BodyViewer, 1);
    top->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buildCodeStrip());
}

// The tag pairs a grid with the palette button of the same number: 1 is text, 2 background, 3
// link. The grid starts as a child of the dialog and moves to the colour panel when that panel's
// layout takes it in.
ColourGrid *TFM_BodyCode::addGrid(const char *name, int tag)
{
    auto *grid = new ColourGrid(this);
    grid->setObjectName(QLatin1String(name));
    grid->setTag(tag);
    return grid;
}

QPushButton *TFM_BodyCode::addPaletteButton(const char *name, int tag)
{
    auto *button = new QPushButton(QStringLiteral("Color Palette"), this);
    button->setObjectName(QLatin1String(name));
    // QPushButton has no tag of its own, so the number travels as a dynamic property, to be read
    // back under exactly this name.
    button->setProperty("Tag", tag);
    button->setToolTip(QStringLiteral("Select a color from Windows Color Palette"));
    // In a dialog, a push button is auto-default unless told otherwise and would take Enter from
    // OK while it has the focus.
    button->setAutoDefault(false);
    return button;
}

QWidget *TFM_BodyCode::buildColourPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    FntColorGrid = addGrid("FntColorGrid", 1);
    FntColorGrid->setToolTip(QStringLiteral("Use left mouse button to pick color"));
    BGColorGrid = addGrid("BGColorGrid", 2);
    LinkColorGrid = addGrid("LinkColorGrid", 3);
    SpeedButton2 = addPaletteButton("SpeedButton2", 1);
    SpeedButton3 = addPaletteButton("SpeedButton3", 2);
    SpeedButton4 = addPaletteButton("SpeedButton4", 3);
    // Copies the pointers, so the grids and buttons must exist by now. An entry's position is its
    // column: the second entry puts its label, grid and button in column 1, at rows 0, 1 and 2.
    const struct {
        const char *label;
        ColourGrid *grid;
        QPushButton *palette;
    } columns[] = {
        {"Text", FntColorGrid, SpeedButton2},
        {"Background ", BGColorGrid, SpeedButton3},
        {"Link", LinkColorGrid, SpeedButton4},
    };
    int column = 0;
    for (const auto &c : columns) {
        grid->addWidget(new QLabel(QLatin1String(c.label), panel), 0, column);
        grid->addWidget(c.grid, 1, column);
        grid->addWidget(c.palette, 2, column);
        ++column;
    }
    LB_TextContrast = new QLabel(panel);
    LB_TextContrast->setObjectName(QStringLiteral("LB_TextContrast"));
    LB_LinkContrast = new QLabel(panel);
    LB_LinkContrast->setObjectName(QStringLiteral("LB_LinkContrast"));
    for (QLabel *label : {LB_TextContrast, LB_LinkContrast})
        label->setToolTip(QStringLiteral("Contrast against the background colour (WCAG 2); "
                                         "normal text needs 4.5:1"));
    // Spans all three columns, so a long contrast text does not widen the Text column alone.
    grid->addWidget(LB_TextContrast, 3, 0, 1, 3);
    grid->addWidget(LB_LinkContrast, 4, 0, 1, 3);
    return panel;
}

QWidget *TFM_BodyCode::buildBackgroundPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    ED_FileName = new QLineEdit(panel);
    ED_FileName->setObjectName(QStringLiteral("ED_FileName"));
    auto *label = new QLabel(QStringLiteral("Image Background"), panel);
    label->setBuddy(ED_FileName);
    SpeedButton1 = new QToolButton(panel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(themedIcon(QStringLiteral("insert-image"), QStringLiteral("image")));
    SpeedButton1->setToolTip(QStringLiteral("Choose the background picture"));
    CHK_ExcludePath = new QCheckBox(QStringLiteral("&Return File Name Only (do not show Path)"), panel);
    CHK_ExcludePath->setObjectName(QStringLiteral("CHK_ExcludePath"));
    LB_BGFN = new QLabel(panel);
    LB_BGFN->setObjectName(QStringLiteral("LB_BGFN"));
    // The label is in no layout; left visible, it would show at the panel's top left corner over
    // the other controls.
    LB_BGFN->hide();
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(ED_FileName, 1, 0);
    grid->addWidget(SpeedButton1, 1, 1);
    grid->addWidget(CHK_ExcludePath, 2, 0, 1, 2);
    return panel;
}

QWidget *TFM_BodyCode::buildCodeStrip()
{
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    HTML_Code = new QLineEdit(strip);
    HTML_Code->setObjectName(QStringLiteral("HTML_Code"));
    auto *label = new QLabel(QStringLiteral("Code"), strip);
    label->setBuddy(HTML_Code);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), strip);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Enter in the code or file name field presses OK, because a line edit passes the key on to
    // the dialog.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), strip);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    row->addWidget(label);
    row->addWidget(HTML_Code, 1);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    return strip;
}

} // namespace kivo
