#include "Icons.h"

#include <QDir>

// The resource file lives in this static library: nothing refers to its
// registration, so the linker would drop it unless it is called for.
static void registerOwnIcons()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace kivo {

QString ownIconPath(const QString &ownName)
{
    return QStringLiteral(":/icons/") + ownName + QStringLiteral(".svg");
}

QIcon ownIcon(const QString &ownName)
{
    registerOwnIcons();
    return QIcon(ownIconPath(ownName));
}

QStringList ownIconNames()
{
    registerOwnIcons();
    QStringList names;
    for (const QString &file : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}))
        names << file.chopped(4);
    return names;
}

QIcon themedIcon(const QString &themeName, const QString &ownName)
{
    if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return ownIcon(ownName);
}

QIcon programIcon()
{
    return themedIcon(QStringLiteral("text-html"), QStringLiteral("program"));
}

} // namespace kivo
