/*
 * Feeds one web view with documents and passes what happens in it to the host. Each load goes
 * through startLoad, which records the document, the host's load number and the URL whose end
 * counts, and readies the navigation policy before the view starts. onNavigationRequested then
 * accepts that load, and only after this does onLoadingChanged report an end. In-place updates run
 * a script on the page instead and decline while a load is pending. Calls to the host are queued,
 * so it is not entered from inside a view signal.
 */
#include "QuickViewerEngine.h"

#include "DataUrlLimit.h"
#include "EngineResources.h"
#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "PagePrinter.h"
#include "QuickWebView.h"
#include "ViewerReport.h"
#include "ViewerScheme.h"

#include <QFont>
#include <QFontInfo>
#include <QQuickWebEngineProfile>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWidget>

namespace kivo::engine {

namespace {

// These names act as keys: setUserScript replaces the script of the same name, so a new style or
// load replaces its own script and leaves the other alone.
const QString defaultStyleScriptName = QStringLiteral("kivo-default-style");
const QString reportingScriptName = QStringLiteral("kivo-reporting");

// The family the system's font matching gives for `family`.
QString shownFamily(const QString &family, QFont::StyleHint hint)
{
    if (family.isEmpty())
        return {};
    QFont font(family);
    // The hint counts when the family is not installed: TypeWriter makes the matching prefer a
    // fixed-pitch family.
    font.setStyleHint(hint);
    return QFontInfo(font).family();
}

} // namespace

QuickViewerEngine::QuickViewerEngine(EngineResources &shared, ViewerEngineHost &host, QWidget *parent)
    : m_shared(shared), m_host(host), m_view(new QuickWebView(shared.qml(), shared.profile(), parent))
{
    applySettings();
    connectView();
    applyDefaultStyle();
}

QuickViewerEngine::~QuickViewerEngine()
{
    // The served text sits in the shared scheme handler under our URL, so it has to be taken out
    // before that URL is lost.
    forgetServedDocument();
    // Deleted here in the body, while the members that its signal handlers use still exist.
    delete m_view;
}

void QuickViewerEngine::applySettings()
{
    // This stops scripts of the page's own world; ours run in ApplicationWorld, which the setting
    // leaves working.
    m_view->setSetting("javascriptEnabled", false);
    // Our interceptor is the one gate for every request; with this off, the
    // engine would refuse remote requests of local pages before asking it.
    m_view->setSetting("localContentCanAccessRemoteUrls", true);
    m_view->setSetting("localContentCanAccessFileUrls", true);
    m_view->setSetting("dnsPrefetchEnabled", false);
    m_view->setSetting("hyperlinkAuditingEnabled", false);
    m_view->setSetting("autoLoadIconsForPage", false);
    m_view->setSetting("pluginsEnabled", false);
    m_view->setSetting("pdfViewerEnabled", false);
    m_view->setSetting("navigateOnDropEnabled", false);
    m_view->setSetting("errorPageEnabled", false);
}

void QuickViewerEngine::connectView()
{
    connect(m_view, &QuickWebView::loadingChanged, this, &QuickViewerEngine::onLoadingChanged);
    // The view lives in our thread, so this connection calls the handler directly and the request
    // is answered before the signal returns.
    connect(m_view, &QuickWebView::navigationRequested, this, &QuickViewerEngine::onNavigationRequested);
    connect(m_view, &QuickWebView::newWindowRequested, this, &QuickViewerEngine::onNewWindowRequested);
    connect(m_view, &QuickWebView::linkHovered, this, [this](const QUrl &url) {
        const QUrl target = url.isEmpty() ? QUrl() : toFileUrl(url);
        post([this, target] { m_host.engineLinkHovered(target); });
    });
    connect(m_view, &QuickWebView::pageProcessEnded, this, &QuickViewerEngine::onPageProcessEnded);
    connect(m_view, &QuickWebView::contextMenuRequested, this, [this](const QPoint &pos) {
        post([this, pos] { m_host.engineContextMenu(pos); });
    });
}

QWidget *QuickViewerEngine::widget()
{
    return m_view->container();
}

void QuickViewerEngine::showHtml(const QString &html, const QUrl &baseFolder, int load)
{
    // loadHtml passes the text on as a data URL, whose size is limited, so the encoded bytes are
    // measured and not the characters.
    const QByteArray utf8 = html.toUtf8();
    if (!fitsInDataUrl(utf8)) {
        serveDocument(utf8, baseFolder, load);
        return;
    }
    forgetServedDocument();
    // Has to come before loadHtml, or the policy would not yet expect the navigation that the view
    // asks about.
    startLoad({true, html, baseFolder}, load);
    m_view->loadHtml(html, baseFolder);
}

// Patches the shown page without loading it again. `done` gets false, with the page unchanged, if
// no text is shown, a load is pending, the text is too large, or the script finds another doctype
// or head; the caller can then use showHtml.
void QuickViewerEngine::updateHtml(const QString &html, const std::function<void(bool)> &done)
{
    // A served document is one too large for the page's text to be handed
    // over as a script's string; the printer reads the text shown.
    if (!m_shown.isText || m_loadPending || !fitsInDataUrl(html.toUtf8())) {
        done(false);
        return;
    }
    m_view->runScript(updateScript(html), QWebEngineScript::ApplicationWorld, [this, html, done](const QVariant &ok) {
        // Recorded only once the page has taken the text, because print and the comparison in
        // updateHtmlPart rely on this copy.
        if (ok.toBool())
            m_shown.html = html;
        done(ok.toBool());
    });
}

void QuickViewerEngine::updateHtmlPart(const QString &shown, const QString &html, int firstLine, int endLine,
                                       const QString &fragment, const std::function<void(bool)> &done)
{
    // `shown` is the text the line numbers were worked out from. If the page holds another text,
    // they could point at the wrong elements.
    if (!m_shown.isText || m_loadPending || m_shown.html != shown || !fitsInDataUrl(html.toUtf8())) {
        done(false);
        return;
    }
    m_view->runScript(updatePartScript(firstLine, endLine, fragment), QWebEngineScript::ApplicationWorld,
                      [this, html, done](const QVariant &ok) {
                          if (ok.toBool())
                              m_shown.html = html;
                          done(ok.toBool());
                      });
}

void QuickViewerEngine::serveDocument(const QByteArray &html, const QUrl &baseFolder, int load)
{
    // One count for all engines, since they can share a scheme handler: two texts from the same
    // folder still get different URLs.
    static int serial = 0;
    forgetServedDocument();
    QUrl url = viewerUrlForPath(baseFolder.toLocalFile());
    url.setQuery(QStringLiteral("document=%1").arg(++serial));
    m_shared.schemeHandler().setDocument(url, html);
    m_servedDocument = url;
    // Recorded as a URL and not as a text, so the in-place updates decline it.
    startLoad({false, {}, url}, load);
    m_view->load(url);
}

void QuickViewerEngine::forgetServedDocument()
{
    if (m_servedDocument.isEmpty())
        return;
    m_shared.schemeHandler().removeDocument(m_servedDocument);
    m_servedDocument.clear();
}

void QuickViewerEngine::showUrl(const QUrl &url, int load)
{
    forgetServedDocument();
    startLoad({false, {}, url}, load);
    m_view->load(url);
}

void QuickViewerEngine::startLoad(const ShownDocument &document, int load)
{
    m_shown = document;
    m_loadPending = true;
    // A load still pending is replaced here, and the host gets no engineLoadFinished for its
    // number.
    m_pendingLoad = load;
    m_ownLoadAccepted = false;
    // The fragment is dropped here and in onLoadingChanged, so a load of a.html#top matches an end
    // reported for a.html.
    m_pendingFinishUrl = document.url.adjusted(QUrl::RemoveFragment);
    // The reporting script puts this key into its report URLs. It runs at document creation, so it
    // must be installed before the view loads.
    const QString key = m_policy.expectOwnLoad();
    m_view->setUserScript(
        userScript(reportingScriptName, reportingScript(key), QWebEngineScript::DocumentCreation));
}

void QuickViewerEngine::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    // Until the view has taken our own load, what ends is a navigation it refused.
    if (!m_loadPending || !m_ownLoadAccepted || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // Refused navigations end too; only the end of our own load counts.
    if (info.url().adjusted(QUrl::RemoveFragment) != m_pendingFinishUrl)
        return;
    m_loadPending = false;
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    // The number is copied now, as another load may overwrite m_pendingLoad before the queued call
    // runs.
    post([this, ok, load = m_pendingLoad] { m_host.engineLoadFinished(load, ok); });
}

void QuickViewerEngine::onPageProcessEnded(int status, int exitCode)
{
    // The values of the view's RenderProcessTerminationStatus.
    enum { Normal, Abnormal, Crashed, Killed };
    QString reason;
    switch (status) {
    case Normal:
        return;
    case Crashed:
        reason = QStringLiteral("its page process crashed (exit code %1)").arg(exitCode);
        break;
    case Killed:
        reason = QStringLiteral("its page process was killed");
        break;
    default:
        reason = QStringLiteral("its page process ended abnormally (exit code %1)").arg(exitCode);
        break;
    }
    // The load waited for will never finish now.
    if (m_loadPending) {
        // Cleared so that a late loading signal cannot report the same load twice.
        m_loadPending = false;
        post([this, load = m_pendingLoad] { m_host.engineLoadFinished(load, false); });
    }
    // Posted after the failed load, so the host hears of that first.
    post([this, reason] { m_host.engineStopped(reason); });
}

void QuickViewerEngine::onNavigationRequested(QWebEngineNavigationRequest *request)
{
    const QUrl url = request->url();
    switch (m_policy.decide(url, request->navigationType(), request->isMainFrame())) {
    case NavigationDecision::Accept:
        // Frames inside the document are accepted too, but only the main frame marks our own load
        // as taken.
        if (request->isMainFrame())
            m_ownLoadAccepted = true;
        request->accept();
        return;
    case NavigationDecision::FollowLink:
        post([this, target = toFileUrl(url)] { m_host.engineLinkClicked(target); });
        break;
    case NavigationDecision::ReadReport:
        deliverReport(url);
        break;
    case NavigationDecision::Refuse:
        break;
    }
    // Links and reports end here as well: the host acts on them while the page stays where it is.
    request->reject();
}

void QuickViewerEngine::deliverReport(const QUrl &url)
{
    // The queued calls hold copies, since `url` belongs to a handler that returns before they run.
    const ViewerReport report = readReport(url);
    if (report.kind == ViewerReport::Kind::Link)
        post([this, target = report.target] { m_host.engineLinkClicked(target); });
    else if (report.kind == ViewerReport::Kind::Line)
        post([this, line = report.line] { m_host.engineLineActivated(line); });
    else
        post([this, report] { m_host.engineFormSubmitted(report.action, report.method, report.fields); });
}

void QuickViewerEngine::onNewWindowRequested(const QUrl &url, bool userInitiated)
{
    // A link meant for another window is a link like any other; no window opens.
    if (userInitiated)
        post([this, target = toFileUrl(url)] { m_host.engineLinkClicked(target); });
}

void QuickViewerEngine::post(std::function<void()> call)
{
    // With this object as the receiver, Qt drops calls still queued when the engine is destroyed.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void QuickViewerEngine::runScript(const QString &source, const std::function<void(const QVariant &)> &done)
{
    m_view->runScript(source, QWebEngineScript::ApplicationWorld, done);
}

void QuickViewerEngine::plainText(const std::function<void(const QString &)> &done)
{
    // What the page's own text export gives: the rendered text of the body.
    m_view->runScript(QStringLiteral("document.documentElement ? document.documentElement.innerText : ''"),
                      QWebEngineScript::ApplicationWorld,
                      [done](const QVariant &text) { done(text.toString()); });
}

void QuickViewerEngine::find(const QString &text, bool matchCase, const std::function<void(bool)> &done)
{
    // The view's own find goes round past the last match without showing
    // it, and only highlights; the document's find starts after the
    // selection (the caret), selects the match and scrolls to it.
    m_view->runScript(findScript(text, matchCase), QWebEngineScript::ApplicationWorld,
                      [done](const QVariant &found) { done(found.toBool()); });
}

void QuickViewerEngine::selectedText(const std::function<void(const QString &)> &done)
{
    m_view->runScript(QStringLiteral("getSelection().toString()"), QWebEngineScript::ApplicationWorld,
                      [done](const QVariant &text) { done(text.toString()); });
}

void QuickViewerEngine::print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done)
{
    PagePrinter::Job job;
    job.document = m_shown;
    job.style = m_style;
    job.imagesShown = m_imagesShown;
    job.first = first;
    job.last = last;
    m_shared.printer().print(job, printer, done);
}

void QuickViewerEngine::setImagesShown(bool shown)
{
    // Kept for print, which passes it on in the job; the view's setting alone would not reach the
    // printer.
    m_imagesShown = shown;
    m_view->setSetting("autoLoadImages", shown);
}

void QuickViewerEngine::clearCaches()
{
    // The cache belongs to the shared profile, so other viewers on it lose theirs too.
    m_shared.profile()->clearHttpCache();
}

void QuickViewerEngine::setFontFamilies(const QString &proportional, const QString &fixed)
{
    m_style.proportionalFont = proportional;
    m_style.fixedFont = fixed;
    m_style.proportionalSubstitute = shownFamily(proportional, QFont::AnyStyle);
    // If the chosen font is missing and the system offers Courier New, the style lists the chosen
    // name, then Courier New, then monospace.
    m_style.fixedSubstitute = shownFamily(fixed, QFont::TypeWriter);
    applyDefaultStyle();
}

void QuickViewerEngine::setFontPixelSize(int pixels)
{
    // Zero or less leaves font sizes out of the style. With 16, FONT sizes 1 and 7 become 12 and
    // 48 pixels.
    m_style.fontPixelSize = pixels;
    applyDefaultStyle();
}

void QuickViewerEngine::setTextColor(const QColor &colour)
{
    m_style.textColor = colour;
    applyDefaultStyle();
}

void QuickViewerEngine::applyDefaultStyle()
{
    // Both runs share one script world, so on a page already styled the script finds its earlier
    // sheet and refills it instead of adding another.
    const QString source = defaultStyleScript(m_style);
    m_view->setUserScript(userScript(defaultStyleScriptName, source, QWebEngineScript::DocumentCreation));
    // The document shown takes the new style too.
    m_view->runScript(source, QWebEngineScript::ApplicationWorld);
}

QList<QUrl> QuickViewerEngine::blockedRequests() const
{
    // The interceptor is shared, so the list is not narrowed to this view's requests.
    return m_shared.interceptor().blocked();
}

} // namespace kivo::engine
