/*
 * Stores a string list as numbered keys in one section and reads it back, the number of keys in
 * the section serving as the list's length.
 */
#include "NumberedList.h"

#include "ProfileFile.h"

namespace kivo {

namespace {

constexpr int keyLength = 20;

QString numberedKey(const QString &prefix, qsizetype index)
{
    // Writer and reader both build their keys here, so a cut key is still found.
    return (prefix + QString::number(index)).left(keyLength);
}

} // namespace

bool WriteNumberedList(const QString &settingsFile, const QString &section, const QString &prefix,
                       const QStringList &list, QString *error)
{
    ProfileFile file(settingsFile);
    const bool written = file.update([&](ProfileText &text) {
        // Without this, a shorter list would leave old keys behind, and the reader would count
        // them.
        text.eraseSection(section);
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!text.setValue(section, numberedKey(prefix, i), list.at(i)))
                return false;
        }
        return true;
    });
    if (!written && error)
        *error = file.errorString();
    return written;
}

void ReadNumberedList(const QString &settingsFile, const QString &section, const QString &prefix,
                      QStringList &list)
{
    const ProfileText text = ProfileFile(settingsFile).load();
    // With only H0 and H2 stored the count is 2, so the result is H0's value and an empty entry
    // for H1.
    const qsizetype count = text.keys(section).size();
    list.clear();
    for (qsizetype i = 0; i < count; ++i)
        list.append(text.value(section, numberedKey(prefix, i)).value_or(QString()));
}

} // namespace kivo
