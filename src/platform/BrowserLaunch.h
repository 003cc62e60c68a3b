#pragma once

#include "DdeHandOver.h"
#include "Prompts.h"
#include "RunProgram.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kivo {

// The hand-over of the saved document to an external web browser, and the
// choice of that browser.
class BrowserCommands : public QObject {
    Q_OBJECT
public:
    static inline const QString BrowserFilter = QStringLiteral("Program Files|*.EXE|All files|*.*|");
    static inline const QString BrowserDefaultExt = QStringLiteral("*.exe");

    // How a browser program is started; startProgram() by default.
    using Starter = std::function<StartOutcome(const QString &command, const QString &argument)>;

    // `confirmSave` is the file commands' unsaved-changes question (false:
    // go no further); `browserPath` and `openDialog` are the main window's
    // BrowserPath and its shared open dialog, which outlive this object.
    BrowserCommands(Prompts &prompts, std::function<bool()> confirmSave,
                    std::function<QString()> currentFile, QString &browserPath,
                    FileDialogState &openDialog, QObject *parent = nullptr);

    void setStarter(Starter starter) { m_starter = std::move(starter); }
    void setConversationFactory(DdeConversationFactory factory) { m_conversations = std::move(factory); }

    // Launch Web-Browser: hands CurrentFile to the browser.
    void BT_PreviewClick();
    // Set Web Browser: chooses BrowserPath in the open dialog.
    void MNU_SetBrowserClick();

private:
    void runBrowser(const QString &fileName);

    Prompts &m_prompts;
    std::function<bool()> m_confirmSave;
    std::function<QString()> m_currentFile;
    QString &m_browserPath;
    FileDialogState &m_openDialog;
    Starter m_starter;
    DdeConversationFactory m_conversations;
};

} // namespace kivo
