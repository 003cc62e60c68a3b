/*
 * Builds the Quick viewers' profile, with memory-only cache and cookies, requests passed through
 * the interceptor and the viewer scheme given to its handler.
 */
#include "QuickViewerProfile.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "ViewerScheme.h"

#include <QQuickWebEngineProfile>

namespace kivo::engine {

QQuickWebEngineProfile *makeQuickViewerProfile(LocalSchemeHandler &schemeHandler,
                                               LocalOnlyInterceptor &interceptor, QObject *parent)
{
    // Made without a storage name: off the record.
    auto *profile = new QQuickWebEngineProfile(parent);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    // The profile does not own the interceptor or the handler, so both must outlive it.
    profile->setUrlRequestInterceptor(&interceptor);
    profile->installUrlSchemeHandler(viewerScheme, &schemeHandler);
    return profile;
}

} // namespace kivo::engine
