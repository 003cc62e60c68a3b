#include "GlShareContext.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#ifdef KIVO_HAVE_QT_GL_PRIVATE
#include <QtGui/private/qopenglcontext_p.h>
#endif

namespace kivo {

#ifdef KIVO_HAVE_QT_GL_PRIVATE

void prepareGlShareContext()
{
    if (qt_gl_global_share_context())
        return;
    // Only the context is made here, not Qt::AA_ShareOpenGLContexts: set after
    // the application object exists, the attribute changes nothing (Qt reads
    // it when it starts, to make this very context) and Qt warns about it on
    // every start. WebEngine and Qt Quick take the global context as it is.
    // Owned by the application, so that it goes after every viewer. Handed
    // over even when it cannot be created (no OpenGL, as under the offscreen
    // platform): WebEngine then draws in software, while without any share
    // context it crashes.
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

bool glShareContextPrepared()
{
    return qt_gl_global_share_context() != nullptr;
}

#else

namespace {
// Runs before main(), while no application object exists yet: the only
// moment the attribute takes effect.
const bool attributeSetAtStartup = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();
} // namespace

void prepareGlShareContext()
{
}

bool glShareContextPrepared()
{
    return attributeSetAtStartup && QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
}

#endif

} // namespace kivo
