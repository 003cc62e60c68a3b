#include "WebEnginePlugin.h"

#include "ViewerProfile.h"
#include "ViewerScheme.h"
#include "WebViewerEngine.h"

#include <QCoreApplication>

namespace kivo::engine {

WebEnginePlugin::WebEnginePlugin()
{
    registerViewerScheme();
}

ViewerEngine *WebEnginePlugin::createEngine(ViewerEngineHost &host, QWidget *parent)
{
    // The profile must outlive every page, and WebEngine must be gone before
    // the application object is: the application owns it.
    if (!m_profile)
        m_profile = new ViewerProfile(QCoreApplication::instance());
    return new WebViewerEngine(*m_profile, host, parent);
}

} // namespace kivo::engine
