#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

namespace kivo::engine {

// A page that goes nowhere by itself: it accepts only the load its owner
// asked for (and local frames inside it); link clicks and the reports of our
// scripts are turned into signals, and every other navigation is refused.
class ViewerPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

    // The next main-frame navigation that the engine starts itself.
    void expectOwnLoad() { m_ownLoadExpected = true; }

signals:
    // Queued: the page is never re-entered from a handler.
    void linkActivated(const QUrl &url);
    void formSubmitted(const QString &action, const QString &method, const QStringList &fields);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool acceptsFrameLoad(const QUrl &url, NavigationType type, bool isMainFrame);
    void deliverReport(const QUrl &url);

    bool m_ownLoadExpected = false;
};

} // namespace kivo::engine
