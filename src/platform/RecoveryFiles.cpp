/*
 * Recovery files are named, written, moved, read back and cleaned up here, and the writer's
 * process id and program decide who may touch them. Writing and moving first secure the folder,
 * while reading and both folder scans give up when it is not private. The scans take each matching
 * name, read its header and ask isRecoveryWriterRunning() about the writer. Doubt there counts as
 * running, so a live window's file is left alone.
 */
#include "RecoveryFiles.h"

#include "PrivateFiles.h"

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

QString stateHome()
{
    // An unset variable reads as an empty string, which is not an absolute path, so one test
    // covers unset, empty and relative values.
    const QString set = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(set))
        return set;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

#ifdef Q_OS_LINUX
// What /proc says the process runs: its executable, else its first
// argument; empty when the process has ended (a zombie has neither).
std::optional<QString> runningProgram(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QString exe = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    // Linux adds this mark to the link target once the executable has been replaced or removed, as
    // in an upgrade. Left in, it would make a running writer look like another program.
    exe.remove(QStringLiteral(" (deleted)"));
    if (!exe.isEmpty())
        return exe;
    QFile cmdline(proc + QStringLiteral("cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return std::nullopt;   // not ours to look at: say nothing
    // Arguments are separated by NUL bytes, so the first piece is the program. A zombie's empty
    // list gives an empty string, which the caller treats differently from std::nullopt.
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
    // The random part is padded to eight hexadecimal digits: process 4321 drawing 0x1a2b gives
    // "4321-00001a2b.kivorecovery". removeAbandonedPartialWrites() relies on the id standing
    // before the first "-".
    do {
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
    return writePrivateFile(path, encodeRecovery(record), error);
}

bool moveRecoveryFile(const QString &from, const QString &path)
{
    // The move is not tried unless the target folder could be made private.
    return makePrivateFolder(QFileInfo(path).absolutePath(), nullptr) && movePlainFile(from, path);
}

std::optional<RecoveryRecord> readRecoveryFile(const QString &path, bool headerOnly)
{
    if (privateFolderState(QFileInfo(path).absolutePath()) != FolderState::Private)
        return std::nullopt;
    const std::optional<QByteArray> bytes =
        readPrivateFile(path, headerOnly ? RecoveryHeaderLimit : RecoveryFileLimit, RecoveryFileLimit);
    if (!bytes)
        return std::nullopt;
    return decodeRecovery(*bytes, headerOnly);
}

bool isRecoveryWriterRunning(qint64 pid, const QString &program)
{
    if (pid == QCoreApplication::applicationPid())
        return true;
    // kill() takes zero and negative ids as process groups, so they must not reach the call below.
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    // Signal 0 delivers nothing and just tests for existence. EPERM means the process exists but
    // belongs to someone else.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
#ifdef Q_OS_LINUX
    const std::optional<QString> running = runningProgram(pid);
    // Equal file names are enough, so a program started from another folder still counts. An empty
    // name is an ended process; std::nullopt falls through to the cautious answer.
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
    if (privateFolderState(folder) != FolderState::Private)
        return found;
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + Suffix}, QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const std::optional<RecoveryRecord> header = readRecoveryFile(path, true);
        if (header && !isRecoveryWriterRunning(header->pid, header->program))
            found.append({path, *header});
    }
    std::sort(found.begin(), found.end(), [](const AbandonedRecovery &a, const AbandonedRecovery &b) {
        return a.record.time > b.record.time;
    });
    return found;
}

int removeAbandonedPartialWrites(const QString &folder)
{
    if (privateFolderState(folder) != FolderState::Private)
        return 0;
    int removed = 0;
    // The extra ".*" matches names that go on after the suffix, so finished recovery files are not
    // listed.
    const QStringList names =
        QDir(folder).entryList({QLatin1Char('*') + Suffix + QStringLiteral(".*")}, QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names) {
        // "<pid>-<random>.kivorecovery.XXXXXX": the writer's process is in the name;
        // its program is in the header when that was written, else it was this one.
        bool numbered = false;
        const qint64 pid = name.section(QLatin1Char('-'), 0, 0).toLongLong(&numbered);
        if (!numbered)
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const std::optional<RecoveryRecord> header = readRecoveryFile(path, true);
        const QString program = header ? header->program : QCoreApplication::applicationFilePath();
        // A file that could not be removed is not counted.
        if (!isRecoveryWriterRunning(pid, program) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace kivo
