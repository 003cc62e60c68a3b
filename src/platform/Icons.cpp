#include "Icons.h"

#include <QApplication>

namespace kivo {

QIcon themedIcon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return QApplication::style()->standardIcon(fallback);
}

QIcon programIcon()
{
    return themedIcon(QStringLiteral("text-html"), QStyle::SP_FileDialogDetailedView);
}

} // namespace kivo
