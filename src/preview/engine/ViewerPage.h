#pragma once

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

namespace kivo::engine {

// A page that goes nowhere by itself: it accepts only the load its owner
// asked for (and local frames inside it); link clicks and the reports of our
// scripts are turned into signals, and every other navigation is refused.
//
// Each load gets a new report key, known only to the reporting script
// installed for it: a report URL without that key was made by the page's
// markup (a refresh, a frame, a link) and is refused like any navigation.
class ViewerPage : public QWebEnginePage {
    Q_OBJECT
public:
    ViewerPage(QWebEngineProfile *profile, QObject *parent);

    // The next main-frame navigation that the engine starts itself.
    void expectOwnLoad();

signals:
    // Queued: the page is never re-entered from a handler.
    void linkActivated(const QUrl &url);
    void formSubmitted(const QString &action, const QString &method, const QStringList &fields);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    bool acceptsFrameLoad(const QUrl &url, NavigationType type, bool isMainFrame);
    void installReportingScript();
    bool isOwnReport(const QUrl &url) const;
    void deliverReport(const QUrl &url);

    bool m_ownLoadExpected = false;
    QString m_reportKey;
};

} // namespace kivo::engine
