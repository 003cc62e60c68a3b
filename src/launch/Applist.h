#pragma once

#include "AppListPictures.h"
#include "AppSlots.h"
#include "DdeHandOver.h"
#include "Prompts.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kivo {

// The application launch bar: eight picture buttons that start programs.
// It opens in run mode, where a click starts the button's program and closes
// the bar; BT_Config widens it into configure mode, where the buttons select
// the slot that PA_AppInfo shows for editing. The slot table belongs to the
// caller and outlives the bar: each opening reloads its programs from the
// settings file, and only OK writes them back.
class TFM_AppList : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Run, Configure };

    static inline const QString ProgramFilter = QStringLiteral("Executable Files|*.exe|All Files|*.*");
    static inline const QString ProgramDefaultExt = QStringLiteral("EXE");
    static constexpr int ButtonsWidth = 113;     // PA_APPS
    static constexpr int InfoWidth = 330;        // PA_AppInfo
    static constexpr int BarHeight = 150;

    TFM_AppList(AppSlotTable &table, Prompts &prompts, QString settingsFile, QString currentFile,
                QWidget *parent = nullptr);

    void setConversationFactory(DdeConversationFactory factory) { m_conversations = std::move(factory); }

    // Puts the window's top right corner, frame included, at `topRight`;
    // once more when it is shown and its frame is known.
    void placeTopRight(const QPoint &topRight);

    Mode mode() const { return m_mode; }
    int slotUnderEdit() const { return m_slotUnderEdit; }
    // Slot button n (1 to 8) as it is now; a rebuild makes new ones.
    QToolButton *slotButton(int n) const { return m_buttons.at(n - 1); }

    // Handlers, as the clicks call them.
    void SlotButtonClick(int n);
    void BT_ConfigClick();
    void BT_ApplyClick();
    void BT_FileOpenClick();
    void BT_ParamClick();
    void BT_OkClick();

    QFrame *PA_APPS = nullptr;
    QFrame *PA_AppInfo = nullptr;
    QToolButton *BT_Config = nullptr, *BT_Close = nullptr;
    QLineEdit *ED_Prgname = nullptr, *ED_Param = nullptr;
    QToolButton *BT_FileOpen = nullptr, *BT_Param = nullptr;
    QCheckBox *CHK_Pass = nullptr;
    QPushButton *BT_Ok = nullptr, *BT_Cancel = nullptr, *BT_Apply = nullptr;
    FileDialogState OpenDialog1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildButtonPanel();
    void buildInfoPanel();
    void buildButtons(Mode mode, bool readSlots);
    QToolButton *makeSlotButton(int n, Mode mode, bool withHint);
    void Run(int n);
    void Select(int n);
    void Apply();
    void fillFields(int n);
    bool enterProgramFolder();

    AppSlotTable &m_slots;
    Prompts &m_prompts;
    QString m_settingsFile;
    QString m_currentFile;
    DdeConversationFactory m_conversations = makeDdeConversation;
    AppListPictures m_pictures;
    std::array<QToolButton *, AppSlotCount> m_buttons{};
    QButtonGroup *m_group = nullptr;
    Mode m_mode = Mode::Run;
    int m_slotUnderEdit = 1;
    bool m_modified = false;
    std::optional<QPoint> m_topRight;
};

} // namespace kivo
