/*
 * Registers the scheme on construction, then hands out engines that share one EngineResources,
 * made at the first createEngine call and owned by the application object.
 */
#include "WebEnginePlugin.h"

#include "EngineResources.h"
#include "QuickViewerEngine.h"
#include "ViewerScheme.h"

#include <QCoreApplication>

namespace kivo::engine {

WebEnginePlugin::WebEnginePlugin()
{
    registerViewerScheme();
}

ViewerEngine *WebEnginePlugin::createEngine(ViewerEngineHost &host, QWidget *parent)
{
    if (!m_resources)
        m_resources = new EngineResources(QCoreApplication::instance());
    return new QuickViewerEngine(*m_resources, host, parent);
}

} // namespace kivo::engine
