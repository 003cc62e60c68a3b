/*
 * Turns a link value into a cleaned full path, ruling out empty values, bare fragments, schemes
 * other than local file URLs and host-relative names before the rest is decoded and resolved
 * against the folder.
 */
#include "LocalReference.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace kivo {

namespace {

bool hasScheme(const QString &value)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    return scheme.match(value).hasMatch();
}

// The path part of a relative or absolute reference, decoded.
QString decodedPath(QString value)
{
    value.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The cut comes before percent decoding, so an escaped "#" stays part of the name:
    // "a%23b.htm#top" gives "a#b.htm".
    const auto cut = std::find_if(value.cbegin(), value.cend(), [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('?');
    });
    value.truncate(cut - value.cbegin());
    return QUrl::fromPercentEncoding(value.toUtf8());
}

} // namespace

std::optional<QString> localReferenceFile(const QString &value, const QString &folder)
{
    const QString reference = value.trimmed();
    if (reference.isEmpty() || reference.startsWith(QLatin1Char('#')))
        return std::nullopt;
    if (hasScheme(reference)) {
        const QUrl url(reference);
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            return std::nullopt;
        return QDir::cleanPath(url.toLocalFile());
    }
    if (reference.startsWith(QLatin1String("//")) || reference.startsWith(QLatin1String("\\\\")))
        return std::nullopt;
    const QString path = decodedPath(reference);
    // A value such as "?x=1" is all query, so nothing is left after the cut.
    if (path.isEmpty())
        return std::nullopt;
    // An absolute path needs no folder, so it is settled before the folder is tested.
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(QDir(folder).filePath(path));
}

} // namespace kivo
