#pragma once

#include <QIcon>
#include <QStyle>

namespace kivo {

// An icon from the desktop's icon theme, or Qt's standard one when the theme
// lacks it.
QIcon themedIcon(const QString &themeName, QStyle::StandardPixmap fallback);

// The program's own picture.
QIcon programIcon();

} // namespace kivo
