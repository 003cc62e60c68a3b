#pragma once

#include "ViewerEngine.h"

#include <QObject>

namespace kivo::engine {

class EngineResources;

// The plug-in's root object. Loading the plug-in registers our URL scheme,
// which WebEngine accepts only before its first profile exists; the profile,
// the QML engine and the printer are made when first needed.
class WebEnginePlugin : public QObject, public ViewerEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KIVO_VIEWER_ENGINE_IID)
    Q_INTERFACES(kivo::ViewerEngineFactory)
public:
    WebEnginePlugin();

    ViewerEngine *createEngine(ViewerEngineHost &host, QWidget *parent) override;

private:
    EngineResources *m_resources = nullptr;
};

} // namespace kivo::engine
