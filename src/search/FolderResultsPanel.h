#pragma once

#include "FolderReplace.h"
#include "FolderSearchRun.h"

#include <QDockWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kivo {

// The dock under the text that lists a folder search's matches, grouped by
// file with the count of each: one row a match, with its line and the
// line's text, the match marked. While a search runs it shows a busy bar and
// a Stop button; at the end a total. The first 10,000 matches are listed. After Replace in Folder it lists each
// file changed, skipped or failed, with the reason.
class FolderResultsPanel : public QDockWidget {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Find in Folder");

    explicit FolderResultsPanel(QWidget *parent = nullptr);

    void showSearching(const FolderSearchRequest &request);
    void addFileResult(const FolderFileResult &result);
    void showSummary(const FolderSearchSummary &summary);
    void showReplaceOutcomes(const QList<FileReplaceOutcome> &outcomes);

    QLabel *LB_FolderState = nullptr;
    QProgressBar *PB_FolderSearching = nullptr;
    QPushButton *BT_StopSearch = nullptr;
    QTreeWidget *TV_FolderMatches = nullptr;

    // The total as the label shows it at the end of a search.
    static QString summaryText(const FolderSearchSummary &summary);

signals:
    // A match row was double-clicked or Enter pressed on it. The line counts
    // from 1, the column from 0; column and length in the editor's offsets.
    void matchActivated(const QString &path, int line, int column, int length);
    void stopRequested();

private:
    void buildWidgets();
    void activate(QTreeWidgetItem *row);
    QTreeWidgetItem *skippedGroup();

    QTreeWidgetItem *m_skipped = nullptr;
    int m_listedMatches = 0;
};

} // namespace kivo
