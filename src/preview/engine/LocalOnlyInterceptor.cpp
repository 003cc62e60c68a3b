/*
 * Judges a request by its URL scheme, and for about: by the path too; a URL that fails is blocked
 * and added to the list, again on each repeat.
 */
#include "LocalOnlyInterceptor.h"

#include "ViewerScheme.h"

namespace kivo::engine {

bool LocalOnlyInterceptor::isLocal(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("data"))
        return true;
    if (scheme == QLatin1String(viewerScheme))
        return true;
    // Another about: page, such as about:version, is not local.
    return scheme == QLatin1String("about") && url.path() == QLatin1String("blank");
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (isLocal(info.requestUrl()))
        return;
    info.block(true);
    m_blocked.append(info.requestUrl());
}

} // namespace kivo::engine
