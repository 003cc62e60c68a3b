#pragma once

#include "NavigationPolicy.h"

#include <QWebEnginePage>

namespace kivo::engine {

// The page that prints: it shows only what its owner loads into it.
class PrintPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    void expectOwnLoad() { m_policy.expectOwnLoad(); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    NavigationPolicy m_policy;
};

} // namespace kivo::engine
