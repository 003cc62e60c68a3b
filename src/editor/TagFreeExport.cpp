#include "TagFreeExport.h"

#include "PlainTextHelpers.h"

#include <QSaveFile>

namespace kivo {

QStringList stripTagsFromLines(const QStringList &lines)
{
    QStringList stripped;
    stripped.reserve(lines.size());
    bool inTag = false;
    for (const QString &line : lines)
        stripped << StripTags(line, inTag);
    return stripped;
}

bool writeCrLfLines(QIODevice &device, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    // A full disk can take part of a write and report no error.
    return device.write(bytes) == bytes.size();
}

bool saveCrLfLines(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeCrLfLines(file, lines)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kivo
