#include "PageCheckPanel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QTreeWidget>

namespace kivo {

namespace {

// The order must match the header labels in buildWidgets, and setRowsGreyed loops from the first
// to the last of these.
enum Column { LineColumn, KindColumn, MessageColumn };
// The finding's line and column, kept on the row's line cell.
constexpr int LineRole = Qt::UserRole;
constexpr int ColumnRole = Qt::UserRole + 1;

QTreeWidgetItem *findingRow(const PageFinding &finding)
{
    auto *row = new QTreeWidgetItem;
    row->setText(LineColumn, finding.line > 0 ? QString::number(finding.line) : QString());
    // The numbers are stored apart from the shown text, since a line of 0 shows as blank but must
    // still reach findingActivated as 0.
    row->setData(LineColumn, LineRole, finding.line);
    row->setData(LineColumn, ColumnRole, finding.column);
    row->setText(KindColumn, pageFindingKindName(finding.kind));
    row->setText(MessageColumn, finding.message);
    row->setToolTip(MessageColumn, finding.message);
    return row;
}

// The list asks for the height of a few rows only, so that the panel leaves
// the text most of a small window.
class FindingList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize sizeHint() const override
    {
        // One row more is added for the header: with a font height of 16 and a frame of 1, the
        // hint is 5 * 18 + 2 = 92 pixels high.
        constexpr int ShownRows = 4;
        return {QTreeWidget::sizeHint().width(),
                (ShownRows + 1) * (fontMetrics().height() + 2) + 2 * frameWidth()};
    }
};

QString countText(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("No findings");
    return count == 1 ? QStringLiteral("1 finding") : QStringLiteral("%1 findings").arg(count);
}

} // namespace

PageCheckPanel::PageCheckPanel(QWidget *parent) : QDockWidget(Title, parent)
{
    // QMainWindow's saveState and restoreState recognise a dock by its object name, so changing it
    // would lose any saved place.
    setObjectName(QStringLiteral("DK_PageCheck"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    buildWidgets();
}

void PageCheckPanel::buildWidgets()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    auto *stateRow = new QHBoxLayout;
    LB_CheckState = new QLabel(body);
    LB_CheckState->setObjectName(QStringLiteral("LB_CheckState"));
    PB_Checking = new QProgressBar(body);
    PB_Checking->setObjectName(QStringLiteral("PB_Checking"));
    PB_Checking->setRange(0, 0);   // a busy bar: the check cannot tell how far it is
    PB_Checking->setMaximumWidth(120);
    PB_Checking->hide();
    stateRow->addWidget(LB_CheckState, 1);
    stateRow->addWidget(PB_Checking);
    column->addLayout(stateRow);

    LV_Findings = new FindingList(body);
    LV_Findings->setObjectName(QStringLiteral("LV_Findings"));
    LV_Findings->setRootIsDecorated(false);
    LV_Findings->setUniformRowHeights(true);
    LV_Findings->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Kind"), QStringLiteral("Message")});
    LV_Findings->header()->setStretchLastSection(true);
    fitColumns();
    // Enter and a double-click both activate a row.
    connect(LV_Findings, &QAbstractItemView::activated, this, &PageCheckPanel::emitActivated);
    column->addWidget(LV_Findings, 1);
    setWidget(body);
}

void PageCheckPanel::showChecking()
{
    m_checking = true;
    LB_CheckState->setText(QStringLiteral("Checking the page..."));
    PB_Checking->show();
}

void PageCheckPanel::showFindings(const PageFindings &findings, const QString &note)
{
    m_checking = false;
    m_outOfDate = false;
    m_listed = true;
    PB_Checking->hide();
    setWindowTitle(Title);
    LV_Findings->clear();
    QList<QTreeWidgetItem *> rows;
    for (const PageFinding &finding : findings)
        rows.append(findingRow(finding));
    LV_Findings->addTopLevelItems(rows);
    fitColumns();
    if (!rows.isEmpty())
        LV_Findings->setCurrentItem(rows.first());
    const QString count = countText(findings.size());
    LB_CheckState->setText(note.isEmpty() ? count : count + QStringLiteral(". ") + note);
}

void PageCheckPanel::clearFindings()
{
    m_checking = false;
    m_outOfDate = false;
    m_listed = false;
    PB_Checking->hide();
    setWindowTitle(Title);
    LV_Findings->clear();
    LB_CheckState->setText(QStringLiteral("This page has not been checked. Press F7 to check it."));
}

// The line and kind columns as wide as their widest text. Letting the header
// size them to their contents measures up to 1,000 rows' text at each new
// list and each change of the current row (most of the time a long list
// takes), and cuts off a wider text further down. The widest texts are found
// without measuring them all: the line number with the most digits, and one
// row of each kind.
void PageCheckPanel::fitColumns()
{
    QHeaderView *header = LV_Findings->header();
    const auto textWidth = [this](QTreeWidgetItem *row, int column) {
        return LV_Findings->sizeHintForIndex(LV_Findings->indexFromItem(row, column)).width();
    };
    int lineWidth = header->sectionSizeHint(LineColumn);
    int kindWidth = header->sectionSizeHint(KindColumn);
    QTreeWidgetItem *longestLine = nullptr;
    QSet<QString> kinds;
    for (int i = 0; i < LV_Findings->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = LV_Findings->topLevelItem(i);
        if (!longestLine || row->text(LineColumn).size() > longestLine->text(LineColumn).size())
            longestLine = row;
        if (!kinds.contains(row->text(KindColumn))) {
            kinds.insert(row->text(KindColumn));
            kindWidth = qMax(kindWidth, textWidth(row, KindColumn));
        }
    }
    if (longestLine)
        lineWidth = qMax(lineWidth, textWidth(longestLine, LineColumn));
    header->resizeSection(LineColumn, lineWidth);
    header->resizeSection(KindColumn, kindWidth);
}

void PageCheckPanel::markOutOfDate()
{
    // Nothing listed is nothing out of date.
    if (m_outOfDate || !m_listed)
        return;
    m_outOfDate = true;
    setWindowTitle(Title + QStringLiteral(" (out of date)"));
    if (!m_checking)
        LB_CheckState->setText(
            QStringLiteral("Out of date: the text has changed since the check. Press F7 to check again."));
    setRowsGreyed(true);
}

void PageCheckPanel::setRowsGreyed(bool greyed)
{
    const QBrush brush = greyed ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush();
    for (int i = 0; i < LV_Findings->topLevelItemCount(); ++i)
        for (int c = LineColumn; c <= MessageColumn; ++c)
            LV_Findings->topLevelItem(i)->setForeground(c, brush);
}

void PageCheckPanel::emitActivated(const QModelIndex &index)
{
    // The list is flat, so the row number alone finds the item, whichever column was activated.
    const QTreeWidgetItem *row = LV_Findings->topLevelItem(index.row());
    if (!row)
        return;
    emit findingActivated(row->data(LineColumn, LineRole).toInt(),
                          row->data(LineColumn, ColumnRole).toInt());
}

} // namespace kivo
