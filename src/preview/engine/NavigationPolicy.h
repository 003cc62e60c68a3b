#pragma once

#include <QString>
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
//
// Each load gets a new report key, known only to the reporting script
// installed for it: a report URL without that key was made by the page's
// markup (a refresh, a frame, a link) and is refused like any navigation.
class NavigationPolicy {
public:
    using Type = QWebEngineNavigationRequest::NavigationType;

    // The next main-frame navigation that the engine starts itself; returns
    // the report key for the reporting script of that load.
    QString expectOwnLoad();

    NavigationDecision decide(const QUrl &url, Type type, bool isMainFrame);

private:
    bool acceptsFrameLoad(const QUrl &url, Type type, bool isMainFrame);
    bool isOwnReport(const QUrl &url) const;

    bool m_ownLoadExpected = false;
    QString m_reportKey;
};

} // namespace kivo::engine
