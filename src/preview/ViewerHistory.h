#pragma once

#include <QList>
#include <QStringList>

namespace kivo {

// The files a viewer reached by links, newest at 0, each with the place it
// was left at.
class ViewerHistory {
public:
    QStringList files() const;
    int size() const { return int(m_entries.size()); }
    int index() const { return m_index; }

    int maxCount() const { return m_maxCount; }
    // Cuts the list to `count` entries (0: no history).
    void setMaxCount(int count);

    // A newly reached file: entries before the current one are dropped, the
    // file goes in at 0 and becomes current, and the list is cut to the
    // maximum.
    void add(const QString &file);
    // An index that names an entry other than the current one.
    bool canMoveTo(int index) const;
    void moveTo(int index);
    void clear();

    // The remembered place of the current entry, and of entry `index`.
    void setCurrentPosition(int position);
    int positionAt(int index) const;
    QString fileAt(int index) const;

private:
    struct Entry {
        QString file;
        int position = 0;
    };
    void cut();

    QList<Entry> m_entries;
    int m_index = 0;
    int m_maxCount = 0;
};

} // namespace kivo
