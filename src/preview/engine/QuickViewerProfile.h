#pragma once

class QQuickWebEngineProfile;
class QObject;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;

// The profile every Quick viewer uses: off the record, no request leaves
// the machine, our scheme served, our reporting script in every document.
QQuickWebEngineProfile *makeQuickViewerProfile(LocalSchemeHandler &schemeHandler,
                                               LocalOnlyInterceptor &interceptor, QObject *parent);

} // namespace kivo::engine
