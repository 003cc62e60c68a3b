#include "MarkupPath.h"

#include "AsciiCase.h"

namespace kivo {

namespace {

enum class NameFamily { Bare, Windows, Posix };

NameFamily familyOf(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return NameFamily::Posix;
    if (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\\')))
        return NameFamily::Windows;
    if (name.contains(QLatin1Char('/')))
        return NameFamily::Posix;
    return NameFamily::Bare;
}

// The length of the name's folder part, up to and including its last
// separator (for Windows names also the drive colon).
qsizetype folderLength(const QString &name, NameFamily family)
{
    if (family == NameFamily::Windows)
        return qMax(name.lastIndexOf(QLatin1Char(':')), name.lastIndexOf(QLatin1Char('\\'))) + 1;
    return name.lastIndexOf(QLatin1Char('/')) + 1;
}

QChar separatorOf(NameFamily family)
{
    return family == NameFamily::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

QString absoluteForm(const QString &name, NameFamily family)
{
    if (family == NameFamily::Posix)
        return name.startsWith(QLatin1Char('/')) ? QLatin1String("file://") + name : name;
    QString drive = name;
    const qsizetype colon = drive.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        drive[colon] = QLatin1Char('|');
    return QLatin1String("file:///") + drive;
}

qsizetype commonStartLength(const QString &a, const QString &b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return n;
}

// The path of `name` from `documentFolder`, both already in the family's
// case form, still with the family's own separator.
QString pathFromFolder(const QString &name, const QString &documentFolder, NameFamily family)
{
    const QString fileFolder = name.left(folderLength(name, family));
    // The document folder ends with a separator, so a prefix match is a
    // match at a folder boundary: "c:\web2\" does not lie in "c:\web\".
    if (!documentFolder.isEmpty() && fileFolder.startsWith(documentFolder))
        return name.mid(documentFolder.size());

    const QChar separator = separatorOf(family);
    const QString common = fileFolder.left(commonStartLength(fileFolder, documentFolder));
    const qsizetype sharedFolders = common.count(separator);
    if (sharedFolders == 0)
        return absoluteForm(name, family);

    const qsizetype stepsUp = documentFolder.count(separator) - sharedFolders;
    const qsizetype restStart = common.lastIndexOf(separator) + 1;
    return QStringLiteral("../").repeated(stepsUp) + fileFolder.mid(restStart)
        + name.mid(fileFolder.size());
}

} // namespace

QString MakeRelativePath(const QString &fileName, const QString &documentFileName)
{
    const NameFamily family = familyOf(fileName);
    if (family == NameFamily::Bare)
        return fileName;

    if (family == NameFamily::Posix) {
        const QString documentFolder = documentFileName.left(folderLength(documentFileName, family));
        return pathFromFolder(fileName, documentFolder, family);
    }

    const QString document = asciiLower(documentFileName);
    const QString documentFolder = document.left(folderLength(document, family));
    QString path = pathFromFolder(asciiLower(fileName), documentFolder, family);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace kivo
