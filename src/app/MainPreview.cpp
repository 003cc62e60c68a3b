// The main window's wiring of the internal preview and the external browser.
#include "Mainfrm.h"

#include "BrowserLaunch.h"
#include "EditCommands.h"
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "PreviewController.h"
#include "SearchCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace kivo {

void TFM_MainForm::makePreview()
{
    PreviewParts parts{
        .HTML_WINDOW = *m_text,
        .ViewPage = *ViewPage,
        .prompts = m_prompts,
        .TabSet1 = TabSet1,
        .NB_MainWindow = NB_MainWindow,
        .NB_Tools = NB_Tools,
        .BT_KivoLink = BT_KivoLink,
        .BT_Clock = BT_Clock,
        .BT_Paste = BT_Paste,
        .BT_CUT = BT_CUT,
        .BT_SaveBlock = BT_SaveBlock,
        .MNU_ShowImage = MNU_ShowImage,
        .LB_VFONT = LB_VFONT,
    };
    PreviewHost host{
        .currentFile = currentFileReader(),
        .openDocument = [this](const QString &path) { m_files->OpenDocument(path); },
        .baseTitle = [this] { return m_baseTitle; },
        .setCaption = [this](const QString &caption) { showCaption(caption); },
        .setStatus = [this](const QString &text) { setStatusText(text); },
        .startupDone = [this] { return m_startupDone; },
        .fixedFontChosen = [this](const QString &name) { m_fixFontName = name; },
    };
    m_preview = new PreviewController(std::move(parts), std::move(host), this);
    // The preview keeps its own note of a newly read document.
    connect(m_files, &FileCommands::documentOpened, m_preview, &PreviewController::documentOpened);
    connect(m_files, &FileCommands::documentReloadedFromDisk, m_preview,
            &PreviewController::documentReloaded);
    NB_Tools->addWidget(m_preview->previewToolPage());

    connect(BT_Toggle, &QToolButton::clicked, m_preview, &PreviewController::ToggleClick);

    m_browser = new BrowserCommands(
        m_prompts, [this] { return m_files->ConfirmSave(); }, currentFileReader(), m_files->OpenDlg,
        this);
    connect(BT_Preview, &QToolButton::clicked, m_browser, &BrowserCommands::BT_PreviewClick);
}

// The window's own focus child: it stays while a dialog of ours has the
// focus, and a command bound to a menu item may run in that time.
bool TFM_MainForm::viewerIsActive() const
{
    const QWidget *focus = focusWidget();
    return focus && (focus == ViewPage || ViewPage->isAncestorOf(focus));
}

// Find in the preview goes through the preview, which holds the search
// while a load runs.
SearchCommandsHost TFM_MainForm::searchHost()
{
    SearchCommandsHost host;
    host.viewerIsActive = [this] { return viewerIsActive(); };
    host.findInViewer = [this](const QString &text, bool matchCase, std::function<void(bool)> answer) {
        m_preview->findInView(text, matchCase, std::move(answer));
    };
    return host;
}

// Copy takes the text control's selection when it is the active control,
// and the viewer's otherwise.
void TFM_MainForm::copyFromActiveControl()
{
    if (m_text->hasFocus())
        m_edit->MNU_CopyClick();
    else
        m_preview->CopyClick();
}

} // namespace kivo
