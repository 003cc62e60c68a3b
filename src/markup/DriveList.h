#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The image selector's drive list on this system: the root "/" first, then
// the volumes mounted under /media and /mnt (in name order), then the home
// folder; each folder once, without a trailing "/" (but "/" itself).
QStringList orderDrives(const QStringList &mountRoots, const QString &homeFolder);
// The same from the volumes mounted now.
QStringList mountedDrives();

// The index of the entry of `drives` that holds `folder`: the longest that
// is `folder` itself or one of its parents; -1 when none does.
int driveOf(const QStringList &drives, const QString &folder);

} // namespace kivo
