#pragma once

#include "PageFinding.h"

#include <QDockWidget>

class QLabel;
class QModelIndex;
class QProgressBar;
class QTreeWidget;

namespace kivo {

// The dock under the text that lists the page check's findings, one row a
// finding: line, kind, message. While a check runs it says so and shows a
// busy bar; once the text changes after a check, its title and label say the
// list is out of date and the rows are greyed, until the next check.
class PageCheckPanel : public QDockWidget {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Page Check");

    explicit PageCheckPanel(QWidget *parent = nullptr);

    void showChecking();
    // The findings of a check just done; `note` (may be empty) is added to
    // the count in the label.
    void showFindings(const PageFindings &findings, const QString &note);
    void markOutOfDate();
    // No findings listed and no check running: the state before the first
    // check of a document.
    void clearFindings();

    bool isChecking() const { return m_checking; }
    bool isOutOfDate() const { return m_outOfDate; }

    QLabel *LB_CheckState = nullptr;
    QProgressBar *PB_Checking = nullptr;
    QTreeWidget *LV_Findings = nullptr;

signals:
    // A row was double-clicked or Enter pressed on it (line and column from
    // 1; 0 when not known).
    void findingActivated(int line, int column);

private:
    void buildWidgets();
    void fitColumns();
    void setRowsGreyed(bool greyed);
    void emitActivated(const QModelIndex &index);

    bool m_checking = false;
    bool m_outOfDate = false;
    bool m_listed = false;   // a check's findings are shown
};

} // namespace kivo
