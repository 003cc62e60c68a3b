/*
 * Stores unsaved documents as files in a state folder and finds those whose writing process is
 * gone. A writer takes a name from newRecoveryPath() and saves through writeRecoveryFile(), which
 * makes the folder first. Later abandonedRecoveries() reads the header of each matching file and
 * asks isRecoveryWriterRunning() about the process id and program recorded there; the id in the
 * file name is not consulted.
 */
#include "RecoveryFiles.h"

#include "AtomicFile.h"
#include "ErrorOut.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#endif

namespace kivo {

namespace {

const QString Suffix = QStringLiteral(".kivorecovery");
// Enough for every header line, the longest file names included.
constexpr qint64 HeaderLimit = 64 * 1024;

QString stateHome()
{
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable reads as an empty string, which is not absolute, so it takes the default
    // as well.
    if (QDir::isAbsolutePath(set))
        return set;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

bool makePrivateFolder(const QString &folder, QString *error)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("Cannot create folder %1").arg(folder));
        return false;
    }
    // The texts are the user's unsaved work: nobody else reads them.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

#ifdef Q_OS_LINUX
// What /proc says the process runs: its executable, else its first
// argument; empty when the process has ended (a zombie has neither).
std::optional<QString> runningProgram(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QString exe = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    // Linux adds this mark when the executable is removed or replaced under a running process, as
    // an upgrade does; left on, the names below would not match.
    exe.remove(QStringLiteral(" (deleted)"));
    if (!exe.isEmpty())
        return exe;
    QFile cmdline(proc + QStringLiteral("cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return std::nullopt;   // not ours to look at: say nothing
    // Arguments end in a zero byte, so the first piece is the program; a zombie's empty list gives
    // an empty string.
    return QFile::decodeName(cmdline.readAll().split('\0').value(0));
}
#endif

} // namespace

QString recoveryFolder()
{
    return stateHome() + QStringLiteral("/kivopro/recovery");
}

QString newRecoveryPath(const QString &folder)
{
    QString path;
    do {
        // Process 1234 drawing 0xbeef gets "1234-0000beef.kivorecovery".
        path = QStringLiteral("%1/%2-%3%4")
                   .arg(folder)
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                   .arg(Suffix);
    } while (QFileInfo::exists(path));
    return path;
}

bool writeRecoveryFile(const QString &path, const RecoveryRecord &record, QString *error)
{
    if (!makePrivateFolder(QFileInfo(path).absolutePath(), error))
        return false;
    return saveFileAtomically(path, encodeRecovery(record), error, nullptr, InPlaceWrite::Refused);
}

bool moveRecoveryFile(const QString &from, const QString &path)
{
    if (!makePrivateFolder(QFileInfo(path).absolutePath(), nullptr))
        return false;
    // QFile::rename() refuses an existing target, so the old file has to go first.
    QFile::remove(path);
    return QFile::rename(from, path);
}

std::optional<RecoveryRecord> readRecoveryFile(const QString &path, bool headerOnly)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodeRecovery(headerOnly ? file.read(HeaderLimit) : file.readAll(), headerOnly);
}

bool isRecoveryWriterRunning(qint64 pid, const QString &program)
{
    if (pid == QCoreApplication::applicationPid())
        return true;
    // kill() takes zero and negative ids as process groups, so they must not reach it.
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    // Signal 0 only probes. EPERM still proves the process exists, under another user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
#ifdef Q_OS_LINUX
    const std::optional<QString> running = runningProgram(pid);
    // An empty name means the process has ended; no value means it could not be looked at, and it
    // then counts as running. Matching file names suffice, so /opt/a/kivo matches a recorded
    // /usr/bin/kivo.
    if (running)
        return !running->isEmpty()
            && (*running == program || QFileInfo(*running).fileName() == QFileInfo(program).fileName());
#endif
    return true;
#else
    // No portable way to ask yet: never take what may be another window's.
    Q_UNUSED(program);
    return true;
#endif
}

QList<AbandonedRecovery> abandonedRecoveries(const QString &folder)
{
    QList<AbandonedRecovery> found;
    const QStringList names = QDir(folder).entryList({QLatin1Char('*') + Suffix}, QDir::Files);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        // A file that cannot be opened or decoded is left out of the list.
        const std::optional<RecoveryRecord> header = readRecoveryFile(path, true);
        if (header && !isRecoveryWriterRunning(header->pid, header->program))
            found.append({path, *header});
    }
    std::sort(found.begin(), found.end(), [](const AbandonedRecovery &a, const AbandonedRecovery &b) {
        return a.record.time > b.record.time;
    });
    return found;
}

} // namespace kivo
