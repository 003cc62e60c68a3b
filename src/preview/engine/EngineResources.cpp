#include "EngineResources.h"

#include "LocalOnlyInterceptor.h"
#include "LocalSchemeHandler.h"
#include "PagePrinter.h"
#include "QuickViewerProfile.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>

#include <algorithm>

namespace kivo::engine {

namespace {

// The name the system's OpenGL gives its renderer, asked of a context of
// our own in the shared context's format; empty when none can be made.
QString openGlRendererName(const QOpenGLContext &shared)
{
    QOffscreenSurface surface;
    surface.setFormat(shared.format());
    surface.create();
    QOpenGLContext context;
    context.setFormat(shared.format());
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = QString::fromLatin1(name ? name : "");
    context.doneCurrent();
    return renderer;
}

// OpenGL drawn by the processor: Mesa's llvmpipe, softpipe and swrast,
// Windows' and macOS's own software renderers, SwiftShader.
bool drawnByTheProcessor(const QString &renderer)
{
    static const QStringList names{QStringLiteral("llvmpipe"), QStringLiteral("softpipe"),
                                   QStringLiteral("software rasterizer"), QStringLiteral("swrast"),
                                   QStringLiteral("gdi generic"), QStringLiteral("apple software renderer"),
                                   QStringLiteral("swiftshader")};
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString &name) { return renderer.contains(name, Qt::CaseInsensitive); });
}

// Without OpenGL (the offscreen platform), Qt Quick finds no graphics
// backend of its own accord; WebEngine then draws through Quick's software
// renderer. Where the system's OpenGL is itself drawn by the processor, the
// software renderer too: each frame of the page is then composited once, by
// the engine's own software compositor, and Quick puts that picture on the
// window; through OpenGL the engine would draw the frame again into a
// texture and Quick the window from it, all of it on the processor too. The
// page looks the same either way. Must run before the first Quick window
// exists.
QObject *chooseQuickBackend(QObject *application)
{
    const QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    if (!shared || !shared->isValid() || drawnByTheProcessor(openGlRendererName(*shared)))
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
