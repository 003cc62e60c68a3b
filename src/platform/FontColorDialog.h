#pragma once

#include "Prompts.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace kivo {

// The font dialog with the text colour: Qt's font dialog has no colour on
// most platforms, so it is shown inside this one, beside a colour button.
class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(const FontChoice &initial, QWidget *parent = nullptr);

    FontChoice choice() const;

    // The colour button, "BT_FontColor", runs the colour dialog.
    QPushButton *colorButton() const { return m_colorButton; }
    QFontDialog *fontDialog() const { return m_fonts; }

private:
    void chooseColor();
    void showColor();

    QFontDialog *m_fonts;
    QPushButton *m_colorButton;
    QColor m_color;
};

} // namespace kivo
