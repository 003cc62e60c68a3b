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
    // go no further); `openDialog` is the main window's shared open dialog,
    // which outlives this object.
    BrowserCommands(Prompts &prompts, std::function<bool()> confirmSave,
                    std::function<QString()> currentFile, FileDialogState &openDialog,
                    QObject *parent = nullptr);

    // The browser program, from the settings or chosen by Set Web Browser.
    const QString &BrowserPath() const { return m_browserPath; }
    void setBrowserPath(const QString &path) { m_browserPath = path; }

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
    QString m_browserPath;
    FileDialogState &m_openDialog;
    Starter m_starter;
    DdeConversationFactory m_conversations;
};

} // namespace kivo
