#pragma once

#include <QIcon>
#include <QString>

namespace kivo {

// The pictures of the program's buttons. Each command names the desktop
// theme's icon it prefers and one of the program's own drawings, a small SVG
// set compiled into the program (":/kivo/icons/<name>.svg"), shown when the theme
// lacks the icon. The drawings are rendered when first painted, at the size
// the button asks for.

// The theme's icon named themeName when the theme has one, else our drawing
// ownName. An empty themeName means there is no fitting theme icon.
QIcon themedIcon(const QString &themeName, const QString &ownName);

// Our drawing ownName alone.
QIcon ownIcon(const QString &ownName);

// The names of all our drawings.
QStringList ownIconNames();

// The program's own picture.
QIcon programIcon();

} // namespace kivo
