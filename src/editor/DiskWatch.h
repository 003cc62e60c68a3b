#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kivo {

// Watches the document's file for changes made by other programs. It knows
// the bytes the document was last read from or written to, and compares the
// file on disk with them: a file touched but not changed is no change, and
// the editor's own saves are no change once they are tracked.
//
// changedOnDisk() is sent, shortly after the file system reports it, when
// the file was written, replaced or removed; check() tells what it found.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    enum class State { Same, Changed, Removed };

    explicit DiskWatch(QObject *parent = nullptr);

    // The document is `path`, whose contents are `bytes` (as read or written).
    void track(const QString &path, const QByteArray &bytes);
    // The document is `path`, made from the version whose contents hash to
    // `sha256` (empty: unknown, so that any file there counts as changed).
    void trackVersion(const QString &path, const QByteArray &sha256);
    // The SHA-256 of the version tracked; empty when nothing is.
    QByteArray knownSha256() const { return m_knownHash; }
    // An untitled document: nothing to watch.
    void clear();
    QString path() const { return m_path; }

    // How the file on disk stands against the tracked bytes.
    State check();
    // Whether the file's present state was already reported with
    // markReported(), so the same change is told only once.
    bool isReported();
    void markReported();
    // Whether a report of the file system is waiting for the writes to
    // settle: changedOnDisk() follows.
    bool isSettling() const { return m_settle.isActive(); }

signals:
    void changedOnDisk();

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampOnDisk() const;
    void watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    QByteArray m_knownHash;
    Stamp m_knownStamp;        // the stamp whose contents hash to m_knownHash
    Stamp m_reportedStamp;
    bool m_reported = false;
};

} // namespace kivo
