/*
 * Takes a folder search from the dialog to the results panel and, when asked, on to a replacement.
 * startSearch makes a new FolderSearchRun, whose signals come back to onFileSearched, which
 * gathers results in m_found and lists them, and to onFinished. A pending m_replaceText makes
 * onFinished go on to replaceFound, which asks first and then works through m_found. The run is
 * kept after it ends, because replaceFound still reads the request from it.
 */
#include "FolderSearchCommands.h"

#include "FindInFolderDialog.h"
#include "FolderResultsPanel.h"
#include "PatternSearch.h"
#include "PositionHelpers.h"
#include "Prompts.h"
#include "TextControl.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace kivo {

namespace {

QString count(int n, const QString &one, const QString &many)
{
    return n == 1 ? QStringLiteral("1 ") + one : QStringLiteral("%1 ").arg(n) + many;
}

// Canonical paths resolve links and "..", so two spellings of one file compare equal. An empty
// name, as an untitled document has, matches nothing.
bool sameFile(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty()
        && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

FolderSearchCommands::FolderSearchCommands(TextControl &control, Prompts &prompts, FindInFolderDialog &dialog,
                                           FolderResultsPanel &panel, FolderSearchHost host, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts), m_dialog(dialog), m_panel(panel),
      m_host(std::move(host))
{
    // The run's signals are connected in startSearch instead, as each search has its own run.
    connect(&m_panel, &FolderResultsPanel::matchActivated, this, &FolderSearchCommands::openMatch);
    connect(&m_panel, &FolderResultsPanel::stopRequested, this, &FolderSearchCommands::stopSearch);
}

// Destroying m_run waits for its worker, so this can block until the batch in hand is done.
FolderSearchCommands::~FolderSearchCommands() = default;

// The folder searched last wins over the open document's folder; the working directory serves when
// the document is untitled.
QString FolderSearchCommands::startFolder() const
{
    if (!m_lastFolder.isEmpty())
        return m_lastFolder;
    const QString file = m_host.currentFile ? m_host.currentFile() : QString();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

void FolderSearchCommands::MNU_FindInFolderClick()
{
    m_dialog.ED_Folder->setText(QDir::toNativeSeparators(startFolder()));
    const int result = m_dialog.exec();
    if (result == QDialog::Rejected)
        return;
    const FolderSearchRequest request = m_dialog.request();
    m_lastFolder = request.folder;
    // An empty replacement is a valid one that deletes the matches, so only nullopt means a search
    // without replacing.
    startSearch(request, result == FindInFolderDialog::ReplaceResult
                             ? std::optional<QString>(m_dialog.replaceText())
                             : std::nullopt);
}

void FolderSearchCommands::startSearch(const FolderSearchRequest &request, const std::optional<QString> &replaceText)
{
    // This has to come before m_found is cleared: the old run's destructor waits for its thread,
    // and Qt drops the calls still queued for it, so no late result lands in the new list.
    m_run.reset();   // a search still running stops first
    m_replaceText = replaceText;
    m_found.clear();
    m_panel.showSearching(request);
    if (m_host.showPanel)
        m_host.showPanel();
    m_run = std::make_unique<FolderSearchRun>(request);
    connect(m_run.get(), &FolderSearchRun::fileSearched, this, &FolderSearchCommands::onFileSearched);
    connect(m_run.get(), &FolderSearchRun::finished, this, &FolderSearchCommands::onFinished);
    m_run->start();
}

void FolderSearchCommands::stopSearch()
{
    if (m_run)
        m_run->stop();
}

bool FolderSearchCommands::isSearching() const
{
    return m_run && m_run->isRunning();
}

// The run reports files with matches and files skipped, so m_found holds no file that was searched
// in vain.
void FolderSearchCommands::onFileSearched(const FolderFileResult &result)
{
    m_found.append(result);
    m_panel.addFileResult(result);
}

void FolderSearchCommands::onFinished(const FolderSearchSummary &summary)
{
    m_panel.showSummary(summary);
    emit searchFinished(summary);
    if (m_replaceText)
        replaceFound(summary);
}

QString FolderSearchCommands::confirmationText(int matches, int files, const QString &text,
                                               const QString &replaceText)
{
    // The arg call with four strings fills all places in one pass, so a "%1" within the search
    // text stays as typed.
    return QStringLiteral("Replace %1 of \"%2\" in %3 by \"%4\"?\n\nThe files are written at once; the"
                          " document open in the editor is changed there and left unsaved.")
        .arg(count(matches, QStringLiteral("match"), QStringLiteral("matches")), text,
             count(files, QStringLiteral("file"), QStringLiteral("files")), replaceText);
}

void FolderSearchCommands::replaceFound(const FolderSearchSummary &summary)
{
    // Taken out before any return, so that a replacement that is declined or dropped is not left
    // pending.
    const QString replaceText = *m_replaceText;
    m_replaceText.reset();
    if (summary.stopped)
        return;   // a stopped search found only part of what would be replaced
    const FolderSearchRequest request = m_run->request();
    if (summary.matches == 0) {
        showInformation(m_prompts, QStringLiteral("Search String \"%1\" not found").arg(request.text));
        return;
    }
    if (m_prompts.message(MessageKind::Confirmation,
                          confirmationText(summary.matches, summary.filesWithMatches, request.text, replaceText),
                          Buttons::YesNo)
        != Answer::Yes)
        return;
    const SearchPattern pattern(request.text, request.options);
    const QString current = m_host.currentFile ? m_host.currentFile() : QString();
    QList<FileReplaceOutcome> outcomes;
    // Set only after the question is answered. Override cursors stack, so each path through the
    // loop must reach the restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const FolderFileResult &file : std::as_const(m_found)) {
        if (!file.skipReason.isEmpty()) {
            outcomes.append({file.path, file.relativePath, FileReplaceOutcome::Skipped, 0, file.skipReason, 0, 0});
            continue;
        }
        if (sameFile(file.path, current)) {
            outcomes.append(replaceInEditor(file, pattern, replaceText));
            continue;
        }
        outcomes.append(replaceInFolderFile(file.path, request.folder, pattern, replaceText));
    }
    QApplication::restoreOverrideCursor();
    m_panel.showReplaceOutcomes(outcomes);
    emit replaceFinished(outcomes);
}

// The open document's text, not its file, is what the user sees and will
// save: it takes the replacements as one undo step.
FileReplaceOutcome FolderSearchCommands::replaceInEditor(const FolderFileResult &file, const SearchPattern &pattern,
                                                         const QString &replaceText)
{
    FileReplaceOutcome outcome{file.path, file.relativePath, FileReplaceOutcome::ChangedInEditor, 0, {}, 0, 0};
    m_control.setCaret(0);
    const int replaced = pattern.options().isPlain()
        ? ReplaceOccurrences(m_control, pattern.text(), replaceText, 1, pattern.options().matchCase, ReplaceScope::All)
        : ReplacePattern(m_control, pattern, replaceText, 1, ReplaceScope::All);
    outcome.replacements = replaced;
    // The search read the file on disk, while the editor may hold unsaved changes, so a file
    // listed with matches can have none here.
    if (replaced == 0) {
        outcome.kind = FileReplaceOutcome::Unchanged;
        outcome.reason = QStringLiteral("no match in the editor's text");
        return outcome;
    }
    if (!file.matches.isEmpty()) {
        outcome.firstLine = file.matches.first().line;
        outcome.firstColumn = file.matches.first().column;
    }
    return outcome;
}

void FolderSearchCommands::openMatch(const QString &path, int line, int column, int length)
{
    const QString current = m_host.currentFile ? m_host.currentFile() : QString();
    // A document already open is not opened again, which also spares the unsaved-changes question.
    // Without a host function, or when it returns false, the selection is left alone.
    if (!sameFile(path, current) && (!m_host.openFile || !m_host.openFile(path)))
        return;
    const int lineStart = m_control.lineIndex(line - 1);
    if (lineStart < 0)
        return;   // the file changed since the search
    m_control.select(lineStart + column, length);
    ScrollCaretToTop(m_control);
    m_control.setFocus();
}

} // namespace kivo
