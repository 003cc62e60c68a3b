#include "QuickViewerProfile.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "ViewerScheme.h"
#include "ViewerScripts.h"

#include <QQuickWebEngineProfile>
#include <QVariant>
#include <QWebEngineScript>

namespace kivo::engine {

QQuickWebEngineProfile *makeQuickViewerProfile(LocalSchemeHandler &schemeHandler,
                                               LocalOnlyInterceptor &interceptor, QObject *parent)
{
    // Made without a storage name: off the record.
    auto *profile = new QQuickWebEngineProfile(parent);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(&interceptor);
    profile->installUrlSchemeHandler(viewerScheme, &schemeHandler);
    // The collection's class is QML's own; it is reached through its methods.
    QObject *scripts = profile->property("userScripts").value<QObject *>();
    QMetaObject::invokeMethod(scripts, "insert",
                              Q_ARG(QWebEngineScript, userScript(QStringLiteral("kivo-reporting"),
                                                                 reportingScript(),
                                                                 QWebEngineScript::DocumentCreation)));
    return profile;
}

} // namespace kivo::engine
