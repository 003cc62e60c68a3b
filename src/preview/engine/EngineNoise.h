#pragma once

namespace kivo::engine {

// Keeps the terminal quiet about what Qt WebEngine reports on every start and
// the user cannot act on:
//   - its start-up report (GL type, Chromium's switches), an informational
//     message of the logging category "qt.webenginecontext", turned off by a
//     logging rule that QT_LOGGING_RULES can still turn on;
//   - the warnings of Qt 6.4's WebEngine QML module, which registers three
//     value types that QML cannot use ("QWebEngineLoadingInfo is neither a
//     QObject, ...") each time the module is imported;
//   - "Sandboxing disabled by user.", which the engine says whenever its
//     sandbox is off, as the viewer turns it off when run as root.
// Every other message goes on to the handler that was there before; the
// filter stays until the returned object goes.
class EngineNoiseFilter {
public:
    EngineNoiseFilter();
    ~EngineNoiseFilter();
    EngineNoiseFilter(const EngineNoiseFilter &) = delete;
    EngineNoiseFilter &operator=(const EngineNoiseFilter &) = delete;
};

} // namespace kivo::engine
