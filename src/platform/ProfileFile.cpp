#include "ProfileFile.h"

#include "TextFileFormat.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>

namespace kivo {

namespace {

// How long a write waits for another writer's lock. Writers hold the lock
// for the few milliseconds a rewrite takes, so this is only reached when a
// writer hangs.
constexpr int lockTimeoutMs = 5000;

bool isBlankChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankChar(text.at(first)))
        ++first;
    while (last > first && isBlankChar(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

bool isQuoted(const QString &text)
{
    if (text.size() < 2)
        return false;
    const QChar first = text.front();
    return (first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first;
}

// A stored value reads back without its outer blanks and without one pair of
// matching quotes; quote the values that would otherwise come back changed.
QString quotedForWrite(const QString &value)
{
    if (value.isEmpty())
        return value;
    if (isBlankChar(value.front()) || isBlankChar(value.back()) || isQuoted(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

QString valueAsRead(const QString &stored)
{
    const QString trimmed = trimBlanks(stored);
    return isQuoted(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    return text;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Why a key cannot be stored as one line that reads back the same; empty
// when it can.
QString entryProblem(const QString &section, const QString &key, const QString &value)
{
    if (hasLineBreak(section) || section.contains(QLatin1Char(']')))
        return QStringLiteral("The section name \"%1\" cannot be stored").arg(section);
    if (key.isEmpty() || hasLineBreak(key) || key.contains(QLatin1Char('='))
        || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')))
        return QStringLiteral("The key name \"%1\" cannot be stored").arg(key);
    if (hasLineBreak(value))
        return QStringLiteral("The value of \"%1\" holds a line break").arg(key);
    return {};
}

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

// ---- ProfileText -----------------------------------------------------------

ProfileText ProfileText::fromBytes(const QByteArray &bytes)
{
    ProfileText text;
    QList<QByteArray> pieces = bytes.split('\n');
    if (pieces.last().isEmpty())
        pieces.removeLast();  // the break that ends the last line opens no new one
    text.m_lines.reserve(pieces.size());
    for (QByteArray &piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        text.m_lines.append(parseLine(piece));
    }
    return text;
}

QByteArray ProfileText::toBytes() const
{
    QByteArray bytes;
    for (const Line &line : m_lines)
        bytes += line.bytes + "\r\n";
    return bytes;
}

ProfileText::Line ProfileText::parseLine(const QByteArray &bytes)
{
    Line line;
    line.bytes = bytes;
    const QString text = trimBlanks(decodeLine(bytes));
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.mid(1, close - 1));
        }
        return line;
    }
    if (text.startsWith(QLatin1Char(';')))
        return line;  // a comment
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals > 0) {
        line.name = trimBlanks(text.left(equals));
        line.value = valueAsRead(text.mid(equals + 1));
        line.kind = line.name.isEmpty() ? LineKind::Other : LineKind::Key;
    }
    return line;
}

ProfileText::Line ProfileText::keyLine(const QString &key, const QString &value)
{
    Line line;
    line.kind = LineKind::Key;
    line.name = key;
    line.value = value;
    line.bytes = (key + QLatin1Char('=') + quotedForWrite(value)).toUtf8();
    return line;
}

ProfileText::Range ProfileText::findSection(const QString &section) const
{
    Range range;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).kind != LineKind::Section)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(m_lines.at(i).name, section))
            range.header = i;
    }
    range.end = m_lines.size();
    return range;
}

qsizetype ProfileText::findKey(const Range &range, const QString &key) const
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == LineKind::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileText::value(const QString &section, const QString &key) const
{
    const qsizetype index = findKey(findSection(trimBlanks(section)), trimBlanks(key));
    if (index < 0)
        return std::nullopt;
    return m_lines.at(index).value;
}

QStringList ProfileText::keys(const QString &section) const
{
    const Range range = findSection(trimBlanks(section));
    QStringList names;
    if (range.header < 0)
        return names;
    QSet<QString> seen;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind != LineKind::Key)
            continue;
        const QString folded = line.name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        names.append(line.name);
    }
    return names;
}

bool ProfileText::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    m_error = entryProblem(sectionName, keyName, value);
    if (!m_error.isEmpty())
        return false;

    const Range range = findSection(sectionName);
    if (range.header < 0) {
        m_lines.append(parseLine((QLatin1Char('[') + sectionName + QLatin1Char(']')).toUtf8()));
        m_lines.append(keyLine(keyName, value));
        return true;
    }
    const qsizetype existing = findKey(range, keyName);
    if (existing >= 0) {
        m_lines[existing] = keyLine(m_lines.at(existing).name, value);
        return true;
    }
    // A new key goes behind the section's last key, so comments and blank
    // lines in front of the next section stay in front of it.
    qsizetype insertAt = range.header + 1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        if (m_lines.at(i).kind == LineKind::Key)
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, keyLine(keyName, value));
    return true;
}

bool ProfileText::eraseSection(const QString &section)
{
    const QString sectionName = trimBlanks(section);
    bool erasing = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (const Line &line : std::as_const(m_lines)) {
        if (line.kind == LineKind::Section)
            erasing = sameName(line.name, sectionName);
        if (!erasing)
            kept.append(line);
    }
    m_lines = std::move(kept);
    m_error.clear();
    return true;
}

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

bool ProfileFile::save(const QByteArray &bytes)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_error = file.errorString();
        return false;
    }
    if (!writeFully(file, bytes)) {
        m_error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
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
