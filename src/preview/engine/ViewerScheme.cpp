#include "ViewerScheme.h"

#include <QWebEngineUrlScheme>

namespace kivo::engine {

void registerViewerScheme()
{
    QWebEngineUrlScheme scheme(viewerScheme);
    // Host syntax makes it a standard scheme, so relative names resolve.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Local access lets a served document show absolute file: pictures, as a
    // file: document could.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

bool isViewerUrl(const QUrl &url, const QString &host)
{
    return url.scheme() == QLatin1String(viewerScheme) && url.host() == host;
}

QUrl viewerUrlForPath(const QString &path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(viewerScheme));
    url.setHost(localHost);
    url.setPath(path);
    return url;
}

QUrl toFileUrl(const QUrl &url)
{
    if (!isViewerUrl(url, localHost))
        return url;
    QUrl file = QUrl::fromLocalFile(url.path(QUrl::FullyDecoded));
    if (url.hasFragment())
        file.setFragment(url.fragment(QUrl::FullyDecoded));
    return file;
}

} // namespace kivo::engine
