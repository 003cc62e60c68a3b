#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The settings of the image selector that shape the tag it writes.
struct ImageTagOptions {
    // The alignment items, in the order the selector lists them; the last,
    // "Default", writes no ALIGN attribute.
    static inline const QStringList AlignItems = {
        QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"),
        QStringLiteral("Bottom"), QStringLiteral("Middle"), QStringLiteral("Default")};
    static constexpr int DefaultAlign = 5;

    bool backgroundMode = false;
    int align = DefaultAlign;   // an index into AlignItems
    bool ismap = false;
    int width = 0;
    int height = 0;
    QString alt;
};

// The tag for the picture `source`: in picture mode
// <IMG ALIGN=LEFT SRC="logo.gif" ISMAP WIDTH=120 HEIGHT=60 ALT="Our logo">
// (ALIGN only when not "Default", ISMAP when ticked, WIDTH and HEIGHT each
// only when not 0, ALT when the text is more than one blank); in background
// mode <BODY BACKGROUND="source">.
QString BuildImageTag(const QString &source, const ImageTagOptions &options);

// Whether `name` is written the Windows way, with a drive colon or "\"
// ("C:\Pics\Logo.GIF"); a name beginning with "/" is a POSIX name.
bool isWindowsStyleName(const QString &name);

// The reference to the picked file `fullName` that the selector hands back
// (before any tag is made of it): the bare file name when `excludePath`;
// else in picture mode the path relative to `documentFile` (empty for an
// unsaved document), in background mode the full name. Windows-style names
// are then lower-cased; POSIX names keep their case, since the file system
// tells "Logo.GIF" from "logo.gif". An empty `fullName` gives "".
QString imageReference(const QString &fullName, const QString &documentFile, bool excludePath,
                       bool backgroundMode);

} // namespace kivo
