/*
 * Declares the engine that a viewer host drives through the ViewerEngine interface. The host
 * passes a number with each load and gets it back with the result, while the private handlers turn
 * view signals into host calls. The load fields are set together in startLoad and read by those
 * handlers, so they have to change as a group.
 */
#pragma once

#include "NavigationPolicy.h"
#include "ShownDocument.h"
#include "ViewerEngine.h"
#include "ViewerScripts.h"

#include <QObject>
#include <QUrl>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineNavigationRequest;

namespace kivo::engine {

class EngineResources;
class QuickWebView;

// The viewer engine on Qt WebEngine's Quick view, in a native window of its
// own inside the viewer (QuickWebView).
class QuickViewerEngine : public QObject, public ViewerEngine {
    Q_OBJECT
public:
    QuickViewerEngine(EngineResources &shared, ViewerEngineHost &host, QWidget *parent);
    ~QuickViewerEngine() override;

    QWidget *widget() override;
    void showHtml(const QString &html, const QUrl &baseFolder, int load) override;
    void showUrl(const QUrl &url, int load) override;
    void updateHtml(const QString &html, const std::function<void(bool)> &done) override;
    void updateHtmlPart(const QString &shown, const QString &html, int firstLine, int endLine,
                        const QString &fragment, const std::function<void(bool)> &done) override;
    void runScript(const QString &source, const std::function<void(const QVariant &)> &done) override;
    void plainText(const std::function<void(const QString &)> &done) override;
    void find(const QString &text, bool matchCase, const std::function<void(bool)> &done) override;
    void selectedText(const std::function<void(const QString &)> &done) override;
    void print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done) override;
    void setImagesShown(bool shown) override;
    void clearCaches() override;
    void setFontFamilies(const QString &proportional, const QString &fixed) override;
    void setFontPixelSize(int pixels) override;
    void setTextColor(const QColor &colour) override;
    QList<QUrl> blockedRequests() const override;

private:
    void applySettings();
    void connectView();
    void startLoad(const ShownDocument &document, int load);
    void serveDocument(const QByteArray &html, const QUrl &baseFolder, int load);
    void onPageProcessEnded(int status, int exitCode);
    void forgetServedDocument();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onNavigationRequested(QWebEngineNavigationRequest *request);
    void onNewWindowRequested(const QUrl &url, bool userInitiated);
    void deliverReport(const QUrl &url);
    void applyDefaultStyle();
    // Reaches the host from the event loop, after the current handler.
    void post(std::function<void()> call);

    // Used up to the destructor, so the resources must outlive the engine.
    EngineResources &m_shared;
    ViewerEngineHost &m_host;
    // Owned: created in the constructor and deleted in the destructor.
    QuickWebView *m_view;
    NavigationPolicy m_policy;
    DefaultStyle m_style;
    bool m_imagesShown = true;
    // For a text, `html` follows the in-place updates that succeeded, so it can differ from the
    // text first loaded.
    ShownDocument m_shown;
    // True from startLoad until the load's end is reported or the page process fails; in-place
    // updates are declined meanwhile.
    bool m_loadPending = false;
    // Tells the end of our own load from that of a navigation refused before it.
    bool m_ownLoadAccepted = false;
    // Held without its fragment, ready for comparison.
    QUrl m_pendingFinishUrl;
    int m_pendingLoad = 0;
    // Empty when the scheme handler holds no text for this engine.
    QUrl m_servedDocument;
};

} // namespace kivo::engine
