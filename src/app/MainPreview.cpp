// The main window's wiring of the internal preview and the external browser.
#include "Mainfrm.h"

#include "BrowserLaunch.h"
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
        .currentFile = [this] { return m_files->CurrentFile; },
        .openDocument = [this](const QString &path) { m_files->OpenDocument(path); },
        .documentReloaded = [this] { return m_files->DocumentReloaded; },
        .clearDocumentReloaded = [this] { m_files->DocumentReloaded = false; },
        .baseTitle = [this] { return BaseTitle; },
        .setCaption = [this](const QString &caption) { showCaption(caption); },
        .setStatus = [this](const QString &text) { setStatusText(text); },
        .startupDone = [this] { return StartupDone; },
        .fixedFontChosen = [this](const QString &name) { FixFontName = name; },
    };
    m_preview = new PreviewController(std::move(parts), std::move(host), this);
    NB_Tools->addWidget(m_preview->previewToolPage());

    connect(BT_Toggle, &QToolButton::clicked, m_preview, &PreviewController::ToggleClick);

    m_browser = new BrowserCommands(
        m_prompts, [this] { return m_files->ConfirmSave(); }, [this] { return m_files->CurrentFile; },
        BrowserPath, m_files->OpenDlg, this);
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
        m_files->MNU_CopyClick();
    else
        m_preview->CopyClick();
}

} // namespace kivo
