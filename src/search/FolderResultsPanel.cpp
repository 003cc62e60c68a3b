/*
 * Shows a folder search as it runs and, later, what a replace did, in one tree. For a search,
 * showSearching empties the tree, addFileResult adds the rows of one file at a time, and
 * showSummary ends the busy state; showReplaceOutcomes fills the tree anew in one go. Rows that
 * can be opened carry path, line, column and length as item data, and activate() turns these into
 * matchActivated, so the panel itself opens no file. m_skipped points into the tree and must be
 * reset whenever the tree is cleared.
 */
#include "FolderResultsPanel.h"

#include "MatchMarkDelegate.h"

#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace kivo {

namespace {

enum Column { PlaceColumn, TextColumn };
// These four sit on PlaceColumn, apart from the delegate's mark roles, which sit on TextColumn. A
// row without a path cannot be opened.
constexpr int PathRole = Qt::UserRole;
constexpr int LineRole = Qt::UserRole + 1;
constexpr int ColumnRole = Qt::UserRole + 2;
constexpr int LengthRole = Qt::UserRole + 3;
// A long line is shown from a little before its match, cut to this length.
constexpr int ShownLineLength = 240;
constexpr int ContextBefore = 40;
// Rows beyond this many matches would only slow the window; their files
// still show their counts.
constexpr int ListedMatchLimit = 10'000;

QString plural(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? QStringLiteral("1 ") + one : QStringLiteral("%1 ").arg(count) + many;
}

QTreeWidgetItem *matchRow(const FolderFileResult &file, const FolderMatch &match)
{
    auto *row = new QTreeWidgetItem;
    row->setText(PlaceColumn, QString::number(match.line));
    // A line of up to 240 characters is shown whole. In one of 1000 with its match at column 300,
    // from is 260 and the mark starts at 40; with the match at column 10, from is 0 and the mark
    // starts at 10.
    const int from = match.lineText.size() > ShownLineLength ? qMax(0, match.column - ContextBefore) : 0;
    // A tab would be drawn as nothing; a blank keeps the mark's place.
    row->setText(TextColumn, match.lineText.mid(from, ShownLineLength).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    row->setData(TextColumn, MatchMarkDelegate::MarkStartRole, match.column - from);
    row->setData(TextColumn, MatchMarkDelegate::MarkLengthRole, match.matchedLength);
    row->setData(PlaceColumn, PathRole, file.path);
    row->setData(PlaceColumn, LineRole, match.line);
    // The column in the full line, not in the cut text, since this is what matchActivated reports.
    row->setData(PlaceColumn, ColumnRole, match.column);
    row->setData(PlaceColumn, LengthRole, match.length);
    return row;
}

// The list asks for the height of a few rows only, so that the panel leaves
// the text most of a small window.
class MatchList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize sizeHint() const override
    {
        constexpr int ShownRows = 6;
        // One row more than ShownRows is counted, for the header. With a font height of 16 and a
        // frame of 1 this gives 7 * 18 + 2 = 128 pixels.
        return {QTreeWidget::sizeHint().width(),
                (ShownRows + 1) * (fontMetrics().height() + 2) + 2 * frameWidth()};
    }
};

QString outcomeText(FileReplaceOutcome::Kind kind)
{
    // No default case, so that the compiler can warn when a Kind is added without a text here.
    switch (kind) {
    case FileReplaceOutcome::Changed:
        return QStringLiteral("Changed");
    case FileReplaceOutcome::ChangedInEditor:
        return QStringLiteral("Changed in the editor, not saved");
    case FileReplaceOutcome::Unchanged:
        return QStringLiteral("Unchanged");
    case FileReplaceOutcome::Skipped:
        return QStringLiteral("Skipped");
    case FileReplaceOutcome::Failed:
        return QStringLiteral("Failed");
    }
    return {};
}

} // namespace

FolderResultsPanel::FolderResultsPanel(QWidget *parent) : QDockWidget(Title, parent)
{
    // QMainWindow saves and restores a dock's place by this name.
    setObjectName(QStringLiteral("DK_FolderSearch"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    buildWidgets();
}

void FolderResultsPanel::buildWidgets()
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    auto *stateRow = new QHBoxLayout;
    LB_FolderState = new QLabel(body);
    LB_FolderState->setObjectName(QStringLiteral("LB_FolderState"));
    PB_FolderSearching = new QProgressBar(body);
    PB_FolderSearching->setObjectName(QStringLiteral("PB_FolderSearching"));
    PB_FolderSearching->setRange(0, 0);   // busy: the count of files to read is not known at first
    PB_FolderSearching->setMaximumWidth(120);
    PB_FolderSearching->hide();
    BT_StopSearch = new QPushButton(QStringLiteral("&Stop"), body);
    BT_StopSearch->setObjectName(QStringLiteral("BT_StopSearch"));
    BT_StopSearch->hide();
    stateRow->addWidget(LB_FolderState, 1);
    stateRow->addWidget(PB_FolderSearching);
    stateRow->addWidget(BT_StopSearch);
    column->addLayout(stateRow);

    TV_FolderMatches = new MatchList(body);
    TV_FolderMatches->setObjectName(QStringLiteral("TV_FolderMatches"));
    // The view then measures one row instead of thousands; this holds only while every row has the
    // same height.
    TV_FolderMatches->setUniformRowHeights(true);
    TV_FolderMatches->setHeaderLabels({QStringLiteral("File / Line"), QStringLiteral("Text")});
    // A view does not own its delegate; the parent given here deletes it.
    TV_FolderMatches->setItemDelegateForColumn(TextColumn, new MatchMarkDelegate(TV_FolderMatches));
    TV_FolderMatches->header()->setStretchLastSection(true);
    TV_FolderMatches->header()->resizeSection(PlaceColumn, fontMetrics().averageCharWidth() * 30);
    // Enter and a double-click both activate a row.
    connect(TV_FolderMatches, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { activate(TV_FolderMatches->itemFromIndex(index)); });
    connect(BT_StopSearch, &QPushButton::clicked, this, &FolderResultsPanel::stopRequested);
    column->addWidget(TV_FolderMatches, 1);
    setWidget(body);
}

void FolderResultsPanel::showSearching(const FolderSearchRequest &request)
{
    // clear() deletes every item, the skipped group among them, so m_skipped would be left
    // dangling without the next line.
    TV_FolderMatches->clear();
    m_skipped = nullptr;
    m_listedMatches = 0;
    setWindowTitle(Title);
    LB_FolderState->setText(QStringLiteral("Searching %1 for \"%2\"...")
                                .arg(QDir::toNativeSeparators(request.folder), request.text));
    PB_FolderSearching->show();
    BT_StopSearch->show();
}

// Made on the first skipped file, so a search without any shows no empty group. It goes to the end
// of the tree and stays last, as addFileResult inserts before it.
QTreeWidgetItem *FolderResultsPanel::skippedGroup()
{
    if (!m_skipped) {
        m_skipped = new QTreeWidgetItem(TV_FolderMatches);
        m_skipped->setText(PlaceColumn, QStringLiteral("Files not searched"));
    }
    return m_skipped;
}

// A result with a skipReason is listed as not searched and its matches are not looked at. Any
// other result must hold at least one match, because rows.first() may be taken at the end.
void FolderResultsPanel::addFileResult(const FolderFileResult &result)
{
    if (!result.skipReason.isEmpty()) {
        auto *row = new QTreeWidgetItem(skippedGroup());
        row->setText(PlaceColumn, result.relativePath);
        row->setText(TextColumn, result.skipReason);
        m_skipped->setText(TextColumn, plural(m_skipped->childCount(), QStringLiteral("file"),
                                              QStringLiteral("files")));
        return;
    }
    auto *group = new QTreeWidgetItem;
    group->setText(PlaceColumn, result.relativePath);
    group->setText(TextColumn, plural(result.matches.size(), QStringLiteral("match"), QStringLiteral("matches")));
    QList<QTreeWidgetItem *> rows;
    for (const FolderMatch &match : result.matches) {
        // The limit counts over the whole search, not per file. With 9,998 rows listed, a file
        // with 5 matches gets two rows and the note; a later file gets just the note, while its
        // group row still shows the full count. The note has no path, so it cannot be opened.
        if (m_listedMatches == ListedMatchLimit) {
            auto *more = new QTreeWidgetItem;
            more->setText(TextColumn, QStringLiteral("(more matches, not listed)"));
            rows.append(more);
            break;
        }
        rows.append(matchRow(result, match));
        ++m_listedMatches;
    }
    group->addChildren(rows);
    // Matches come before the files that could not be searched.
    const int at = m_skipped ? TV_FolderMatches->indexOfTopLevelItem(m_skipped)
                             : TV_FolderMatches->topLevelItemCount();
    TV_FolderMatches->insertTopLevelItem(at, group);
    // Expansion is kept by the view, so this would have no effect on a group not yet in the tree.
    group->setExpanded(true);
    // Once a row is current, later results leave the user's choice alone.
    if (!TV_FolderMatches->currentItem())
        TV_FolderMatches->setCurrentItem(rows.first());
}

// For 3 matches in 2 files, 10 files searched, one skipped and the search stopped: "3 matches in 2
// files (10 files searched, 1 not searched). Stopped before the end".
QString FolderResultsPanel::summaryText(const FolderSearchSummary &summary)
{
    QString text = summary.matches == 0
        ? QStringLiteral("No matches")
        : plural(summary.matches, QStringLiteral("match"), QStringLiteral("matches"))
            + QStringLiteral(" in ")
            + plural(summary.filesWithMatches, QStringLiteral("file"), QStringLiteral("files"));
    text += QStringLiteral(" (%1 searched").arg(plural(summary.filesSearched, QStringLiteral("file"),
                                                        QStringLiteral("files")));
    if (summary.filesSkipped > 0)
        text += QStringLiteral(", %1 not searched").arg(summary.filesSkipped);
    text += QLatin1Char(')');
    if (summary.stopped)
        text += QStringLiteral(". Stopped before the end");
    return text;
}

void FolderResultsPanel::showSummary(const FolderSearchSummary &summary)
{
    PB_FolderSearching->hide();
    BT_StopSearch->hide();
    LB_FolderState->setText(summaryText(summary));
}

void FolderResultsPanel::showReplaceOutcomes(const QList<FileReplaceOutcome> &outcomes)
{
    TV_FolderMatches->clear();
    m_skipped = nullptr;
    PB_FolderSearching->hide();
    BT_StopSearch->hide();
    setWindowTitle(QStringLiteral("Replace in Folder"));
    int changed = 0;
    int replacements = 0;
    int notDone = 0;
    for (const FileReplaceOutcome &outcome : outcomes) {
        auto *row = new QTreeWidgetItem(TV_FolderMatches);
        row->setText(PlaceColumn, outcome.relativePath);
        QString text = outcomeText(outcome.kind);
        if (outcome.replacements > 0)
            text += QStringLiteral(": ")
                + plural(outcome.replacements, QStringLiteral("replacement"), QStringLiteral("replacements"));
        if (!outcome.reason.isEmpty())
            text += QStringLiteral(": ") + outcome.reason;
        row->setText(TextColumn, text);
        row->setToolTip(TextColumn, text);
        // Only changed files carry a place to go to. The length is 0, as the matched text has been
        // replaced.
        if (outcome.kind == FileReplaceOutcome::Changed || outcome.kind == FileReplaceOutcome::ChangedInEditor) {
            ++changed;
            replacements += outcome.replacements;
            row->setData(PlaceColumn, PathRole, outcome.path);
            row->setData(PlaceColumn, LineRole, outcome.firstLine);
            row->setData(PlaceColumn, ColumnRole, outcome.firstColumn);
            row->setData(PlaceColumn, LengthRole, 0);
        } else if (outcome.kind != FileReplaceOutcome::Unchanged) {
            // Unchanged files enter neither count, so the totals need not add up to the number of
            // rows.
            ++notDone;
        }
    }
    QString state = plural(replacements, QStringLiteral("replacement"), QStringLiteral("replacements"))
        + QStringLiteral(" in ") + plural(changed, QStringLiteral("file"), QStringLiteral("files"));
    if (notDone > 0)
        state += QStringLiteral("; %1 skipped or failed").arg(plural(notDone, QStringLiteral("file"),
                                                                    QStringLiteral("files")));
    LB_FolderState->setText(state);
    if (TV_FolderMatches->topLevelItemCount() > 0)
        TV_FolderMatches->setCurrentItem(TV_FolderMatches->topLevelItem(0));
}

// The row can be null when the index belongs to no item. The skipped group leads to its first
// child, which has no path either, so nothing is emitted for it.
void FolderResultsPanel::activate(QTreeWidgetItem *row)
{
    // A file's row opens it at its first match.
    if (row && row->data(PlaceColumn, PathRole).toString().isEmpty() && row->childCount() > 0)
        row = row->child(0);
    if (!row)
        return;
    const QString path = row->data(PlaceColumn, PathRole).toString();
    if (path.isEmpty())
        return;   // a file's group row or a file that was not searched
    emit matchActivated(path, row->data(PlaceColumn, LineRole).toInt(), row->data(PlaceColumn, ColumnRole).toInt(),
                        row->data(PlaceColumn, LengthRole).toInt());
}

} // namespace kivo
