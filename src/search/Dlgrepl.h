#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kivo {

// The find and replace dialog. The main window makes one at start-up and
// keeps it to the end, so the texts, the history of search texts, the check
// boxes and the visibility of CHK_FromTop carry over from one use to the next.
// SearchCommands runs it and maintains the history.
class TFM_Replace : public QDialog {
    Q_OBJECT
public:
    // The dialog's result when "Replace &All" closes it (next to Accepted for
    // "Ok" and Rejected for Cancel).
    static constexpr int ReplaceAllResult = 2;

    explicit TFM_Replace(QWidget *parent = nullptr);

    // Caption "Replace Text" and the replace controls shown, or caption
    // "Find Text" and those controls hidden.
    void setReplaceMode(bool replace);

    // The regular expression and whole word boxes can be used, or are greyed
    // out (find in the preview takes plain text only). Their ticks stay.
    void setPatternOptionsEnabled(bool enabled);

    QLabel *LB_Find;
    QComboBox *CB_Find;
    QLabel *LB_Replace;
    QComboBox *CB_Replace;
    QCheckBox *CHK_Case;
    QCheckBox *CHK_FromTop;
    QCheckBox *CHK_RegExp;
    QCheckBox *CHK_WholeWords;
    QPushButton *BT_OK;
    QPushButton *BT_ReplaceAll;
    QPushButton *BT_Cancel;

signals:
    // The find field lost the keyboard focus to another control of this
    // dialog (a click on a button, a tab). Enter in the field, or the dialog
    // closing, does not count.
    void findFieldExited();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void onFocusChanged(QWidget *old, QWidget *now);
    bool inFindField(const QWidget *widget) const;
};

} // namespace kivo
