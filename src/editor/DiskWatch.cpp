#include "DiskWatch.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace kivo {

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The hash of the file's contents; empty when it cannot be read.
QByteArray hashOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

DiskWatch::DiskWatch(QObject *parent) : QObject(parent)
{
    // Programs write a file in several steps; one report after they settle.
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        watchAgain();
        emit changedOnDisk();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (stampOnDisk() != m_knownStamp)
            m_settle.start();
    });
}

void DiskWatch::track(const QString &path, const QByteArray &bytes)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute != m_path)
        clear();
    m_path = absolute;
    m_knownHash = hashOf(bytes);
    m_knownStamp = stampOnDisk();
    m_reported = false;
    watchAgain();
}

void DiskWatch::trackVersion(const QString &path, const QByteArray &sha256)
{
    track(path, {});
    m_knownHash = sha256;
    // A stamp no file has: the next check compares the contents.
    if (sha256.isEmpty() || hashOfFile(m_path) != sha256)
        m_knownStamp = {true, -1, {}};
}

void DiskWatch::clear()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_settle.stop();
    m_path.clear();
    m_knownHash.clear();
    m_knownStamp = {};
    m_reported = false;
}

// A file replaced by a rename is no longer watched under its name; the
// folder is watched too, so that a removed file coming back is seen.
void DiskWatch::watchAgain()
{
    if (m_path.isEmpty())
        return;
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

DiskWatch::Stamp DiskWatch::stampOnDisk() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified()};
}

DiskWatch::State DiskWatch::check()
{
    if (m_path.isEmpty())
        return State::Same;
    const Stamp now = stampOnDisk();
    if (!now.exists)
        return State::Removed;
    if (now == m_knownStamp)
        return State::Same;
    // Touched, or written with the same contents: the new stamp is known.
    if (hashOfFile(m_path) == m_knownHash) {
        m_knownStamp = now;
        return State::Same;
    }
    return State::Changed;
}

bool DiskWatch::isReported()
{
    return m_reported && stampOnDisk() == m_reportedStamp;
}

void DiskWatch::markReported()
{
    m_reported = true;
    m_reportedStamp = stampOnDisk();
}

} // namespace kivo
