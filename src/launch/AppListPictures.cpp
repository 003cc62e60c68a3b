/*
 * Turns a program's path into a button picture by trying several icon sources in turn. The first
 * look-up scans the desktop files into a table keyed by canonical program path, and later look-ups
 * reuse it. Both sides of the comparison are made canonical, so a symbolic link and its target
 * count as the same program.
 */
#include "AppListPictures.h"

#include "BlankTest.h"

#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>

namespace kivo {

namespace {

struct DesktopEntry {
    QString exec;
    QString icon;
};

// The Exec and Icon keys of a desktop file's [Desktop Entry] group.
DesktopEntry readDesktopEntry(const QString &path)
{
    DesktopEntry entry;
    QFile file(path);
    // An unreadable file gives an entry with both values empty, which readDesktopEntries leaves
    // out.
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    bool inEntryGroup = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each group header switches the flag, so the Exec of a further group, such as a
            // desktop action, cannot replace the main one.
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntryGroup)
            continue;
        // The split is at the first equals sign, so a value may contain more of them. A line
        // without one gives -1 and is rejected by the tests on equals below.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (equals > 0 && key == QLatin1String("Exec"))
            entry.exec = value;
        else if (equals > 0 && key == QLatin1String("Icon"))
            entry.icon = value;
    }
    return entry;
}

// The canonical path of the program a command starts, empty when none.
QString commandProgram(const QString &command)
{
    const QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return {};
    // Only the first word names the program; arguments and field codes such as %f are dropped. A
    // word without a slash is searched for in PATH.
    const QString &word = words.constFirst();
    const QString path = word.contains(QLatin1Char('/')) ? word : QStandardPaths::findExecutable(word);
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

QIcon iconFromEntryValue(const QString &value)
{
    if (isBlank(value))
        return {};
    // An absolute path is taken as an image file; other values are names looked up in the icon
    // theme.
    if (value.startsWith(QLatin1Char('/')))
        return QFileInfo::exists(value) ? QIcon(value) : QIcon();
    return QIcon::fromTheme(value);
}

QIcon onPicture(const QIcon &icon)
{
    QPixmap picture(AppListPictures::PictureSize, AppListPictures::PictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The pixmap can be smaller than asked for, since QIcon does not scale up: a 16 x 16 icon
    // covers the top left corner and the rest stays transparent.
    painter.drawPixmap(0, 0, icon.pixmap(AppListPictures::PictureSize));
    painter.end();
    return QIcon(picture);
}

} // namespace

QIcon AppListPictures::pictureFor(const QString &program)
{
    if (isBlank(program) || !QFileInfo(program).isFile())
        return {};
    const QIcon icon = programIcon(program);
    return icon.isNull() ? QIcon() : onPicture(icon);
}

QIcon AppListPictures::programIcon(const QString &program)
{
    readDesktopEntries();
    const QString canonical = QFileInfo(program).canonicalFilePath();
    if (const auto found = m_entryIcons->constFind(canonical); found != m_entryIcons->constEnd()) {
        // An entry whose icon cannot be found does not end the search; the theme and file icons
        // are still tried.
        const QIcon icon = iconFromEntryValue(*found);
        if (!icon.isNull())
            return icon;
    }
    const QIcon themed = QIcon::fromTheme(QFileInfo(program).fileName());
    if (!themed.isNull())
        return themed;
    return QFileIconProvider().icon(QFileInfo(program));
}

void AppListPictures::readDesktopEntries()
{
    // The optional tells "not read yet" from "read, but nothing found", so an empty result is not
    // scanned for again.
    if (m_entryIcons)
        return;
    m_entryIcons.emplace();
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const DesktopEntry entry = readDesktopEntry(it.next());
            const QString program = commandProgram(entry.exec);
            // Folders come in order of priority, so a user's own entry beats a system one. An
            // entry without an icon does not take the place of a later one that has it.
            if (!program.isEmpty() && !isBlank(entry.icon) && !m_entryIcons->contains(program))
                m_entryIcons->insert(program, entry.icon);
        }
    }
}

} // namespace kivo
