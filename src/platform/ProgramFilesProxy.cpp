/*
 * Narrows a file listing to folders and executables while the switch is on, and has the rows
 * tested again when it flips.
 */
#include "ProgramFilesProxy.h"

#include <QFileSystemModel>

namespace kivo {

void ProgramFilesProxy::setProgramsOnly(bool on)
{
    if (on == m_programsOnly)
        return;
    m_programsOnly = on;
    invalidateFilter();
}

bool ProgramFilesProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_programsOnly)
        return true;
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Another kind of source model has no file details to ask for, so its rows stay visible.
    if (!files)
        return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    const QFileInfo info = files->fileInfo(index);
    return info.isDir() || info.isExecutable();
}

} // namespace kivo
