/*
 * Embeds Qt's font dialog above a colour button, OK and Cancel, after giving the initial font a
 * style name that fits its slant and weight. The embedded dialog holds the font and a member holds
 * the colour; choice() reads both as they stand, so the caller has to check the dialog's result
 * for OK.
 */
#include "FontColourDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// `font` with the name of its family's style that matches it: given none,
// QFontDialog takes the family's first style, which may be "Oblique" or
// "Condensed Italic", and hands back a slanted font for an upright one.
QFont withStyleName(QFont font)
{
    // A style the caller has named is kept, even where slant or weight would suggest another.
    if (!font.styleName().isEmpty())
        return font;
    const QString family = font.family();
    const bool italic = font.style() != QFont::StyleNormal;
    QString best;
    int bestCost = 0;
    for (const QString &style : QFontDatabase::styles(family)) {
        const bool slanted = QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal;
        // The lowest cost wins: slant first, then weight, then the shorter name. For an upright
        // font of weight 400, "Regular" at 400 costs 7, "Bold" at 700 costs 3004 and "Oblique" at
        // 400 costs 10007.
        const int cost = (slanted != italic ? 10'000 : 0)
            + qAbs(QFontDatabase::weight(family, style) - font.weight()) * 10 + int(style.size());
        // An empty best means nothing is chosen yet, so the first style is taken whatever it
        // costs.
        if (best.isEmpty() || cost < bestCost) {
            best = style;
            bestCost = cost;
        }
    }
    font.setStyleName(best);
    return font;
}

} // namespace

FontColourDialog::FontColourDialog(const FontChoice &initial, QWidget *parent)
    : QDialog(parent), m_fonts(new QFontDialog(withStyleName(initial.font), this)),
      m_colourButton(new QPushButton(QStringLiteral("&Colour..."), this)), m_colour(initial.colour)
{
    setWindowTitle(QStringLiteral("Font"));
    // This dialog brings its own buttons, and a native font dialog could not be embedded as a
    // widget.
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Without this the font dialog would stay a separate window despite its parent.
    m_fonts->setWindowFlags(Qt::Widget);
    m_colourButton->setObjectName(QStringLiteral("BT_FontColor"));
    connect(m_colourButton, &QPushButton::clicked, this, &FontColourDialog::chooseColour);
    showColour();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_colourButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(bottom);
}

FontChoice FontColourDialog::choice() const
{
    return {m_fonts->currentFont(), m_colour};
}

void FontColourDialog::chooseColour()
{
    const QColor colour = QColorDialog::getColor(m_colour, this);
    // An invalid colour means the colour dialog was cancelled.
    if (!colour.isValid())
        return;
    m_colour = colour;
    showColour();
}

// The button shows the chosen colour as a swatch.
void FontColourDialog::showColour()
{
    QPixmap swatch(16, 16);
    swatch.fill(m_colour.isValid() ? m_colour : QColor(Qt::black));
    m_colourButton->setIcon(QIcon(swatch));
}

} // namespace kivo
