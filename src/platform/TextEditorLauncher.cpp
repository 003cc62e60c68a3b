/*
 * Looks for the editor on PATH at each call and, when it finds none, turns the path into a file
 * URL for the opener.
 */
#include "TextEditorLauncher.h"

#include "Prompts.h"
#include "RunProgram.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>

namespace kivo {

namespace {

const QLatin1String editorName("NOTEPAD");

} // namespace

QString findTextEditor()
{
    for (const QString &name : {QString(editorName), QString(editorName).toLower()}) {
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return name;
    }
    return {};
}

void openInTextEditor(Prompts &prompts, const QString &filePath, const UrlOpener &openUrl)
{
    const QString editor = findTextEditor();
    if (!editor.isEmpty()) {
        RunProgram(prompts, editor, filePath);
        return;
    }
    // A file URL has no folder to resolve a relative path against, so the path is made absolute
    // from the current directory first.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath());
    const bool opened = openUrl ? openUrl(url) : QDesktopServices::openUrl(url);
    if (!opened)
        showError(prompts, programNotFoundMessage(editorName));
}

} // namespace kivo
