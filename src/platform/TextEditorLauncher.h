#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace kivo {

class Prompts;

// Opens a file with a program that asks the desktop to show a URL
// (QDesktopServices::openUrl in the program); true when it could.
using UrlOpener = std::function<bool(const QUrl &)>;

// The name of the text editor program on PATH: "NOTEPAD", else "notepad";
// empty when PATH holds neither.
QString findTextEditor();

// Opens `filePath` in the system's text editor: the NOTEPAD program on PATH
// when there is one (through RunProgram), else the desktop's default
// application for the file. When that cannot start either, shows
// "NOTEPAD not found". `openUrl` defaults to QDesktopServices::openUrl.
void openInTextEditor(Prompts &prompts, const QString &filePath, const UrlOpener &openUrl = {});

} // namespace kivo
