#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QIODevice;
class QWebEngineUrlRequestJob;

namespace kivo::engine {

// Keeps a document served from memory from being drawn before the engine has
// read all of it. The engine takes a served document in pieces of 64 KB and,
// between two pieces, lays out and draws what has arrived: a large page is
// laid out again and again as it grows, which doubles the time a 5 MB page
// takes. The gate is an empty stylesheet linked first in the document's
// head: until a stylesheet of the head has arrived the engine parses on but
// neither lays out nor draws, and this one is answered only once the last
// byte of the document has been read. The page then looks as without it.
class PaintGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `before`, then `html` with the gate of `document` linked at the start
    // of its head.
    static QByteArray withGate(const QUrl &document, const QByteArray &html, const QByteArray &before = {});
    static bool isGateUrl(const QUrl &url);

    // A device serving `data` as `document`; the gate opens once it is read.
    QIODevice *deliver(const QUrl &document, const QByteArray &data, QObject *parent);
    // Answers a request for a gate: now when it is open, else once it opens.
    void answer(QWebEngineUrlRequestJob *job);
    // The document is no longer served; its gate opens for good.
    void forget(const QUrl &document);

private:
    struct Gate {
        int delivery = 0;
        bool open = true;
        QList<QPointer<QWebEngineUrlRequestJob>> held;
    };

    void open(const QUrl &document, int delivery);
    static void replyEmpty(QWebEngineUrlRequestJob *job);

    QHash<QUrl, Gate> m_gates;
};

} // namespace kivo::engine
