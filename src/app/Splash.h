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

// The files after the first on the command line open in programs of their
// own, started by the first window after its About window; those programs
// find this variable set and start without one. It is taken out of the
// environment at once, so that a window they start in turn shows its own.
inline constexpr char AboutShownVariable[] = "KIVO_ABOUT_SHOWN";

// Whether this start shows the About window: false when the program was
// started for a further file of a command line. Clears the variable.
bool takeAboutAtStart();

} // namespace kivo
