/*
 * Sets up the shared profile once, in its constructor: a profile made without a storage name is
 * off the record, requests pass the interceptor, and viewerScheme URLs are answered by the scheme
 * handler. registerViewerScheme must have run before this object is made.
 */
#include "ViewerProfile.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "ViewerScheme.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace kivo::engine {

ViewerProfile::ViewerProfile(QObject *parent)
    : QObject(parent),
      m_profile(new QWebEngineProfile(this)),
      m_schemeHandler(new LocalSchemeHandler(this)),
      m_interceptor(new LocalOnlyInterceptor(this))
{
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setUrlRequestInterceptor(m_interceptor);
    m_profile->installUrlSchemeHandler(viewerScheme, m_schemeHandler);

    QWebEngineSettings *settings = m_profile->settings();
    // This stops scripts in the page's own world; those in ApplicationWorld, such as the reporting
    // script, still run.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // Our interceptor is the one gate for every request; with this off, the
    // engine would refuse remote requests of local pages before asking it.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // A failed load shows no error page of the engine's; the failure is told by the load status.
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
}

} // namespace kivo::engine
