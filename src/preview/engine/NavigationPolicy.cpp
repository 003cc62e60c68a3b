#include "NavigationPolicy.h"

#include "LocalOnlyInterceptor.h"
#include "ViewerScheme.h"

namespace kivo::engine {

NavigationDecision NavigationPolicy::decide(const QUrl &url, Type type, bool isMainFrame)
{
    if (isViewerUrl(url, formHost) || isViewerUrl(url, linkHost))
        return NavigationDecision::ReadReport;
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
