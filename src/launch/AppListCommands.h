#pragma once

#include "AppSlots.h"
#include "DdeHandOver.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace kivo {

class Prompts;
class TFM_AppList;

// The application launch bar as the main window uses it: it keeps the slot
// table for the life of the process and opens TFM_AppList, dropped down
// under the button that opens it.
class AppListCommands : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget *mainWindow = nullptr;
        QWidget *toolPanel = nullptr;       // PA_ToolBar
        QWidget *pullDownButton = nullptr;  // BT_PullDownAppList
        QString settingsFile;
        std::function<QString()> currentFile;
    };

    AppListCommands(Prompts &prompts, Host host, QObject *parent = nullptr);

    // The top right corner of the bar: the main window's top + the tool
    // panel's height + 35, and its left + the button's left + 20.
    static QPoint barTopRight(const QRect &mainFrame, int toolPanelHeight, int buttonLeft);

    void setConversationFactory(DdeConversationFactory factory) { m_conversations = std::move(factory); }
    const AppSlotTable &slotTable() const { return m_slots; }

    // Opens the bar modally and releases it when it closes.
    void BT_PullDownAppListClick();

private:
    Prompts &m_prompts;
    Host m_host;
    AppSlotTable m_slots;
    DdeConversationFactory m_conversations = makeDdeConversation;
};

} // namespace kivo
