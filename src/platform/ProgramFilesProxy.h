#pragma once

#include <QSortFilterProxyModel>

namespace kivo {

// The file dialog's view of its folder while a program-files filter is
// chosen: folders, and the files with an executable bit. Off, it shows
// everything the dialog's name filter lets through.
class ProgramFilesProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setProgramsOnly(bool on);
    bool programsOnly() const { return m_programsOnly; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_programsOnly = false;
};

} // namespace kivo
