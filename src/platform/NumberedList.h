#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// A list kept in one section of the settings file as the keys prefix0,
// prefix1, ... (the recent-file list is "History" with "H0" to "H4").

// Erases the whole section, then writes entry i under prefix + i (the key cut
// to 20 characters), all as one replacement of the file. An empty list
// leaves the section erased. False when the file could not be written;
// `error` then receives the system's reason.
bool WriteNumberedList(const QString &settingsFile, const QString &section, const QString &prefix,
                       const QStringList &list, QString *error = nullptr);

// Replaces `list` with the stored one: as many entries as the section has
// keys, entry i being the value of prefix + i, or empty when that key is
// missing. The order follows the numbers in the keys, not the file's lines.
void ReadNumberedList(const QString &settingsFile, const QString &section, const QString &prefix,
                      QStringList &list);

} // namespace kivo
