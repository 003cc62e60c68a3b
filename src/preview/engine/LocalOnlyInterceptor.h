#pragma once

#include <QList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace kivo::engine {

// Lets through only what stays on this machine: file:, data:, our own scheme
// and about:blank. Everything else is blocked and remembered.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool isLocal(const QUrl &url);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    QList<QUrl> blocked() const { return m_blocked; }

private:
    QList<QUrl> m_blocked;
};

} // namespace kivo::engine
