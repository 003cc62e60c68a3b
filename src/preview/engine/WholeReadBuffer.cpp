#include "WholeReadBuffer.h"

namespace kivo::engine {

WholeReadBuffer::WholeReadBuffer(const QByteArray &data, QObject *parent) : QBuffer(parent)
{
    setData(data);
}

void WholeReadBuffer::close()
{
    QBuffer::close();
    emit allRead();
}

qint64 WholeReadBuffer::readData(char *data, qint64 maxSize)
{
    const qint64 count = QBuffer::readData(data, maxSize);
    // The position moves on only after this returns.
    if (count > 0 && pos() + count >= size())
        emit allRead();
    return count;
}

} // namespace kivo::engine
