/*
 * Lets the navigation policy decide what the printing page may load, and turns down whatever it
 * does not accept, links and reports included.
 */
#include "PrintPage.h"

namespace kivo::engine {

static_assert(int(QWebEnginePage::NavigationTypeLinkClicked)
                  == int(QWebEngineNavigationRequest::LinkClickedNavigation)
              && int(QWebEnginePage::NavigationTypeTyped) == int(QWebEngineNavigationRequest::TypedNavigation)
              && int(QWebEnginePage::NavigationTypeOther) == int(QWebEngineNavigationRequest::OtherNavigation),
              "the page's and the request's navigation types are the same list");

bool PrintPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // The cast keeps the number as it is, which the assertion above makes valid.
    return m_policy.decide(url, NavigationPolicy::Type(type), isMainFrame) == NavigationDecision::Accept;
}

} // namespace kivo::engine
