#pragma once

#include "EngineNoise.h"

#include <QObject>

class QQmlEngine;
class QQuickWebEngineProfile;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;
class PagePrinter;

// What every viewer engine shares: the QML engine that makes the views, the
// profile, the request gate, our scheme's handler, and the printer (made on
// first use: printing is rare). Owned by the application, so that WebEngine
// is gone before the application object is; pages go before their profiles,
// profiles before the handlers they use.
class EngineResources : public QObject {
    Q_OBJECT
public:
    explicit EngineResources(QObject *application);
    ~EngineResources() override;

    QQmlEngine &qml() { return *m_qml; }
    QQuickWebEngineProfile *profile() { return m_profile; }
    LocalSchemeHandler &schemeHandler() { return *m_schemeHandler; }
    LocalOnlyInterceptor &interceptor() { return *m_interceptor; }
    PagePrinter &printer();

private:
    EngineNoiseFilter m_noise;   // first: the engine starts in the members below
    LocalSchemeHandler *m_schemeHandler;
    LocalOnlyInterceptor *m_interceptor;
    QQmlEngine *m_qml;
    QQuickWebEngineProfile *m_profile;
    PagePrinter *m_printer = nullptr;
};

} // namespace kivo::engine
