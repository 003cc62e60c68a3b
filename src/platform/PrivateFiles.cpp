/*
 * Keeps files in a folder closed to others, in two builds of the same functions: one over POSIX
 * calls, one over Qt alone. Folder creation and its check share privateFolderState(), so a folder
 * just made passes the same test as one found. Reading checks the file before handing out bytes
 * and caps the amount, while writing fills a temporary file beside the target and renames it only
 * once complete. On Unix, failure texts come from errno, so they are taken before a later call can
 * change it.
 */
#include "PrivateFiles.h"

#include "ErrorOut.h"
#include "PosixFileCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kivo {

#ifdef Q_OS_UNIX

namespace {

using posix::nativePath;

// Call this straight after the failing call, as any later system call may overwrite errno.
QString systemReason()
{
    return posix::reasonOf(errno);
}

} // namespace

FolderState privateFolderState(const QString &folder)
{
    struct stat st {};
    // lstat describes a link itself, not its target, so a link to a folder fails the S_ISDIR test
    // below. Errors other than ENOENT count as Refused, not Missing, and no creation is tried.
    if (::lstat(nativePath(folder).constData(), &st) != 0)
        return errno == ENOENT ? FolderState::Missing : FolderState::Refused;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return FolderState::Refused;
    // Mode 0755 masked with 077 gives 055, so the folder is tightened to 0700; 0700 gives 0 and
    // needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(nativePath(folder).constData(), 0700) != 0)
        return FolderState::Refused;
    return FolderState::Private;
}

bool makePrivateFolder(const QString &folder, QString *error)
{
    FolderState state = privateFolderState(folder);
    if (state == FolderState::Missing) {
        // mkpath makes only the parent, so that mkdir can create the last folder with 0700 from
        // the start. If another process made it first, mkdir gives EEXIST and the state is read
        // again.
        const QString parent = QFileInfo(folder).absolutePath();
        if ((QDir().mkpath(parent) && ::mkdir(nativePath(folder).constData(), 0700) == 0) || errno == EEXIST)
            state = privateFolderState(folder);
    }
    switch (state) {
    case FolderState::Private:
        return true;
    case FolderState::Missing:
        setError(error, QStringLiteral("Cannot create folder %1").arg(folder));
        return false;
    case FolderState::Refused:
        break;
    }
    setError(error, QStringLiteral("The folder %1 is not the user's own private folder").arg(folder));
    return false;
}

std::optional<QByteArray> readPrivateFile(const QString &path, qint64 limit, qint64 largest)
{
    // O_NONBLOCK: a named pipe planted here must not stall the opening.
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat st {};
    // These tests use the open descriptor, so the file checked is the one read even if the path is
    // renamed meanwhile. Once open succeeds, the QFile closes the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_size > largest
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // The file may have grown since: never more than one byte past `largest`.
    QByteArray bytes = file.read(qMin(limit, largest + 1));
    if (bytes.size() > largest)
        return std::nullopt;
    return bytes;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // mkostemp overwrites the X's in this buffer with the name it chose. Staying in the target's
    // folder keeps the later rename within one file system.
    QByteArray name = nativePath(path) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);   // 0600, a new file
    if (fd < 0) {
        setError(error, systemReason());
        return false;
    }
    const bool written = posix::writeAllFromStart(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may change errno. An empty reason below therefore means that close
    // or rename failed, and errno is read then, ahead of unlink.
    const QString reason = written ? QString() : systemReason();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(name.constData(), nativePath(path).constData()) != 0) {
        setError(error, reason.isEmpty() ? systemReason() : reason);
        ::unlink(name.constData());
        return false;
    }
    return true;
}

bool isPlainFile(const QString &path)
{
    struct stat st {};
    return ::lstat(nativePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool movePlainFile(const QString &from, const QString &path)
{
    return isPlainFile(from) && ::rename(nativePath(from).constData(), nativePath(path).constData()) == 0;
}

#else

// Elsewhere without the POSIX calls: the folder and files as Qt makes them.

FolderState privateFolderState(const QString &folder)
{
    const QFileInfo info(folder);
    // exists() follows links, so a dangling link looks absent; the second test makes it Refused
    // instead of Missing.
    if (!info.exists() && !info.isSymLink())
        return FolderState::Missing;
    return info.isDir() && !info.isSymLink() ? FolderState::Private : FolderState::Refused;
}

bool makePrivateFolder(const QString &folder, QString *error)
{
    if (privateFolderState(folder) == FolderState::Missing && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (privateFolderState(folder) == FolderState::Private)
        return true;
    setError(error, QStringLiteral("Cannot create folder %1").arg(folder));
    return false;
}

std::optional<QByteArray> readPrivateFile(const QString &path, qint64 limit, qint64 largest)
{
    QFile file(path);
    if (!isPlainFile(path) || file.size() > largest || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(qMin(limit, largest + 1));
    if (bytes.size() > largest)
        return std::nullopt;
    return bytes;
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    // The flush brings out errors of buffered bytes while the old file is still in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        setError(error, file.errorString());
        file.remove();
        return false;
    }
    file.close();
    // QFile::rename does not overwrite an existing file, so the target has to go first.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        setError(error, QStringLiteral("Cannot create file %1").arg(path));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool movePlainFile(const QString &from, const QString &path)
{
    if (!isPlainFile(from))
        return false;
    QFile::remove(path);
    return QFile::rename(from, path);
}

#endif

} // namespace kivo
