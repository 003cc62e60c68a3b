/*
 * Opens the launch bar modally beneath its button, working on a slot table owned here that
 * outlives each opening.
 */
#include "AppListCommands.h"

#include "Applist.h"

#include <QWidget>

namespace kivo {

AppListCommands::AppListCommands(Prompts &prompts, Host host, QObject *parent)
    : QObject(parent), m_prompts(prompts), m_host(std::move(host))
{
}

QPoint AppListCommands::barTopRight(const QRect &mainFrame, int toolPanelHeight, int buttonLeft)
{
    // A frame at left 100, top 50, with a panel 60 high and the button at 200, gives (320, 145).
    return {mainFrame.left() + buttonLeft + 20, mainFrame.top() + toolPanelHeight + 35};
}

void AppListCommands::BT_PullDownAppListClick()
{
    TFM_AppList bar(m_slots, m_prompts, m_host.settingsFile, m_host.currentFile(), m_host.mainWindow);
    bar.setConversationFactory(m_conversations);
    bar.placeTopRight(barTopRight(m_host.mainWindow->frameGeometry(), m_host.toolPanel->height(),
                                  m_host.pullDownButton->x()));
    bar.exec();
}

} // namespace kivo
