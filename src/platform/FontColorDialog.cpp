/*
 * Embeds Qt's font dialog above a row with a colour button, OK and Cancel. The font lives in the
 * embedded dialog and the colour in a member that the colour button changes; choice() joins the
 * two. It gives the current state whether or not OK was pressed, so the caller has to check the
 * dialog's result.
 */
#include "FontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

FontColorDialog::FontColorDialog(const FontChoice &initial, QWidget *parent)
    : QDialog(parent), m_fonts(new QFontDialog(initial.font, this)),
      m_colorButton(new QPushButton(QStringLiteral("&Colour..."), this)), m_color(initial.color)
{
    setWindowTitle(QStringLiteral("Font"));
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // A dialog is a window of its own even with a parent; this flag makes it an ordinary child the
    // layout can place.
    m_fonts->setWindowFlags(Qt::Widget);
    m_colorButton->setObjectName(QStringLiteral("BT_FontColor"));
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);
    showColor();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_colorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fonts);
    layout->addLayout(bottom);
}

FontChoice FontColorDialog::choice() const
{
    return {m_fonts->currentFont(), m_color};
}

void FontColorDialog::chooseColor()
{
    const QColor color = QColorDialog::getColor(m_color, this);
    // Cancelling the colour dialog gives an invalid colour; the earlier one then stays.
    if (!color.isValid())
        return;
    m_color = color;
    showColor();
}

// The button shows the chosen colour as a swatch.
void FontColorDialog::showColor()
{
    QPixmap swatch(16, 16);
    // An invalid colour is drawn black here but stays invalid in choice().
    swatch.fill(m_color.isValid() ? m_color : QColor(Qt::black));
    m_colorButton->setIcon(QIcon(swatch));
}

} // namespace kivo
