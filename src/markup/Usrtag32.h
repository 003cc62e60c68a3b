#pragma once

#include "Prompts.h"

#include <QDialog>
#include <QString>

class QPushButton;

namespace kivo {

class StringGrid;

// What the user tag window ended with: "&Insert Tags" hands over the start
// and end tag of the current row; anything else inserts nothing.
struct UserTagChoice {
    bool inserted = false;
    QString startTag;
    QString endTag;
};

// The user tag window: the list of the user's tag pairs from "usertags.lst"
// in an editable grid SG1, which the user reorders, saves, and picks a pair
// from. Its placement is kept in the settings file's section "UserTag".
class TFM_UserTag : public QDialog {
    Q_OBJECT

public:
    // `tagFile` is the list's file, `settingsFile` the settings file.
    TFM_UserTag(Prompts &prompts, QString settingsFile, QString tagFile, QWidget *owner = nullptr);
    ~TFM_UserTag() override;

    // Fills the grid from the list's file; a missing file gives an empty
    // list. False, after telling the user, when the file exists but cannot
    // be read: the window must not then offer to save over it.
    bool loadTags();

    UserTagChoice choice() const { return m_choice; }

    void BT_AutoInsertClick();
    // Writes the list; false (with the reason shown) when it was not written.
    bool BT_SaveTagClick();
    void BT_CloseClick();
    void BT_SaveWinClick();
    void BT_UPClick(QPushButton *sender);
    void SG1SetEditText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    QPushButton *addButton(const char *name, const QString &caption, const QString &hint);
    void FormCreate();
    void markChanged();

public:
    StringGrid *SG1 = nullptr;
    QPushButton *BT_Insert = nullptr;
    QPushButton *BT_SaveTag = nullptr;
    QPushButton *BT_SaveWin = nullptr;
    QPushButton *BT_Close = nullptr;
    QPushButton *BT_UP = nullptr;
    QPushButton *BT_Down = nullptr;

private:
    Prompts &m_prompts;
    QString m_settingsFile;
    QString m_tagFile;
    UserTagChoice m_choice;
};

// Runs the user tag window modally over the list in `tagFile` and returns how
// it ended. A list file that exists but cannot be read is reported and the
// window is not shown. The window stands over `owner` (the main window), so
// that message boxes shown over the main window leave it in front too.
UserTagChoice ChooseUserTag(Prompts &prompts, const QString &settingsFile, const QString &tagFile,
                            QWidget *owner = nullptr);

} // namespace kivo
