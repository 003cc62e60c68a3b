#pragma once

#include "FolderReplace.h"
#include "FolderSearchRun.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace kivo {

class FindInFolderDialog;
class FolderResultsPanel;
class Prompts;
class TextControl;

// What the folder search needs of the main window.
struct FolderSearchHost {
    // The current document's file, absolute; empty when it is untitled.
    std::function<QString()> currentFile;
    // Opens a file as File > Open does (the unsaved-changes question
    // included); true when that file is then the document.
    std::function<bool(const QString &path)> openFile;
    // Shows the results panel.
    std::function<void()> showPanel;
};

// "Find in F&older...": runs the dialog, searches on a worker thread while
// the panel fills, opens a listed match in the editor, and Replace in Folder
// after a confirmation that names the matches and files. The document open
// in the editor is changed there, as one undo step, and left unsaved; every
// other file is written on disk.
class FolderSearchCommands : public QObject {
    Q_OBJECT
public:
    FolderSearchCommands(TextControl &control, Prompts &prompts, FindInFolderDialog &dialog,
                         FolderResultsPanel &panel, FolderSearchHost host, QObject *parent = nullptr);
    ~FolderSearchCommands() override;

    void MNU_FindInFolderClick();

    // A search, listed in the panel; with `replaceText` the replacement
    // follows once the user confirms.
    void startSearch(const FolderSearchRequest &request, const std::optional<QString> &replaceText = {});
    void stopSearch();
    bool isSearching() const;

    // Opens `path` through the host and selects the match.
    void openMatch(const QString &path, int line, int column, int length);

    static QString confirmationText(int matches, int files, const QString &text, const QString &replaceText);

signals:
    void searchFinished(const kivo::FolderSearchSummary &summary);
    void replaceFinished(const QList<kivo::FileReplaceOutcome> &outcomes);

private:
    void onFileSearched(const FolderFileResult &result);
    void onFinished(const FolderSearchSummary &summary);
    void replaceFound(const FolderSearchSummary &summary);
    FileReplaceOutcome replaceInEditor(const FolderFileResult &file, const SearchPattern &pattern,
                                       const QString &replaceText);
    QString startFolder() const;

    TextControl &m_control;
    Prompts &m_prompts;
    FindInFolderDialog &m_dialog;
    FolderResultsPanel &m_panel;
    FolderSearchHost m_host;
    std::unique_ptr<FolderSearchRun> m_run;
    std::optional<QString> m_replaceText;
    QList<FolderFileResult> m_found;
    QString m_lastFolder;
};

} // namespace kivo
