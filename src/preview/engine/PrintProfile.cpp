/*
 * Builds the profile for printing: requests pass the given interceptor, the viewer scheme goes to
 * the given handler, and the settings switch off page scripts and the engine's extras. Both
 * helpers are handed over by address and stay owned by the caller, so they must outlive the
 * profile.
 */
#include "PrintProfile.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "ViewerScheme.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace kivo::engine {

QWebEngineProfile *makePrintProfile(LocalSchemeHandler &schemeHandler,
                                    LocalOnlyInterceptor &interceptor, QObject *parent)
{
    // A profile made without a storage name is off the record; the cache and cookie choices below
    // keep its data in memory as well.
    auto *profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(&interceptor);
    profile->installUrlSchemeHandler(viewerScheme, &schemeHandler);

    QWebEngineSettings *settings = profile->settings();
    // This stops the page's own scripts; scripts run in the application world still work.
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
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    return profile;
}

} // namespace kivo::engine
