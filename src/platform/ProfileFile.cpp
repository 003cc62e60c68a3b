#include "ProfileFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QThread>

#include <algorithm>

namespace kivo {

namespace {

// How long a write waits for another writer's lock. Writers hold the lock
// for the few milliseconds a rewrite takes, so this is only reached when a
// writer hangs.
constexpr int lockTimeoutMs = 5000;

// The file a path names, spelled one way, so that seeds are found by path.
QString seedKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QHash<QString, QList<const ProfileSeed *>> &seedRegistry()
{
    static QHash<QString, QList<const ProfileSeed *>> registry;
    return registry;
}

bool acquireLock(QLockFile &lock)
{
    const QDeadlineTimer deadline(lockTimeoutMs);
    unsigned long pauseMs = 1;
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 50UL);
    }
    return true;
}

} // namespace

// ---- ProfileFile -----------------------------------------------------------

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

bool ProfileFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

ProfileText ProfileFile::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ProfileText::fromBytes(file.readAll());
}

std::optional<QByteArray> ProfileFile::loadForWrite()
{
    if (!QFileInfo::exists(m_path))
        return QByteArray();
    // A file that is there but cannot be read must not be replaced by one
    // that holds only the keys of this write.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Writing in place could leave the settings file cut; the lock file beside
// it needs a writable folder anyway.
bool ProfileFile::save(const QByteArray &bytes)
{
    return saveFileAtomically(m_path, bytes, &m_error, nullptr, InPlaceWrite::Refused);
}

bool ProfileFile::update(const std::function<bool(ProfileText &)> &edit)
{
    m_error.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("Cannot make the folder %1").arg(folder);
        return false;
    }
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!acquireLock(lock)) {
        m_error = QStringLiteral("Cannot lock %1").arg(m_path);
        return false;
    }
    const bool existed = QFileInfo::exists(m_path);
    const std::optional<QByteArray> before = loadForWrite();
    if (!before)
        return false;
    ProfileText text = ProfileText::fromBytes(*before);
    if (!edit(text)) {
        m_error = text.errorString();
        return false;
    }
    const QByteArray after = text.toBytes();
    // Nothing to write: a missing file stays missing (erasing a section of a
    // file that is not there must not create it), a current one untouched.
    if (after == *before)
        return true;
    return save(existed ? after : seededNewFile(edit, after));
}

// The contents of a file this write creates: the seed's keys, then the
// write's own. A seed that cannot fill the text leaves the write as it was:
// the user's change matters more than the seed.
QByteArray ProfileFile::seededNewFile(const std::function<bool(ProfileText &)> &edit,
                                      const QByteArray &unseeded) const
{
    const ProfileSeed *seed = ProfileSeed::forPath(m_path);
    if (!seed)
        return unseeded;
    ProfileText seeded;
    if (!seed->fill(seeded) || !edit(seeded))
        return unseeded;
    return seeded.toBytes();
}

std::optional<QString> ProfileFile::value(const QString &section, const QString &key) const
{
    return load().value(section, key);
}

QStringList ProfileFile::keys(const QString &section) const
{
    return load().keys(section);
}

bool ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    return update([&](ProfileText &text) { return text.setValue(section, key, value); });
}

bool ProfileFile::eraseSection(const QString &section)
{
    return update([&](ProfileText &text) { return text.eraseSection(section); });
}

// ---- ProfileSeed -----------------------------------------------------------

ProfileSeed::ProfileSeed(const QString &path, Fill fill) : m_key(seedKey(path)), m_fill(std::move(fill))
{
    seedRegistry()[m_key].append(this);
}

ProfileSeed::~ProfileSeed()
{
    auto &registry = seedRegistry();
    const auto found = registry.find(m_key);
    if (found == registry.end())
        return;
    found->removeOne(this);
    if (found->isEmpty())
        registry.erase(found);
}

const ProfileSeed *ProfileSeed::forPath(const QString &path)
{
    const auto &registry = seedRegistry();
    const auto found = registry.constFind(seedKey(path));
    return found == registry.constEnd() ? nullptr : found->constLast();
}

// ---- helpers ---------------------------------------------------------------

QString unableToWriteMessage(const QString &path, const QString &reason)
{
    return withReason(QStringLiteral("Unable to write to %1").arg(path), reason);
}

QString withReason(const QString &message, const QString &reason)
{
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
}

} // namespace kivo
