#pragma once

#include <QBuffer>

namespace kivo::engine {

// A buffer that says when the engine is done with it: its last byte read,
// or closed before that (the load stopped). The engine reads on a thread of
// its own, so connect to allRead() with a queued connection.
class WholeReadBuffer : public QBuffer {
    Q_OBJECT
public:
    WholeReadBuffer(const QByteArray &data, QObject *parent);

    void close() override;

signals:
    void allRead();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
};

} // namespace kivo::engine
