#pragma once

#include <QByteArray>
#include <QUrl>

namespace kivo::engine {

// Our own URL scheme. "kivo-viewer://local/<path>" names a local file (or a
// document held in memory for that folder), so that relative names inside a
// document served this way resolve like those of a file: document;
// "kivo-viewer://form/", "kivo-viewer://link/" and "kivo-viewer://line/" carry reports from our
// scripts to the page and never reach the network stack.
inline const QByteArray viewerScheme = QByteArrayLiteral("kivo-viewer");
inline const QString localHost = QStringLiteral("local");
inline const QString formHost = QStringLiteral("form");
inline const QString linkHost = QStringLiteral("link");
inline const QString lineHost = QStringLiteral("line");

// Registers the scheme; must run before the first WebEngine profile exists.
void registerViewerScheme();

bool isViewerUrl(const QUrl &url, const QString &host);
// The kivo-viewer://local URL of a local folder or file path.
QUrl viewerUrlForPath(const QString &path);
// A kivo-viewer://local URL as the file: URL it stands for (query dropped,
// fragment kept); any other URL unchanged.
QUrl toFileUrl(const QUrl &url);

} // namespace kivo::engine
