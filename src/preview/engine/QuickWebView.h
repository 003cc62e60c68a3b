#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QUrl>
#include <QVariant>
#include <functional>

class QQmlEngine;
class QQuickItem;
class QQuickWebEngineProfile;
class QQuickWindow;
class QWebEngineLoadingInfo;
class QWebEngineNavigationRequest;
class QWebEngineScript;
class QWidget;

namespace kivo::engine {

// The engine's Quick web view in a native window of its own, held in a
// window container widget: the window that shows the container stays as it
// was made (a raster window is never re-created for OpenGL). The view is
// made from QML; this class gives C++ calls and signals for what it offers.
class QuickWebView : public QObject {
    Q_OBJECT
public:
    QuickWebView(QQmlEngine &qml, QQuickWebEngineProfile *profile, QWidget *parent);
    ~QuickWebView() override;

    // The widget to place in a layout; it owns the view's window.
    QWidget *container() const { return m_container; }
    QQuickWindow *window() const { return m_window; }
    bool isValid() const { return m_item != nullptr; }
    QString error() const { return m_error; }

    void loadHtml(const QString &html, const QUrl &baseUrl);
    void load(const QUrl &url);
    // Runs `source` in script world `worldId`; `done` receives its value.
    void runScript(const QString &source, quint32 worldId,
                   std::function<void(const QVariant &)> done = {});
    // A property of the view's settings (autoLoadImages, javascriptEnabled...).
    void setSetting(const char *name, const QVariant &value);
    // Replaces the view's user script of the same name.
    void setUserScript(const QWebEngineScript &script);

signals:
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void linkHovered(const QUrl &url);
    // Delivered directly: the receiver accepts or rejects the request.
    void navigationRequested(QWebEngineNavigationRequest *request);
    void newWindowRequested(const QUrl &url, bool userInitiated);
    // The page process ended; `status` is the view's RenderProcessTerminationStatus.
    void pageProcessEnded(int status, int exitCode);
    // The context menu was asked for at `pos` in the view's coordinates.
    void contextMenuRequested(const QPoint &pos);

private slots:
    void onScriptFinished(int serial, const QVariant &value);
    void onContextMenu(const QPointF &pos);

private:
    void connectItem();
    void stopNavigation();
    QObject *userScripts() const;

    QQuickWindow *m_window;
    QWidget *m_container;
    QQuickItem *m_item = nullptr;
    QString m_error;
    int m_lastScript = 0;
    QHash<int, std::function<void(const QVariant &)>> m_pendingScripts;
};

} // namespace kivo::engine
