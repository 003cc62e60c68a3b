/*
 * Cuts a document's name where its file-name part starts, then drops the closing separator unless
 * the folder would mean something else without it.
 */
#include "DocumentFolder.h"

#include "FileNamePart.h"

namespace kivo {

namespace {

bool isRoot(const QString &folder)
{
    if (folder == QLatin1String("/") || folder == QLatin1String("\\"))
        return true;
    return folder.size() == 3 && folder.at(1) == QLatin1Char(':')
        && (folder.at(2) == QLatin1Char('\\') || folder.at(2) == QLatin1Char('/'));
}

} // namespace

QString documentFolder(const QString &documentFile)
{
    QString folder = documentFile.left(fileNameStart(documentFile));
    // "c:a.htm" leaves "c:", which keeps its colon, as "c" would be an ordinary name.
    if (folder.isEmpty() || isRoot(folder) || folder.endsWith(QLatin1Char(':')))
        return folder;
    folder.chop(1);
    return folder;
}

} // namespace kivo
