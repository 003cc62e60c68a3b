// Find and replace in a folder: the kept dialog, the results docked under
// the text, and the commands that open a listed match.
#include "Mainfrm.h"

#include "FileCommands.h"
#include "FindInFolderDialog.h"
#include "FolderResultsPanel.h"
#include "FolderSearchCommands.h"

namespace kivo {

void TFM_MainForm::makeFolderSearch()
{
    DK_FolderSearch = new FolderResultsPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, DK_FolderSearch);
    DK_FolderSearch->hide();
    m_folderDialog = new FindInFolderDialog(m_prompts, this);
    FolderSearchHost host;
    host.currentFile = currentFileReader();
    host.openFile = [this](const QString &path) {
        if (m_files->OpenDocument(path) != FileCommands::OpenResult::Opened)
            return false;
        showDocumentPage();
        return true;
    };
    host.showPanel = [this] {
        DK_FolderSearch->show();
        DK_FolderSearch->raise();
    };
    m_folderSearch = new FolderSearchCommands(*m_text, m_prompts, *m_folderDialog, *DK_FolderSearch,
                                              std::move(host), this);
}

} // namespace kivo
