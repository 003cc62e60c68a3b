/*
 * Shows documents in a widget-based web view and tells the host what happens there. A show call
 * picks the way in (setHtml, a document served from memory, or a URL), and startLoad notes the
 * load's number and expected URL before the page is told to go. onLoadingChanged or
 * onPageProcessEnded then ends that load once. Calls to the host leave through the event queue, so
 * the host never runs inside a signal of the engine.
 */
#include "WebViewerEngine.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "ViewerPage.h"
#include "ViewerProfile.h"
#include "ViewerScheme.h"
#include "ViewerScripts.h"

#include <QPageRanges>
#include <QPrinter>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace kivo::engine {

namespace {

// setHtml hands the text over as a data: URL, which the engine refuses
// beyond 2 MB after percent-encoding.
constexpr qsizetype maxDataUrlLength = 2 * 1024 * 1024;
const QString textColorScriptName = QStringLiteral("kivo-text-color");

// Tells whether setHtml can take the text. The prefix is 29 characters, so up to 699,040 bytes
// pass at once (29 + 3 * 699,040 = 2,097,149, below 2,097,152). Above that the encoded length is
// counted: a million plain letters stay about a million characters and fit, while a million bytes
// of accented letters become three million and do not.
bool fitsInDataUrl(const QByteArray &utf8)
{
    static const qsizetype prefix = qsizetype(strlen("data:text/html;charset=UTF-8,"));
    // Every byte takes at most three characters, so most documents need no count.
    if (prefix + 3 * utf8.size() < maxDataUrlLength)
        return true;
    return prefix + utf8.toPercentEncoding().size() < maxDataUrlLength;
}

// A last page of 9999 or more stands for no upper limit: 1 to 9999 is the whole document, 2 to
// 9999 is a range.
bool coversAllPages(int first, int last)
{
    return first <= 1 && last >= 9999;
}

} // namespace

WebViewerEngine::WebViewerEngine(ViewerProfile &profile, ViewerEngineHost &host, QWidget *parent)
    : m_profile(profile), m_host(host), m_view(new QWebEngineView(parent)),
      m_page(new ViewerPage(profile.profile(), m_view))
{
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connectPage();
}

WebViewerEngine::~WebViewerEngine()
{
    // The scheme handler belongs to the shared profile and outlives this engine, so the text must
    // be taken out of it here. The page is a child of the view and goes with it.
    forgetServedDocument();
    delete m_view;
}

void WebViewerEngine::connectPage()
{
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebViewerEngine::onLoadingChanged);
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &WebViewerEngine::onNewWindowRequested);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onPageProcessEnded(status, exitCode);
            });
    connect(m_page, &QWebEnginePage::linkHovered, this, [this](const QString &url) {
        // An empty string means that the pointer has left the link; the host then gets an empty
        // URL.
        const QUrl target = url.isEmpty() ? QUrl() : toFileUrl(QUrl(url));
        post([this, target] { m_host.engineLinkHovered(target); });
    });
    // ViewerPage's signals are queued already.
    connect(m_page, &ViewerPage::linkActivated, this,
            [this](const QUrl &url) { m_host.engineLinkClicked(url); });
    connect(m_page, &ViewerPage::formSubmitted, this,
            [this](const QString &action, const QString &method, const QStringList &fields) {
                m_host.engineFormSubmitted(action, method, fields);
            });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        post([this, pos] { m_host.engineContextMenu(pos); });
    });
}

QWidget *WebViewerEngine::widget()
{
    return m_view;
}

void WebViewerEngine::showHtml(const QString &html, const QUrl &baseFolder, int load)
{
    const QByteArray utf8 = html.toUtf8();
    if (!fitsInDataUrl(utf8)) {
        serveDocument(utf8, baseFolder, load);
        return;
    }
    forgetServedDocument();
    // Must come before setHtml: the page refuses a main-frame load it was not told to expect, and
    // the new reporting script has to be in place when the document is created.
    startLoad(baseFolder, load);
    m_page->setHtml(html, baseFolder);
}

void WebViewerEngine::serveDocument(const QByteArray &html, const QUrl &baseFolder, int load)
{
    static int serial = 0;
    forgetServedDocument();
    QUrl url = viewerUrlForPath(baseFolder.toLocalFile());
    url.setQuery(QStringLiteral("document=%1").arg(++serial));
    // The text is handed over before setUrl, so that it is there when the engine asks for the URL.
    m_profile.schemeHandler()->setDocument(url, html);
    m_servedDocument = url;
    startLoad(url, load);
    m_page->setUrl(url);
}

void WebViewerEngine::forgetServedDocument()
{
    if (m_servedDocument.isEmpty())
        return;
    m_profile.schemeHandler()->removeDocument(m_servedDocument);
    m_servedDocument.clear();
}

void WebViewerEngine::showUrl(const QUrl &url, int load)
{
    forgetServedDocument();
    startLoad(url, load);
    m_page->setUrl(url);
}

void WebViewerEngine::startLoad(const QUrl &finishUrl, int load)
{
    m_loadPending = true;
    m_pendingLoad = load;
    m_pendingFinishUrl = finishUrl.adjusted(QUrl::RemoveFragment);
    m_page->expectOwnLoad();
}

void WebViewerEngine::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (!m_loadPending || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // Refused navigations end too; only the end of our own load counts.
    if (info.url().adjusted(QUrl::RemoveFragment) != m_pendingFinishUrl)
        return;
    m_loadPending = false;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    // The number is copied now, because another load may have replaced m_pendingLoad by the time
    // the queued call runs. A stopped load counts as failed.
    post([this, ok, load = m_pendingLoad] { m_host.engineLoadFinished(load, ok); });
}

void WebViewerEngine::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // A link meant for another window is a link like any other; no window opens.
    if (!request.isUserInitiated())
        return;
    const QUrl url = toFileUrl(request.requestedUrl());
    post([this, url] { m_host.engineLinkClicked(url); });
}

void WebViewerEngine::onPageProcessEnded(int status, int exitCode)
{
    QString reason;
    switch (status) {
    case QWebEnginePage::NormalTerminationStatus:
        return;
    case QWebEnginePage::CrashedTerminationStatus:
        reason = QStringLiteral("its page process crashed (exit code %1)").arg(exitCode);
        break;
    case QWebEnginePage::KilledTerminationStatus:
        reason = QStringLiteral("its page process was killed");
        break;
    default:
        reason = QStringLiteral("its page process ended abnormally (exit code %1)").arg(exitCode);
        break;
    }
    // The load waited for will never finish now.
    if (m_loadPending) {
        // Cleared so that a late loading signal cannot end the same load twice. The failed load is
        // queued before engineStopped, and the host hears of them in that order.
        m_loadPending = false;
        post([this, load = m_pendingLoad] { m_host.engineLoadFinished(load, false); });
    }
    post([this, reason] { m_host.engineStopped(reason); });
}

// Runs the call from the event loop, with this engine as context: calls still queued when the
// engine is destroyed are dropped, so their captured `this` is not used afterwards.
void WebViewerEngine::post(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void WebViewerEngine::runScript(const QString &source, const std::function<void(const QVariant &)> &done)
{
    m_page->runJavaScript(source, QWebEngineScript::ApplicationWorld, done);
}

void WebViewerEngine::plainText(const std::function<void(const QString &)> &done)
{
    m_page->toPlainText(done);
}

void WebViewerEngine::find(const QString &text, bool matchCase, const std::function<void(bool)> &done)
{
    // The page's own find goes round past the last match without showing
    // it, and only highlights; the document's find starts after the
    // selection (the caret), selects the match and scrolls to it.
    m_page->runJavaScript(findScript(text, matchCase), QWebEngineScript::ApplicationWorld,
                          [done](const QVariant &found) { done(found.toBool()); });
}

QString WebViewerEngine::selectedText() const
{
    return m_page->selectedText();
}

void WebViewerEngine::print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done)
{
    QPageRanges ranges;
    // Ranges left empty mean all pages. Otherwise both ends are raised to at least 1: 0 to 5
    // becomes 1 to 5.
    if (!coversAllPages(first, last))
        ranges.addRange(qMax(1, first), qMax(1, last));
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The engine's own PDF keeps the text as text; printing through a
        // painter would turn every page into a picture.
        connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
                [done](const QString &, bool ok) { done(ok); }, Qt::SingleShotConnection);
        m_page->printToPdf(printer.outputFileName(), printer.pageLayout(), ranges);
        return;
    }
    printer.setPageRanges(ranges);
    // Printing goes on after this function returns, so the caller must keep the printer alive
    // until `done` is called. The single-shot connection keeps this `done` from being called again
    // by the next print.
    connect(m_view, &QWebEngineView::printFinished, this, [done](bool ok) { done(ok); },
            Qt::SingleShotConnection);
    m_view->print(&printer);
}

void WebViewerEngine::setImagesShown(bool shown)
{
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, shown);
}

void WebViewerEngine::clearCaches()
{
    // The cache is the profile's, so this empties it for every page that uses the profile.
    m_profile.profile()->clearHttpCache();
}

void WebViewerEngine::setFontFamilies(const QString &proportional, const QString &fixed)
{
    QWebEngineSettings *settings = m_page->settings();
    settings->setFontFamily(QWebEngineSettings::StandardFont, proportional);
    settings->setFontFamily(QWebEngineSettings::FixedFont, fixed);
}

void WebViewerEngine::setFontPixelSize(int pixels)
{
    // The engine keeps a separate default size for fixed-width text, normally smaller than the
    // other; both are set so that the two kinds of text match.
    QWebEngineSettings *settings = m_page->settings();
    settings->setFontSize(QWebEngineSettings::DefaultFontSize, pixels);
    settings->setFontSize(QWebEngineSettings::DefaultFixedFontSize, pixels);
}

void WebViewerEngine::setTextColor(const QColor &color)
{
    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QWebEngineScript &old : scripts.find(textColorScriptName))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(textColorScriptName);
    script.setSourceCode(textColorScript(color));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    scripts.insert(script);
    // The document shown takes the new colour too.
    m_page->runJavaScript(script.sourceCode(), QWebEngineScript::ApplicationWorld);
}

QList<QUrl> WebViewerEngine::blockedRequests() const
{
    // The interceptor is shared through the profile, so the list is not kept per view.
    return m_profile.interceptor()->blocked();
}

} // namespace kivo::engine
