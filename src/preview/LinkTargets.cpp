/*
 * Converts links between the forms the viewer needs: an engine URL into a target, a target into a
 * file name, and that name into file, anchor and kind. ExpandLinkTarget chooses Windows or POSIX
 * rules from both the target and the document's name; splitAnchor takes its result, and linkKindOf
 * takes the file part. The rules work on the text alone and do not check that a file exists.
 */
#include "LinkTargets.h"

#include "AsciiCase.h"
#include "FileNamePart.h"

namespace kivo {

namespace {

const QLatin1String fileScheme3("file:///");
const QLatin1String fileScheme2("file://");

// As the old platform trimmed: every control character and blank.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) <= QLatin1Char(' '))
        ++start;
    // For text of blanks only, start has already reached end, so this loop does not run and the
    // result is empty.
    while (end > start && text.at(end - 1) <= QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

bool hasDrive(const QString &name, QChar colon = QLatin1Char(':'))
{
    // The size test keeps at(1) and at(0) in range. isLetter also accepts letters such as "é", so
    // the last test limits drives to ASCII.
    return name.size() >= 2 && name.at(1) == colon && name.at(0).isLetter()
        && name.at(0).unicode() < 128;
}

QString withoutFileScheme(const QString &target)
{
    if (target.startsWith(fileScheme3, Qt::CaseInsensitive))
        return target.mid(fileScheme3.size());
    if (target.startsWith(fileScheme2, Qt::CaseInsensitive))
        return target.mid(fileScheme2.size());
    return target;
}

// A drive ("c:", or "c|" in a file URL) or a backslash marks a Windows name.
// A bar elsewhere is an ordinary character of a POSIX file name.
bool isWindowsName(const QString &name)
{
    const QString path = withoutFileScheme(name);
    return hasDrive(path) || hasDrive(path, QLatin1Char('|')) || name.contains(QLatin1Char('\\'));
}

QString windowsFolderOf(const QString &file)
{
    return file.left(fileNameStart(file));
}

QString expandWindows(QString target, const QString &documentFile)
{
    if (target.contains(QLatin1Char('/'))) {
        target = asciiLower(target);
        if (target.startsWith(fileScheme3))
            target.remove(0, fileScheme3.size());
        else if (target.startsWith(fileScheme2))
            target.remove(0, fileScheme2.size());
        target.replace(QLatin1Char('|'), QLatin1Char(':'));
        target.replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
    if (hasDrive(target))
        return target;
    return windowsFolderOf(documentFile) + target;
}

QString expandPosix(const QString &target, const QString &documentFile, const QString &textFolder)
{
    if (target.startsWith(fileScheme2, Qt::CaseInsensitive)
        && target.mid(fileScheme2.size()).startsWith(QLatin1Char('/')))
        return target.mid(fileScheme2.size());
    if (target.startsWith(QLatin1Char('/')))
        return target;
    // A document name without "/" gives -1 + 1 = 0, hence an empty folder.
    QString folder = documentFile.isEmpty()
        ? textFolder
        : documentFile.left(documentFile.lastIndexOf(QLatin1Char('/')) + 1);
    // A folder such as QDir::currentPath() usually lacks the closing slash. An empty one gets
    // none, since that would make a relative target absolute.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + target;
}

} // namespace

QString ExpandLinkTarget(const QString &target, const QString &documentFile, const QString &textFolder)
{
    const QString trimmed = trimBlanks(target);
    if (isWindowsName(trimmed) || isWindowsName(documentFile))
        return expandWindows(trimmed, documentFile);
    return expandPosix(trimmed, documentFile, textFolder);
}

QString linkTargetFromUrl(const QUrl &url, const QUrl &documentUrl)
{
    if (url.isEmpty())
        return {};
    const QString anchor = url.hasFragment()
        ? QLatin1Char('#') + url.fragment(QUrl::FullyDecoded)
        : QString();
    const QUrl withoutAnchor = url.adjusted(QUrl::RemoveFragment);
    // Both sides are compared without fragments, so the anchor at which the document was opened
    // does not matter.
    if (url.hasFragment() && withoutAnchor == documentUrl.adjusted(QUrl::RemoveFragment))
        return anchor;
    // toLocalFile leaves the fragment out, so the anchor is put back.
    if (url.isLocalFile())
        return url.toLocalFile() + anchor;
    return url.toString();
}

FileLink splitAnchor(const QString &expandedTarget)
{
    // The search starts at the file name, so a "#" in a folder stays: "/c#/a.htm#top" gives
    // "/c#/a.htm" and "top".
    const qsizetype hash = expandedTarget.indexOf(QLatin1Char('#'), fileNameStart(expandedTarget));
    if (hash < 0)
        return {expandedTarget, {}};
    return {expandedTarget.left(hash), expandedTarget.mid(hash + 1)};
}

LinkKind linkKindOf(const QString &file)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // Covers a missing dot (-1) and a dot that belongs to a folder, as in "/web.d/readme".
    if (dot < fileNameStart(file))
        return LinkKind::Other;
    const QString extension = asciiLower(file.mid(dot));
    if (extension == QLatin1String(".htm") || extension == QLatin1String(".html"))
        return LinkKind::Page;
    static const QStringList pictures = {QStringLiteral(".bmp"), QStringLiteral(".gif"),
                                         QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                         QStringLiteral(".png")};
    return pictures.contains(extension) ? LinkKind::Picture : LinkKind::Other;
}

} // namespace kivo
