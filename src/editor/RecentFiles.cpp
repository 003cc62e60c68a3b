/*
 * Keeps a list of file names in step with the settings file and shows it as numbered items at the
 * tail of a menu. start() has to run once the menu's fixed items are in place, because the count
 * it takes separates them from the items a rebuild removes. AddToHistory changes the list and its
 * stored copy but not the menu, which follows at the next RebuildHistoryMenu.
 */
#include "RecentFiles.h"

#include "NumberedList.h"
#include "ProfileFile.h"
#include "SettingsKeys.h"

#include <QAction>
#include <QMenu>

namespace kivo {

RecentFiles::RecentFiles(QMenu *fileMenu, QString settingsFile, Prompts &prompts, QObject *parent)
    : QObject(parent), m_fileMenu(fileMenu), m_settingsFile(std::move(settingsFile)), m_prompts(prompts)
{
}

void RecentFiles::start()
{
    m_historyList.clear();
    m_fileMenuBaseCount = int(m_fileMenu->actions().size());
    RebuildHistoryMenu();
}

void RecentFiles::AddToHistory(const QString &fileName)
{
    m_historyList.removeOne(fileName);
    m_historyList.prepend(fileName);
    while (m_historyList.size() > ini::History::Count)
        m_historyList.removeLast();
    QString reason;
    if (!WriteNumberedList(m_settingsFile, ini::History::Section, ini::History::Prefix, m_historyList,
                           &reason))
        showError(m_prompts, unableToWriteMessage(m_settingsFile, reason));
}

QString RecentFiles::historyCaption(int number, const QString &fileName)
{
    QString shown = fileName;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Item 2 for "R&D.txt" reads "&2 R&&D.txt". The name is filled in last, so a "%1" within it
    // stays as it is.
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

void RecentFiles::RebuildHistoryMenu()
{
    QList<QAction *> items = m_fileMenu->actions();
    while (items.size() > m_fileMenuBaseCount) {
        QAction *item = items.takeLast();
        m_fileMenu->removeAction(item);
        // Deletion waits for the event loop, since a rebuild may run inside this item's own
        // triggered signal.
        item->deleteLater();
    }
    ReadNumberedList(m_settingsFile, ini::History::Section, ini::History::Prefix, m_historyList);
    if (m_historyList.isEmpty())
        return;
    m_fileMenu->addSeparator();
    for (int k = 0; k < m_historyList.size(); ++k) {
        QAction *item = m_fileMenu->addAction(historyCaption(k + 1, m_historyList.at(k)));
        item->setObjectName(QStringLiteral("History%1").arg(k + 1));
        // The whole name travels with the item: a caption cut at 200
        // characters would open another file.
        item->setData(m_historyList.at(k));
        connect(item, &QAction::triggered, this, [this, item] { emit fileChosen(item->data().toString()); });
    }
}

} // namespace kivo
