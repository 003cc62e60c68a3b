#pragma once

#include "AtomicFile.h"
#include "ProfileText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

namespace kivo {

// The settings file on disk. Every read loads the file afresh, so changes
// made by another program window are seen at once. Every write takes a lock
// file beside the settings file ("KIVO.INI.lock"), loads the file, changes it
// and replaces it in one step (QSaveFile), so two processes writing
// different keys at the same moment keep each other's keys and a failed
// write leaves the old file whole. A missing file reads as empty; the first
// write makes it (and its folder), filled first by the file's ProfileSeed
// when one is registered.
class ProfileFile : public Profile {
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }
    bool exists() const;

    // The whole file at this moment; empty when missing or unreadable. Use it
    // to read many keys from one consistent state.
    ProfileText load() const;

    // Applies `edit` to the current contents and saves the result as one
    // write. `edit` returns false to abandon the write. When the write makes
    // the file, `edit` runs a second time, over the seeded text, so it must
    // only change the text it is given.
    bool update(const std::function<bool(ProfileText &)> &edit);

    std::optional<QString> value(const QString &section, const QString &key) const override;
    QStringList keys(const QString &section) const override;
    bool setValue(const QString &section, const QString &key, const QString &value) override;
    bool eraseSection(const QString &section) override;
    QString errorString() const override { return m_error; }

private:
    std::optional<QByteArray> loadForWrite();
    QByteArray seededNewFile(const std::function<bool(ProfileText &)> &edit,
                             const QByteArray &unseeded) const;
    bool save(const QByteArray &bytes);

    QString m_path;
    QString m_error;
};

// What a settings file holds before the write that creates it. Without it, a
// write of a few keys (the recent files, a dialog's choice) would make a file
// of only those keys, and the next start would read every other setting as
// "key missing" instead of "no file", which differ. While a ProfileSeed
// lives, every write that would create its file first lets it fill the new
// file's text, then applies its own keys, and saves both as one file. The
// latest seed made for a path is the one used. For the program's one thread.
class ProfileSeed {
public:
    using Fill = std::function<bool(ProfileText &text)>;

    ProfileSeed(const QString &path, Fill fill);
    ~ProfileSeed();
    ProfileSeed(const ProfileSeed &) = delete;
    ProfileSeed &operator=(const ProfileSeed &) = delete;

    // The seed in use for the file at `path`, nullptr when none.
    static const ProfileSeed *forPath(const QString &path);

    bool fill(ProfileText &text) const { return m_fill(text); }

private:
    QString m_key;
    Fill m_fill;
};

// "Unable to write to <path>": the message for a settings write that failed,
// with the system's reason on a second line when there is one.
QString unableToWriteMessage(const QString &path, const QString &reason = {});

// `message`, and `reason` on a line of its own when there is one.
QString withReason(const QString &message, const QString &reason);

} // namespace kivo
