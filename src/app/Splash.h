#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kivo {

// The About window: product picture, name, version, support address and
// home page, and an OK button that ShowAbout makes visible.
class TFM_Splash : public QDialog {
    Q_OBJECT
public:
    explicit TFM_Splash(QWidget *parent = nullptr);

    QLabel *Version;
    QPushButton *BT_OK;
};

// Makes a new About window, appends " /32" to its version line, shows its
// OK button and runs it modally.
void ShowAbout(QWidget *parent);

} // namespace kivo
