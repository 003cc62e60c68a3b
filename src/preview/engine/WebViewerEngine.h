/*
 * Declares a viewer that takes HTML or a URL with a load number, and hands the results of scripts,
 * text, searches and printing to callbacks instead of returning them. It is a QObject, so that Qt
 * signals can reach its private handlers, and a ViewerEngine, so that callers can work through
 * that interface alone. QObject must stay the first base class, as moc requires.
 */
#pragma once

#include "ViewerEngine.h"

#include <QObject>
#include <QUrl>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace kivo::engine {

class ViewerPage;
class ViewerProfile;

// The viewer engine on Qt WebEngine: one view with a ViewerPage.
class WebViewerEngine : public QObject, public ViewerEngine {
    Q_OBJECT
public:
    WebViewerEngine(ViewerProfile &profile, ViewerEngineHost &host, QWidget *parent);
    ~WebViewerEngine() override;

    QWidget *widget() override;
    void showHtml(const QString &html, const QUrl &baseFolder, int load) override;
    void showUrl(const QUrl &url, int load) override;
    void runScript(const QString &source, const std::function<void(const QVariant &)> &done) override;
    void plainText(const std::function<void(const QString &)> &done) override;
    void find(const QString &text, bool matchCase, const std::function<void(bool)> &done) override;
    QString selectedText() const override;
    void print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done) override;
    void setImagesShown(bool shown) override;
    void clearCaches() override;
    void setFontFamilies(const QString &proportional, const QString &fixed) override;
    void setFontPixelSize(int pixels) override;
    void setTextColor(const QColor &color) override;
    QList<QUrl> blockedRequests() const override;

private:
    void connectPage();
    void startLoad(const QUrl &finishUrl, int load);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    // The status comes as an int because a nested Qt enum cannot be forward-declared; naming its
    // type would pull the WebEngine header in here.
    void onPageProcessEnded(int status, int exitCode);
    void serveDocument(const QByteArray &html, const QUrl &baseFolder, int load);
    void forgetServedDocument();
    // Reaches the host from the event loop, after the current handler.
    void post(std::function<void()> call);

    // Both are references held for the engine's whole life, so the profile and the host must
    // outlive it.
    ViewerProfile &m_profile;
    ViewerEngineHost &m_host;
    QWebEngineView *m_view;
    ViewerPage *m_page;
    bool m_loadPending = false;
    QUrl m_pendingFinishUrl;
    int m_pendingLoad = 0;
    QUrl m_servedDocument;
};

} // namespace kivo::engine
