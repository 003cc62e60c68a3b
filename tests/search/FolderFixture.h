#pragma once

// A small site in a temporary folder for the folder search and replacement:
// pages in two levels of sub-folders, a file no pattern takes, a binary
// file, a Windows-1252 page, a page with CR line breaks, a page over 16 MB,
// and links that point out of the folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kivo::test {

struct FolderFixture {
    QTemporaryDir site;
    QTemporaryDir outside;

    QString path(const QString &relative) const { return site.filePath(relative); }

    bool write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

    QByteArray read(const QString &relative) const
    {
        QFile in(path(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    bool make()
    {
        if (!site.isValid() || !outside.isValid())
            return false;
        bool ok = write(QStringLiteral("index.htm"), "<link href=\"old.css\">\r\n<p>old</p>\r\n")
            && write(QStringLiteral("ABOUT.HTML"), "an old page\n")
            && write(QStringLiteral("notes.md"), "old\n")
            && write(QStringLiteral("sub/page.html"), "x old old\n")
            && write(QStringLiteral("sub/deep/list.txt"), "Old\n")
            && write(QStringLiteral("picture.htm"), QByteArray("old\0\x01\x02", 6))
            && write(QStringLiteral("latin.htm"), "caf\xe9 old\r\n")
            && write(QStringLiteral("cr.htm"), "a\rb old\rc")
            && write(QStringLiteral("style.css"), "p { color: red }\n");
        QFile big(path(QStringLiteral("big.txt")));
        ok = ok && big.open(QIODevice::WriteOnly) && big.write("old") == 3
            && big.resize(16LL * 1024 * 1024 + 1);
        big.close();
        QFile target(outside.filePath(QStringLiteral("theirs.htm")));
        ok = ok && target.open(QIODevice::WriteOnly) && target.write("old") == 3;
        target.close();
        ok = ok && QFile::link(target.fileName(), path(QStringLiteral("sub/theirs.htm")))
            && QFile::link(outside.path(), path(QStringLiteral("elsewhere")))
            && QFile::link(path(QStringLiteral("style.css")), path(QStringLiteral("sub/ours.css")));
        return ok;
    }
};

} // namespace kivo::test
