#pragma once

#include "ViewerEngine.h"

#include <QObject>

namespace kivo::engine {

class ViewerProfile;

// The plug-in's root object. Loading the plug-in registers our URL scheme,
// which WebEngine accepts only before its first profile exists; the profile
// itself is made with the first engine.
class WebEnginePlugin : public QObject, public ViewerEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KIVO_VIEWER_ENGINE_IID)
    Q_INTERFACES(kivo::ViewerEngineFactory)
public:
    WebEnginePlugin();

    ViewerEngine *createEngine(ViewerEngineHost &host, QWidget *parent) override;

private:
    ViewerProfile *m_profile = nullptr;
};

} // namespace kivo::engine
