#include "AtomicFile.h"

#include "ErrorOut.h"

#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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

// Whether `file` writes straight into `path` rather than into a temporary
// file beside it: QSaveFile does so when the folder cannot take one.
bool writesInPlace(const QFileDevice &file, const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat opened {};
    struct stat target {};
    return ::fstat(file.handle(), &opened) == 0
        && ::stat(QFile::encodeName(path).constData(), &target) == 0
        && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
#else
    Q_UNUSED(file);
    return !QFileInfo(QFileInfo(path).absolutePath()).isWritable();
#endif
}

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
    QSaveFile file(path);
    // Only when the folder cannot take the temporary file (EACCES) does
    // QSaveFile open the file itself instead, if the user may write it.
    file.setDirectWriteFallback(inPlace == InPlaceWrite::Allowed);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    if (wroteInPlace)
        *wroteInPlace = writesInPlace(file, path);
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
