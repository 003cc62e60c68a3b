#pragma once

#include "Prompts.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace kivo {

// The font dialog with the text colour: Qt's font dialog has no colour on
// most platforms, so it is shown inside this one, beside a colour button.
class FontColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColourDialog(const FontChoice &initial, QWidget *parent = nullptr);

    FontChoice choice() const;

    // The colour button, "BT_FontColor", runs the colour dialog.
    QPushButton *colourButton() const { return m_colourButton; }
    QFontDialog *fontDialog() const { return m_fonts; }

private:
    void chooseColour();
    void showColour();

    QFontDialog *m_fonts;
    QPushButton *m_colourButton;
    QColor m_colour;
};

} // namespace kivo
