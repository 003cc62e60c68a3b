/*
 * Lists the places to browse as drives and finds the one a folder belongs to. The mounted volumes
 * are gathered first and then ordered by a function that works on plain strings. Root leads,
 * sorted mounts follow, and the home folder comes last.
 */
#include "DriveList.h"

#include <QDir>
#include <QStorageInfo>

namespace kivo {

namespace {

bool isUnder(const QString &folder, const QString &root)
{
    // Root already ends in a slash, so the test below would look for "//".
    if (root == QLatin1String("/"))
        return folder.startsWith(QLatin1Char('/'));
    // The added slash keeps "/mnt2" from counting as under "/mnt".
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

QString withoutTrailingSlash(QString folder)
{
    // Stops at one character, so "/" survives.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

QStringList orderDrives(const QStringList &mountRoots, const QString &homeFolder)
{
    QStringList removable;
    for (const QString &root : mountRoots) {
        const QString folder = withoutTrailingSlash(root);
        const bool listed = isUnder(folder, QStringLiteral("/media"))
            || isUnder(folder, QStringLiteral("/mnt"));
        if (listed && !removable.contains(folder))
            removable.append(folder);
    }
    removable.sort();
    QStringList drives{QStringLiteral("/")};
    drives += removable;
    const QString home = withoutTrailingSlash(homeFolder);
    if (!home.isEmpty() && !drives.contains(home))
        drives.append(home);
    return drives;
}

QStringList mountedDrives()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    return orderDrives(roots, QDir::homePath());
}

int driveOf(const QStringList &drives, const QString &folder)
{
    int best = -1;
    for (int index = 0; index < drives.size(); ++index) {
        // The longest match wins: "/media/usb/a" is under both "/" and "/media/usb" and gets the
        // latter. Without a match the result is -1.
        if (isUnder(folder, drives.at(index))
            && (best < 0 || drives.at(index).size() > drives.at(best).size()))
            best = index;
    }
    return best;
}

} // namespace kivo
