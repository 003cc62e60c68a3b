#pragma once

class QObject;
class QWebEngineProfile;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;

// The widget WebEngine profile the print page uses: off the record, no
// request leaves the machine, our scheme served, page scripts off.
QWebEngineProfile *makePrintProfile(LocalSchemeHandler &schemeHandler,
                                    LocalOnlyInterceptor &interceptor, QObject *parent);

} // namespace kivo::engine
