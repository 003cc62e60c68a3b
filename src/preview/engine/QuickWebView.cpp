/*
 * Hosts a QML web view in a native window inside a widget and gives C++ plain methods and signals
 * for it. The constructor builds the item from the QML text below; calls go to it by name, and its
 * signals are forwarded or converted by two slots. Script results come back later and find their
 * callback by serial number. If the item could not be made, m_item stays null and the public calls
 * do nothing.
 */
#include "QuickWebView.h"

#include "ContainerFocus.h"

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QWebEngineScript>
#include <QWidget>

namespace kivo::engine {

namespace {

// The view and the few things C++ cannot reach on it directly: script
// values come back through a signal, and requests that QML hands over as
// objects of its own come back as plain values.
const QByteArray viewQml = QByteArrayLiteral(R"QML(
import QtQuick
import QtWebEngine

WebEngineView {
    anchors.fill: parent
    focus: true

    signal scriptFinished(int serial, var value)
    signal newWindowAsked(url target, bool userInitiated)
    signal contextMenuAsked(point position)
    signal pageProcessEnded(int status, int exitCode)

    function runScriptFor(serial, source, worldId) {
        runJavaScript(source, worldId, function (value) { scriptFinished(serial, value) })
    }

    onNewWindowRequested: function (request) {
        newWindowAsked(request.requestedUrl, request.userInitiated)
    }
    onRenderProcessTerminated: function (terminationStatus, exitCode) {
        pageProcessEnded(terminationStatus, exitCode)
    }
    onContextMenuRequested: function (request) {
        request.accepted = true
        contextMenuAsked(request.position)
    }
}
)QML");

// Script arrays and objects can arrive wrapped in a QJSValue; they are unwrapped into ordinary
// lists and maps, so callers need not know of the QML engine. Other values pass unchanged.
QVariant plainValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

QuickWebView::QuickWebView(QQmlEngine &qml, QQuickWebEngineProfile *profile, QWidget *parent)
    : QObject(parent), m_window(new QQuickWindow)
{
    m_window->setColor(Qt::white);
    // The container owns the window from now on.
    m_container = QWidget::createWindowContainer(m_window, parent);
    new ContainerFocus(m_container, m_window);

    QQmlComponent component(&qml);
    component.setData(viewQml, QUrl());
    // The profile is given at creation so that the view does not start out on the default one.
    QObject *view = component.createWithInitialProperties(
        {{QStringLiteral("profile"), QVariant::fromValue(profile)}});
    m_item = qobject_cast<QQuickItem *>(view);
    if (!m_item) {
        // Covers QML that failed to load, where the pointer is null, as well as a root object of
        // another type. The message is kept in m_error.
        delete view;
        m_error = component.errorString();
        return;
    }
    // The object parent owns the item and deletes it; the visual parent makes it appear in the
    // window. Both are needed.
    m_item->setParent(m_window->contentItem());
    m_item->setParentItem(m_window->contentItem());
    connectItem();
}

// Deleting the container takes the window with it, and the window's content item takes the web
// view.
QuickWebView::~QuickWebView()
{
    delete m_container;
}

// The item's type exists in QML only, so its signals are connected by their text and the argument
// types must match exactly. The last two go to slots because their values need work first.
void QuickWebView::connectItem()
{
    connect(m_item, SIGNAL(loadingChanged(QWebEngineLoadingInfo)), this,
            SIGNAL(loadingChanged(QWebEngineLoadingInfo)));
    connect(m_item, SIGNAL(linkHovered(QUrl)), this, SIGNAL(linkHovered(QUrl)));
    connect(m_item, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), this,
            SIGNAL(navigationRequested(QWebEngineNavigationRequest*)));
    connect(m_item, SIGNAL(newWindowAsked(QUrl,bool)), this, SIGNAL(newWindowRequested(QUrl,bool)));
    connect(m_item, SIGNAL(pageProcessEnded(int,int)), this, SIGNAL(pageProcessEnded(int,int)));
    connect(m_item, SIGNAL(contextMenuAsked(QPointF)), this, SLOT(onContextMenu(QPointF)));
    connect(m_item, SIGNAL(scriptFinished(int,QVariant)), this, SLOT(onScriptFinished(int,QVariant)));
}

void QuickWebView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    if (!m_item)
        return;
    stopNavigation();
    QMetaObject::invokeMethod(m_item, "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, baseUrl));
}

// Callers have checked m_item before this.
void QuickWebView::stopNavigation()
{
    // A navigation the view refused may still be on its way out; a new load
    // of the same URL would be taken for it and dropped with it.
    if (m_item->property("loading").toBool())
        QMetaObject::invokeMethod(m_item, "stop");
}

void QuickWebView::load(const QUrl &url)
{
    if (!m_item)
        return;
    stopNavigation();
    m_item->setProperty("url", url);
}

// Returns at once; `done` is called later, when the result arrives. Without an item nothing is run
// and `done` is not called.
void QuickWebView::runScript(const QString &source, quint32 worldId,
                             std::function<void(const QVariant &)> done)
{
    if (!m_item)
        return;
    // Scripts numbered 1 and 2 may finish in either order, and each result still reaches its own
    // callback.
    const int serial = ++m_lastScript;
    if (done)
        m_pendingScripts.insert(serial, std::move(done));
    // The QML function has untyped parameters, which are passed as QVariant.
    QMetaObject::invokeMethod(m_item, "runScriptFor", Q_ARG(QVariant, serial),
                              Q_ARG(QVariant, source), Q_ARG(QVariant, worldId));
}

void QuickWebView::onScriptFinished(int serial, const QVariant &value)
{
    // Taken out before it is called, so it runs once and may itself start another script. A script
    // run without a callback yields an empty function here.
    const auto done = m_pendingScripts.take(serial);
    if (done)
        done(plainValue(value));
}

void QuickWebView::onContextMenu(const QPointF &pos)
{
    emit contextMenuRequested(pos.toPoint());
}

void QuickWebView::setSetting(const char *name, const QVariant &value)
{
    if (!m_item)
        return;
    // The settings are an object of the item, reached by property name, so `name` must be spelled
    // as in QML.
    QObject *settings = m_item->property("settings").value<QObject *>();
    if (settings)
        settings->setProperty(name, value);
}

QObject *QuickWebView::userScripts() const
{
    return m_item ? m_item->property("userScripts").value<QObject *>() : nullptr;
}

// Replaces by name: scripts already stored under this name are removed before the new one goes in.
// It takes effect for documents created afterwards, not for the one shown.
void QuickWebView::setUserScript(const QWebEngineScript &script)
{
    QObject *scripts = userScripts();
    if (!scripts)
        return;
    QList<QWebEngineScript> old;
    QMetaObject::invokeMethod(scripts, "find", Q_RETURN_ARG(QList<QWebEngineScript>, old),
                              Q_ARG(QString, script.name()));
    for (const QWebEngineScript &each : old)
        QMetaObject::invokeMethod(scripts, "remove", Q_ARG(QWebEngineScript, each));
    QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script));
}

} // namespace kivo::engine
