#pragma once

#include "Prompts.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace kivo {

// The recent-file list: HistoryList in memory, kept in the settings file's
// section "History" (ini::History), and shown as numbered items at the end
// of the "&File" menu, after its first FileMenuBaseCount items.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    RecentFiles(QMenu *fileMenu, QString settingsFile, Prompts &prompts, QObject *parent = nullptr);

    const QStringList &HistoryList() const { return m_historyList; }
    int FileMenuBaseCount() const { return m_fileMenuBaseCount; }

    // At start-up: the menu's items so far are its own, the recent-file
    // items follow them; the list is read anew from the settings file.
    void start();
    // Puts the name first (no copy stays further down), keeps at most
    // ini::History::Count names and stores the list; a failed write is
    // reported.
    void AddToHistory(const QString &fileName);
    // Reads the stored list (entries another window wrote are picked up) and
    // shows it anew at the end of the menu.
    void RebuildHistoryMenu();
    // The caption of recent-file item `number` (from 1): the number as its
    // access key, then the file name with each "&" doubled so that it shows.
    static QString historyCaption(int number, const QString &fileName);

signals:
    // A recent-file item was chosen; `fileName` is its whole name.
    void fileChosen(const QString &fileName);

private:
    QMenu *m_fileMenu;
    QString m_settingsFile;
    Prompts &m_prompts;
    QStringList m_historyList;
    int m_fileMenuBaseCount = 0;
};

} // namespace kivo
