#pragma once

class QQuickWebEngineProfile;
class QObject;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;

// The profile every Quick viewer uses: off the record, no request leaves
// the machine, our scheme served. Each view installs its own reporting
// script for each load (QuickViewerEngine).
QQuickWebEngineProfile *makeQuickViewerProfile(LocalSchemeHandler &schemeHandler,
                                               LocalOnlyInterceptor &interceptor, QObject *parent);

} // namespace kivo::engine
