#pragma once

#include <QUrl>
#include <QWebEngineNavigationRequest>

namespace kivo::engine {

// What a view does with a navigation the engine asks about.
enum class NavigationDecision {
    Accept,      // let the engine carry it out
    Refuse,      // drop it silently
    FollowLink,  // drop it and report the link as clicked
    ReadReport,  // drop it: it carries a report of our scripts
};

// Decides the navigations of a view that goes nowhere by itself: it accepts
// only the main-frame load its owner asked for (and local frames inside it);
// link clicks are reported, and every other navigation is refused.
class NavigationPolicy {
public:
    using Type = QWebEngineNavigationRequest::NavigationType;

    // The next main-frame navigation that the engine starts itself.
    void expectOwnLoad() { m_ownLoadExpected = true; }

    NavigationDecision decide(const QUrl &url, Type type, bool isMainFrame);

private:
    bool acceptsFrameLoad(const QUrl &url, Type type, bool isMainFrame);

    bool m_ownLoadExpected = false;
};

} // namespace kivo::engine
