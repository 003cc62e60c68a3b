#pragma once

#include "DirSlots.h"
#include "Prompts.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kivo {

// The directory bar's maintenance dialog: one button per slot along the top,
// exactly one of them down (the slot under edit), and the fields of that
// slot below. "&Apply", and every click of a slot button, stores the fields
// in the slot under edit; "&Close" (or Esc) leaves without storing them. The
// caller reads dirSlots() however the dialog ended.
class TFM_DirBtn : public QDialog {
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Directory Buttons Maintenace");
    static inline const QString OpenFilter =
        QStringLiteral("HTM Files|*.HTM|HTML Files|*.HTML|All Files|*.*");

    TFM_DirBtn(const DirSlots &slotTable, Prompts &prompts, QWidget *owner = nullptr);

    const DirSlots &dirSlots() const { return m_slots; }
    int slotUnderEdit() const { return m_current; }
    QToolButton *dirButton(int slot) const;

    void BT_APPLYClick();
    void DirButtonClick(int slot);
    void Button1Click();
    void BitBtn1Click();

    QFrame *PA_DIRBTN = nullptr;
    QLineEdit *ED_Capt = nullptr;
    QLineEdit *ED_HTML = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *CHK_LOCAL = nullptr;
    QPushButton *BT_APPLY = nullptr;
    QPushButton *BitBtn1 = nullptr;
    FileDialogState OpenDialog1;

private:
    void buildLayout();
    void buildSlotButtons();
    void showSlot(int slot);

    Prompts &m_prompts;
    DirSlots m_slots;
    int m_current = 0;
    QButtonGroup *m_group = nullptr;
};

} // namespace kivo
