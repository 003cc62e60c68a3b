// The page check: its panel, docked under the text, and its command.
#include "Mainfrm.h"

#include "FileCommands.h"
#include "PageCheckCommands.h"
#include "PageCheckPanel.h"

namespace kivo {

void TFM_MainForm::makePageCheck()
{
    DK_PageCheck = new PageCheckPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, DK_PageCheck);
    DK_PageCheck->hide();
    PageCheckCommands::Host host;
    host.currentFile = currentFileReader();
    host.showText = [this] { showDocumentPage(); };
    m_pageCheck = new PageCheckCommands(*m_text, *DK_PageCheck, std::move(host), this);
    // Another page's findings would point at lines that are not there.
    connect(m_files, &FileCommands::documentOpened, m_pageCheck, &PageCheckCommands::forgetFindings);
    connect(m_files, &FileCommands::documentClosed, m_pageCheck, &PageCheckCommands::forgetFindings);
}

} // namespace kivo
