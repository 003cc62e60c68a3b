#include "AtomicFile.h"

#include "ErrorOut.h"
#include "PosixFileCalls.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kivo {

namespace {

// Puts what was written to `file` on the disk itself, so that a power cut
// after the file replaces the old one cannot leave an empty or cut file.
bool syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    // Not done elsewhere yet: QFileDevice::handle() is no C runtime
    // descriptor there for every file.
    return true;
#endif
}

#ifdef Q_OS_UNIX
using posix::nativePath;
using posix::reasonOf;

// Whether the folder of `path` takes no new file from this user, so that a
// save can only write the file itself.
bool folderRefusesNewFiles(const QString &path)
{
    return ::access(nativePath(QFileInfo(path).absolutePath()).constData(), W_OK) != 0 && errno == EACCES
        && QFileInfo::exists(path);
}

// Writes `bytes` over the file at `path` itself. The room for them is
// reserved first: when the disk cannot hold them the file is not touched.
// `wroteInPlace` says whether the file was changed at all.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error, bool *wroteInPlace)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, reasonOf(errno));
        return false;
    }
    const int reserved = bytes.isEmpty() ? 0 : ::posix_fallocate(fd, 0, off_t(bytes.size()));
    if (reserved == ENOSPC || reserved == EDQUOT || reserved == EFBIG) {
        setError(error, QStringLiteral("The disk is full; the file was not changed (%1)").arg(reasonOf(reserved)));
        ::close(fd);
        return false;
    }
    // A file system that cannot reserve room (another error) is written as it is.
    if (wroteInPlace)
        *wroteInPlace = true;
    bool ok = posix::writeAllFromStart(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    const int code = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        setError(error, reasonOf(code));
    return ok;
}
#endif

} // namespace

bool writeFully(QIODevice &device, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

bool saveFileAtomically(const QString &path, const QByteArray &bytes, QString *error, bool *wroteInPlace,
                        InPlaceWrite inPlace)
{
    if (wroteInPlace)
        *wroteInPlace = false;
    QSaveFile file(path);
#ifdef Q_OS_UNIX
    // Only when the folder cannot take a temporary file is the file itself
    // written, if the user may write it.
    if (inPlace == InPlaceWrite::Allowed && folderRefusesNewFiles(path))
        return writeInPlace(path, bytes, error, wroteInPlace);
    file.setDirectWriteFallback(false);
#else
    file.setDirectWriteFallback(inPlace == InPlaceWrite::Allowed);
#endif
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (!writeFully(file, bytes) || !syncToDisk(file)) {
        setError(error, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

QByteArray crLfLineBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool writeCrLfLines(QIODevice &device, const QStringList &lines)
{
    return writeFully(device, crLfLineBytes(lines));
}

bool saveCrLfLines(const QString &path, const QStringList &lines, QString *error)
{
    return saveFileAtomically(path, crLfLineBytes(lines), error, nullptr, InPlaceWrite::Refused);
}

} // namespace kivo
