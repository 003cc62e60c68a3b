#pragma once

#include "PaintGate.h"

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace kivo::engine {

// Answers kivo-viewer://local requests: a document held in memory under its
// exact URL (drawn only once the engine has read all of it, see PaintGate),
// or else the local file the URL's path names.
class LocalSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void setDocument(const QUrl &url, const QByteArray &html);
    void removeDocument(const QUrl &url);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    QHash<QUrl, QByteArray> m_documents;
    PaintGate m_paintGate;
};

} // namespace kivo::engine
