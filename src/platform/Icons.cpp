#include "Icons.h"

#include "DeferredIconEngine.h"
#include "OwnPictureEngine.h"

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

namespace {

const QString ownIconFolder = QStringLiteral(":/kivo/icons");

// Qt names "hicolor" as the theme when the desktop names none. It is every
// theme's last fallback and holds programs' pictures, not commands', so it is
// not searched for them: reading its large index costs more than the rest of
// the main window's pictures together.
bool desktopHasIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

QString ownIconPath(const QString &ownName)
{
    return ownIconFolder + QLatin1Char('/') + ownName + QStringLiteral(".svg");
}

QIcon makeThemedIcon(const QString &themeName, const QString &ownName)
{
    if (!themeName.isEmpty() && desktopHasIconTheme() && QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    registerOwnIcons();
    return QIcon(new OwnPictureEngine(ownIconPath(ownName)));
}

} // namespace

QIcon ownIcon(const QString &ownName)
{
    return themedIcon(QString(), ownName);
}

QStringList ownIconNames()
{
    registerOwnIcons();
    QStringList names;
    for (const QString &file : QDir(ownIconFolder).entryList({QStringLiteral("*.svg")}))
        names << file.chopped(4);
    return names;
}

QIcon themedIcon(const QString &themeName, const QString &ownName)
{
    return QIcon(new DeferredIconEngine([themeName, ownName] { return makeThemedIcon(themeName, ownName); }));
}

QIcon programIcon()
{
    return themedIcon(QStringLiteral("text-html"), QStringLiteral("program"));
}

} // namespace kivo
