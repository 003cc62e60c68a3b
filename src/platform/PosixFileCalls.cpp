/*
 * Turns Qt strings into forms the system calls take, and covers short and interrupted writes for
 * its callers.
 */
#include "PosixFileCalls.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kivo::posix {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString reasonOf(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool writeAllFromStart(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // The write may stop short: with 10 bytes and a first count of 4, the next call sends 6 at
        // offset 4.
        const ssize_t count = ::pwrite(fd, bytes.constData() + written, size_t(bytes.size() - written), written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace kivo::posix
#endif
