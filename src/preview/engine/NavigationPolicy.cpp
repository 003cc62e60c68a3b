#include "NavigationPolicy.h"

#include "LocalOnlyInterceptor.h"
#include "ViewerScheme.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace kivo::engine {

namespace {

QString newReportKey()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

// A new key for every load: a report of the document shown before is refused too.
QString NavigationPolicy::expectOwnLoad()
{
    m_ownLoadExpected = true;
    m_reportKey = newReportKey();
    return m_reportKey;
}

bool NavigationPolicy::isOwnReport(const QUrl &url) const
{
    return !m_reportKey.isEmpty()
        && QUrlQuery(url).queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded) == m_reportKey;
}

NavigationDecision NavigationPolicy::decide(const QUrl &url, Type type, bool isMainFrame)
{
    if (isViewerUrl(url, formHost) || isViewerUrl(url, linkHost) || isViewerUrl(url, lineHost))
        return isOwnReport(url) ? NavigationDecision::ReadReport : NavigationDecision::Refuse;
    if (type == QWebEngineNavigationRequest::LinkClickedNavigation)
        return NavigationDecision::FollowLink;
    return acceptsFrameLoad(url, type, isMainFrame) ? NavigationDecision::Accept
                                                    : NavigationDecision::Refuse;
}

bool NavigationPolicy::acceptsFrameLoad(const QUrl &url, Type type, bool isMainFrame)
{
    if (isMainFrame) {
        // Only our own load; a refresh or redirect written in the page is refused.
        const bool accepted = m_ownLoadExpected && type == QWebEngineNavigationRequest::TypedNavigation;
        if (accepted)
            m_ownLoadExpected = false;
        return accepted;
    }
    // Frames of the document show local files; they never submit or go back.
    return LocalOnlyInterceptor::isLocal(url)
        && (type == QWebEngineNavigationRequest::OtherNavigation
            || type == QWebEngineNavigationRequest::TypedNavigation);
}

} // namespace kivo::engine
