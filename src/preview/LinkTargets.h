#pragma once

#include <QString>
#include <QUrl>

namespace kivo {

// A link target as a file name, seen from the document `documentFile`
// (empty while text is shown, whose names resolve against `textFolder`).
//
// Blanks at both ends are trimmed. Windows-style targets (a drive, "c:" or
// "c|", or a "\", or any target of a Windows-style document) follow the old rules: a
// target holding "/" is lower-cased, loses a leading "file:///" or
// "file://", and has "|" turned into ":" and "/" into "\"; a result without
// a drive gets the document's folder in front ("file:///c|/web/a.htm" is
// "c:\web\a.htm"). POSIX targets keep their case: "file://" followed by an
// absolute path is that path, an absolute path stays, and a relative name
// gets the document's folder (or `textFolder`) in front.
QString ExpandLinkTarget(const QString &target, const QString &documentFile,
                         const QString &textFolder);

// The target the viewer reports for a link the engine gives as `url`:
// "#name" for a place in the document shown (`documentUrl`), the file's path
// (with "#name" when given) for a local file, and the address as written for
// anything else.
QString linkTargetFromUrl(const QUrl &url, const QUrl &documentUrl);

// An expanded target cut into its file and the anchor after "#".
struct FileLink {
    QString file;
    QString anchor;
};
FileLink splitAnchor(const QString &expandedTarget);

// What following a link to `file` does, by its extension in any case.
enum class LinkKind {
    Page,      // .htm, .html: shown in the viewer
    Picture,   // .bmp, .gif, .jpg, .jpeg, .png: the picture shown alone
    Other,     // not followed
};
LinkKind linkKindOf(const QString &file);

} // namespace kivo
