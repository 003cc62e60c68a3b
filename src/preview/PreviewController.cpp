#include "PreviewController.h"

#include "AsciiCase.h"
#include "BlankTest.h"
#include "FileNamePart.h"
#include "HtmlViewer.h"
#include "Prompts.h"
#include "SubmitForm.h"
#include "SyncCall.h"
#include "TextControl.h"
#include "TextEditorLauncher.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabBar>
#include <QToolButton>

namespace kivo {

namespace {

constexpr int DocumentTab = 0;
constexpr int PreviewTab = 1;

// A font held by pixel height (the label's starting font) has no point size
// of its own: convert it at the label's resolution.
int pointSizeOf(const QFont &font, const QWidget &onWidget)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return qRound(font.pixelSize() * 72.0 / onWidget.logicalDpiY());
}

// The text's lines joined by "\n", a final empty line left out, as the
// viewer takes them. Made in one piece: a list of every line of a large page
// would leave the memory of its many small pieces behind in the heap.
QString previewText(const TextControl &text)
{
    QString page = text.rawText();
    page.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (page.endsWith(QLatin1Char('\n')) && text.LineTotal() < text.lineCount())
        page.chop(1);
    return page;
}

} // namespace

PreviewController::PreviewController(PreviewParts parts, PreviewHost host, QObject *parent)
    : QObject(parent), m_parts(std::move(parts)), m_host(std::move(host)), m_view(m_parts.ViewPage),
      m_tools(makePreviewToolPage()), m_popup(makeViewerPopup(&m_view)), m_toolPage(m_tools.page)
{
    m_view.setHistoryMaxCount(HistoryMaxCount);
    m_view.setImageCacheCount(ImageCacheCount);
    m_view.setViewImages(m_parts.MNU_ShowImage->isChecked());
    // The user is never locked out by a load: it runs on while the window
    // answers, and what needs its end waits for that.
    m_view.setLoadsInBackground(true);
    connectTools();
    connectPopup();
    connectViewer();
    connectBeside();
    connect(m_parts.TabSet1, &QTabBar::currentChanged, this, &PreviewController::TabSet1Change);
    // A checkable item has toggled its tick by the time it reports; settings
    // that set the tick set ViewImages the same way.
    connect(m_parts.MNU_ShowImage, &QAction::toggled, this,
            [this](bool checked) { m_view.setViewImages(checked); });
}

PreviewController::~PreviewController()
{
    // The page belongs to the tool strip once it is in it; until then, to us.
    if (m_toolPage && !m_toolPage->parent())
        delete m_toolPage;
}

void PreviewController::connectTools()
{
    connect(m_tools.BT_PrintHTML, &QToolButton::clicked, this, &PreviewController::BT_PrintHTMLClick);
    connect(m_tools.BT_Prev, &QToolButton::clicked, this, &PreviewController::BT_PrevClick);
    connect(m_tools.BT_Next, &QToolButton::clicked, this, &PreviewController::BT_NextClick);
    connect(m_tools.BT_Refresh, &QToolButton::clicked, this, &PreviewController::BT_RefreshClick);
    connect(m_tools.BT_EditCurrent, &QToolButton::clicked, this, &PreviewController::BT_EditCurrentClick);
}

void PreviewController::connectPopup()
{
    connect(m_popup.ToggleEditPreview1, &QAction::triggered, this, &PreviewController::ToggleClick);
    connect(m_popup.pop_refresh, &QAction::triggered, this, &PreviewController::pop_refreshClick);
    connect(m_popup.Pop_back, &QAction::triggered, this, &PreviewController::BT_PrevClick);
    connect(m_popup.pop_next, &QAction::triggered, this, &PreviewController::BT_NextClick);
    connect(m_popup.copy, &QAction::triggered, this, &PreviewController::CopyClick);
}

void PreviewController::connectViewer()
{
    connect(&m_view, &HtmlViewer::OnHotSpotCovered, this, &PreviewController::ViewPageHotSpotCovered);
    // Direct: the viewer reads the flag back when the handler returns.
    connect(&m_view, &HtmlViewer::OnHotSpotClick, this, &PreviewController::ViewPageHotSpotClick,
            Qt::DirectConnection);
    connect(&m_view, &HtmlViewer::OnFormSubmit, this, &PreviewController::ViewPageFormSubmit);
    connect(&m_view, &HtmlViewer::OnHistoryChange, this, &PreviewController::ViewPageHistoryChange);
    connect(&m_view, &HtmlViewer::OnProcessing, this, &PreviewController::ViewPageProcessing);
    connect(&m_view, &HtmlViewer::OnError, this, &PreviewController::ViewPageError);
    m_view.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup.menu->popup(m_view.mapToGlobal(pos)); });
}

void PreviewController::applyViewerFonts(const QString &fixedFontName)
{
    const QFont font = m_parts.LB_VFONT->font();
    m_view.setDefFontName(font.family());
    m_view.setDefFontSize(pointSizeOf(font, *m_parts.LB_VFONT));
    m_view.setDefFontColor(m_parts.LB_VFONT->palette().color(QPalette::WindowText));
    m_view.setDefPreFontName(fixedFontName);
}

bool PreviewController::isTextFileTarget(const QString &src)
{
    const qsizetype dot = src.lastIndexOf(QLatin1Char('.'));
    if (dot < fileNameStart(src))
        return false;
    return asciiLower(src.mid(dot, 10)) == QLatin1String(".txt");
}

// Both page sets show page t; the editing buttons work only on the source.
// Beside the text, the main page set shows both and stays.
void PreviewController::TabSet1Change(int t)
{
    if (m_beside) {
        showTabBeside(t);
        return;
    }
    m_parts.NB_MainWindow->setCurrentIndex(t);
    showToolsOfTab(t);
    if (t == PreviewTab)
        UpdatePreview(Requester::TabSet1);
    else if (t == DocumentTab)
        showDocumentCaption();
}

// The tool page of tab t; the editing buttons work only on the source.
void PreviewController::showToolsOfTab(int t)
{
    m_parts.NB_Tools->setCurrentIndex(t);
    const bool onDocument = t == DocumentTab;
    m_parts.BT_KivoLink->setVisible(onDocument);
    m_parts.BT_Clock->setVisible(onDocument);
    for (QAbstractButton *button : {m_parts.BT_Paste, m_parts.BT_CUT, m_parts.BT_SaveBlock})
        button->setEnabled(onDocument);
}

// When the folder cannot be entered, a changed or newly opened text is
// still shown: the viewer must never go on showing another document as if
// it were this one.
bool PreviewController::UpdatePreview(Requester requester)
{
    // A switch to the preview made during a load counts only while the
    // preview is still the tab shown when the load has ended.
    if (deferredWhileViewerWorks([this, requester] {
            if (requester != Requester::TabSet1 || m_parts.TabSet1->currentIndex() == PreviewTab)
                UpdatePreview(requester);
        }))
        return true;
    const bool entered = enterDocumentFolder();
    const bool homeAsked = requester == Requester::BT_Refresh || requester == Requester::pop_refresh;
    const bool changed = m_parts.HTML_WINDOW.ModifyFlag() || m_documentReloaded;
    if (changed || (entered && homeAsked))
        reloadKeepingPlace();
    if (!entered)
        return false;
    m_view.setFocus();
    return true;
}

// Relative picture and link names in the text resolve as they would for the
// saved file. An untitled document changes no folder.
bool PreviewController::enterDocumentFolder()
{
    const QString file = m_host.currentFile();
    if (isBlank(file))
        return true;
    const QString folder = QFileInfo(file).absolutePath();
    if (QDir::setCurrent(folder))
        return true;
    showError(m_parts.prompts, QStringLiteral("I/O error: cannot enter %1").arg(folder));
    return false;
}

// Beside the text, the start tags of the page carry their source lines, and
// the map of its lines is kept for the caret to follow.
QString PreviewController::pageForViewer()
{
    QString page = previewText(m_parts.HTML_WINDOW);
    if (!m_beside)
        return page;
    // An edit that leaves the tags as they were marks its line alone again.
    m_besidePage = updatePreviewPage(m_besidePage, page.split(QLatin1Char('\n')));
    return m_besidePage.markedText();
}

void PreviewController::reloadKeepingPlace()
{
    m_documentReloaded = false;
    m_parts.HTML_WINDOW.setModifyFlag(false);
    const int place = m_view.ViewPosition();
    // Relative names resolve against the document's own folder, even one
    // that is gone, never against a folder entered for another document.
    const QString file = m_host.currentFile();
    m_pageBeside = pageForViewer();
    m_pageBesideLines = m_beside ? m_besidePage.markedLines : QStringList();
    m_view.LoadTextBuffer(m_pageBeside,
                          isBlank(file) ? QDir::currentPath() : QFileInfo(file).absolutePath());
    m_view.setViewPosition(place);
}

// Called while the viewer loads, a command that needs the page or would
// load runs once the load has ended: a load then would be ignored, and the
// flags that ask for it lost. Called from inside one of the viewer's waits,
// it runs once the wait has ended.
bool PreviewController::deferredWhileViewerWorks(std::function<void()> command)
{
    if (m_view.isLoading()) {
        m_afterLoad.append(std::move(command));
        return true;
    }
    if (!waitInProgress())
        return false;
    postWhenNoWait(this, std::move(command));
    return true;
}

void PreviewController::runCommandsHeldForTheLoad()
{
    for (std::function<void()> &command : std::exchange(m_afterLoad, {}))
        postWhenNoWait(this, std::move(command));
}

// Pictures are read again from disk: no cache while the text reloads. They
// stay shown during the reload, so that the page has its full height when
// the place read before is written back. The cache comes back even when the
// preview could not update, but then the command ends there and the history
// stays.
void PreviewController::Home(Requester requester)
{
    if (deferredWhileViewerWorks([this, requester] { Home(requester); }))
        return;
    m_view.setImageCacheCount(0);
    const bool updated = UpdatePreview(requester);
    m_view.setImageCacheCount(ImageCacheCount);
    m_view.setViewImages(m_parts.MNU_ShowImage->isChecked());
    if (!updated)
        return;
    m_view.clearVisitedFiles();
    // Back on the edited text: the caption no longer names a visited file.
    if (m_view.DocumentFile().isEmpty() && m_parts.TabSet1->currentIndex() == PreviewTab)
        showDocumentCaption();
}

void PreviewController::BT_RefreshClick()
{
    Home(Requester::BT_Refresh);
}

void PreviewController::pop_refreshClick()
{
    Home(Requester::pop_refresh);
}

void PreviewController::BT_PrevClick()
{
    if (deferredWhileViewerWorks([this] { BT_PrevClick(); }))
        return;
    const int older = m_view.VisitedIndex() + 1;
    const QStringList visited = m_view.VisitedFiles();
    if (older < visited.size() && !isBlank(visited.at(older)))
        m_view.setVisitedIndex(older);
    else
        Home(Requester::Prev);
}

void PreviewController::BT_NextClick()
{
    if (deferredWhileViewerWorks([this] { BT_NextClick(); }))
        return;
    m_view.setVisitedIndex(m_view.VisitedIndex() - 1);
}

void PreviewController::BT_EditCurrentClick()
{
    const QString shown = m_view.DocumentFile();
    if (!shown.isEmpty())
        m_host.openDocument(shown);
    else
        m_parts.TabSet1->setCurrentIndex(DocumentTab);
}

void PreviewController::BT_PrintHTMLClick()
{
    // The page is printed once it is all there.
    if (deferredWhileViewerWorks([this] { BT_PrintHTMLClick(); }))
        return;
    // Without any printer on the system there is nothing to print to without
    // a dialog, so the print dialog offers its PDF file instead.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        if (!m_parts.prompts.choosePrinter(printer, false))
            return;
        if (!m_view.PrintPages(printer, 1, 9999))
            showError(m_parts.prompts, QStringLiteral("Printing failed"));
        return;
    }
    if (!m_view.PrintPages(1, 9999))
        showError(m_parts.prompts, QStringLiteral("Printing failed"));
}

void PreviewController::MNU_ShowImageClick()
{
    m_parts.MNU_ShowImage->toggle();
}

void PreviewController::ToggleClick()
{
    // Switching by command follows the tab set.
    if (!m_parts.TabSet1->isEnabled())
        return;
    m_parts.TabSet1->setCurrentIndex(m_parts.TabSet1->currentIndex() == DocumentTab ? PreviewTab
                                                                                    : DocumentTab);
}

void PreviewController::CopyClick()
{
    m_view.CopySelection();
}

void PreviewController::findInView(const QString &text, bool matchCase,
                                   std::function<void(bool found)> answer)
{
    if (deferredWhileViewerWorks([this, text, matchCase, answer] { findInView(text, matchCase, answer); }))
        return;
    answer(m_view.FindInView(text, matchCase));
}

void PreviewController::ViewerFont1Click()
{
    QColor colour = m_view.DefFontColor();
    const std::optional<QFont> chosen =
        m_parts.prompts.chooseFont(QFont(m_view.DefFontName(), m_view.DefFontSize()), &colour);
    if (!chosen)
        return;
    QLabel &label = *m_parts.LB_VFONT;
    m_view.setDefFontName(chosen->family());
    m_view.setDefFontSize(pointSizeOf(*chosen, label));
    m_view.setDefFontColor(colour);
    label.setFont(*chosen);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

void PreviewController::ViewerFontFixed1Click()
{
    QColor colour = m_view.DefFontColor();
    const std::optional<QFont> chosen =
        m_parts.prompts.chooseFont(QFont(m_view.DefPreFontName(), m_view.DefFontSize()), &colour);
    if (!chosen)
        return;
    m_view.setDefPreFontName(chosen->family());
    if (m_host.fixedFontChosen)
        m_host.fixedFontChosen(chosen->family());
}

void PreviewController::showDocumentCaption()
{
    const QString file = m_host.currentFile();
    m_host.setCaption(isBlank(file) ? m_host.baseTitle()
                                    : m_host.baseTitle() + QStringLiteral(" - ") + file);
}

// Back is possible while an older entry exists, forward while a newer one does.
void PreviewController::setHistoryButtons()
{
    const int index = m_view.VisitedIndex();
    const int count = int(m_view.VisitedFiles().size());
    m_tools.BT_Next->setEnabled(index > 0);
    m_tools.BT_Prev->setEnabled(index < count - 1);
}

void PreviewController::setHistoryControls()
{
    setHistoryButtons();
    m_popup.pop_next->setEnabled(m_tools.BT_Next->isEnabled());
    m_popup.Pop_back->setEnabled(m_tools.BT_Prev->isEnabled());
}

void PreviewController::ViewPageHistoryChange()
{
    setHistoryControls();
    const QString shown = m_view.DocumentFile();
    if (!shown.isEmpty())
        m_host.setCaption(m_host.baseTitle() + QStringLiteral(" (Viewing: ") + shown + QLatin1Char(')'));
}

// While the viewer works, nothing may start another load. Before start-up
// is done the window is still being set up and only the history rule holds.
// The tab set stays usable: the document answers at once while a load runs
// on, and a switch back to the preview updates it once the load has ended.
void PreviewController::ViewPageProcessing(bool processingOn)
{
    if (processingOn)
        forgetLinkTarget();
    const bool started = m_host.startupDone();
    if (started && processingOn) {
        m_tools.BT_Prev->setEnabled(false);
        m_tools.BT_Next->setEnabled(false);
    } else {
        setHistoryButtons();
    }
    if (started)
        m_tools.BT_Refresh->setEnabled(!processingOn);
    if (!processingOn)
        runCommandsHeldForTheLoad();
}

// The blanks keep the target clear of the status line's right edge.
void PreviewController::ViewPageHotSpotCovered(const QString &src)
{
    m_linkTargetShown = !src.isEmpty();
    m_host.setStatus(src + QStringLiteral("   "));
}

// A new page does not have the link the mouse was over, and the viewer need
// not say that the mouse left it. Other status texts stay.
void PreviewController::forgetLinkTarget()
{
    if (m_linkTargetShown)
        ViewPageHotSpotCovered(QString());
}

void PreviewController::ViewPageHotSpotClick(const QString &src, bool &handled)
{
    handled = false;
    if (!isTextFileTarget(src))
        return;
    handled = true;
    openInTextEditor(m_parts.prompts, m_view.ExpandLinkTarget(src));
}

// The dialog opens once the viewer has finished with the click that
// submitted the form, never inside its own event handling, never inside a
// wait of the viewer (its modal loop would hold the load's end there), and
// after a load that started meanwhile.
void PreviewController::ViewPageFormSubmit(const QString &action, const QString &method,
                                           const QStringList &results)
{
    postWhenNoWait(this, [this, action, method, results] {
        showSubmitResultsAfterLoad(action, method, results);
    });
}

void PreviewController::showSubmitResultsAfterLoad(const QString &action, const QString &method,
                                                   const QStringList &results)
{
    if (!deferredWhileViewerWorks([this, action, method, results] {
            showSubmitResultsAfterLoad(action, method, results);
        }))
        showSubmitResults(action, method, results);
}

void PreviewController::showSubmitResults(const QString &action, const QString &method,
                                          const QStringList &results)
{
    TSubmitForm dialog(action, method, results, m_view.window());
    dialog.exec();
}

void PreviewController::ViewPageError(const QString &message)
{
    showError(m_parts.prompts, message);
}

void PreviewController::documentOpened()
{
    m_view.setViewPosition(0);
    m_documentReloaded = true;
}

void PreviewController::documentReloaded()
{
    m_documentReloaded = true;
}

} // namespace kivo
