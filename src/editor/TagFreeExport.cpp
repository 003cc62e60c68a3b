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

bool saveCrLfLines(const QString &path, const QStringList &lines, QString *error)
{
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && writeCrLfLines(file, lines) && file.commit();
    if (!saved) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return saved;
}

} // namespace kivo
