#include "EngineResources.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "PagePrinter.h"
#include "QuickViewerProfile.h"

#include <QOpenGLContext>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>

namespace kivo::engine {

namespace {

// Without OpenGL (the offscreen platform), Qt Quick finds no graphics
// backend of its own accord; WebEngine then draws through Quick's software
// renderer. Must run before the first Quick window exists.
QObject *chooseQuickBackend(QObject *application)
{
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return application;
}

} // namespace

EngineResources::EngineResources(QObject *application)
    : QObject(chooseQuickBackend(application)),
      m_schemeHandler(new LocalSchemeHandler),
      m_interceptor(new LocalOnlyInterceptor),
      m_qml(new QQmlEngine),
      m_profile(makeQuickViewerProfile(*m_schemeHandler, *m_interceptor, nullptr))
{
}

EngineResources::~EngineResources()
{
    delete m_printer;
    delete m_profile;
    delete m_qml;
    delete m_interceptor;
    delete m_schemeHandler;
}

PagePrinter &EngineResources::printer()
{
    if (!m_printer)
        m_printer = new PagePrinter(*m_schemeHandler, *m_interceptor);
    return *m_printer;
}

} // namespace kivo::engine
