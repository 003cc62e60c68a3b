#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

namespace kivo {

// Finds the picture of a launch button: the icon of the desktop entry whose
// Exec names the program, else the theme icon named after the program's file
// name, else the file's icon from QFileIconProvider, drawn at the top left of
// a 30 x 30 picture. A blank program, or one whose file does not exist, has
// no picture (a null icon). The desktop entries are read once, at the first
// look-up, so one finder serves all the buttons of an opening of the bar.
class AppListPictures {
public:
    static constexpr int PictureSize = 30;

    QIcon pictureFor(const QString &program);

private:
    QIcon programIcon(const QString &program);
    void readDesktopEntries();

    // The "Icon" value of each desktop entry, by the canonical path of the
    // program its Exec names; the first entry found for a program wins.
    std::optional<QHash<QString, QString>> m_entryIcons;
};

} // namespace kivo
