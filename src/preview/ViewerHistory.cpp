/*
 * Keeps a newest-first list and an index into it: moving changes only the index, while adding
 * drops the newer entries it has moved past. Calls that lengthen or limit the list end in cut,
 * which keeps the index on an entry, or at 0 when none is left.
 */
#include "ViewerHistory.h"

namespace kivo {

QStringList ViewerHistory::files() const
{
    QStringList names;
    for (const Entry &entry : m_entries)
        names.append(entry.file);
    return names;
}

void ViewerHistory::setMaxCount(int count)
{
    m_maxCount = qMax(0, count);
    cut();
}

void ViewerHistory::add(const QString &file)
{
    // With entries C, B, A and index 1, C goes; adding D then leaves D, B, A.
    m_entries.remove(0, qMin(m_index, size()));
    m_entries.prepend(Entry{file, 0});
    m_index = 0;
    cut();
}

bool ViewerHistory::canMoveTo(int index) const
{
    return index >= 0 && index < size() && index != m_index;
}

void ViewerHistory::moveTo(int index)
{
    if (canMoveTo(index))
        m_index = index;
}

void ViewerHistory::clear()
{
    m_entries.clear();
    m_index = 0;
}

void ViewerHistory::setCurrentPosition(int position)
{
    if (m_index < size())
        m_entries[m_index].position = position;
}

int ViewerHistory::positionAt(int index) const
{
    return index >= 0 && index < size() ? m_entries.at(index).position : 0;
}

QString ViewerHistory::fileAt(int index) const
{
    return index >= 0 && index < size() ? m_entries.at(index).file : QString();
}

void ViewerHistory::cut()
{
    if (size() > m_maxCount)
        m_entries.resize(m_maxCount);
    if (m_index >= size())
        m_index = qMax(0, size() - 1);
}

} // namespace kivo
