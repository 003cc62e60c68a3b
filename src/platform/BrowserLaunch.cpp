#include "BrowserLaunch.h"

#include "BlankTest.h"
#include "ProgramCommand.h"

namespace kivo {

BrowserCommands::BrowserCommands(Prompts &prompts, std::function<bool()> confirmSave,
                                 std::function<QString()> currentFile,
                                 FileDialogState &openDialog, QObject *parent)
    : QObject(parent),
      m_prompts(prompts),
      m_confirmSave(std::move(confirmSave)),
      m_currentFile(std::move(currentFile)),
      m_openDialog(openDialog),
      m_starter(startProgram),
      m_conversations(makeDdeConversation)
{
}

void BrowserCommands::BT_PreviewClick()
{
    const QString fileName = m_currentFile();
    if (isBlank(fileName)) {
        m_prompts.message(MessageKind::Confirmation, QStringLiteral("Please save your file first"),
                          Buttons::Ok);
        return;
    }
    if (isBlank(m_browserPath)) {
        showError(m_prompts, QStringLiteral("Please set your Web Browser via Option first"));
        return;
    }
    if (!m_confirmSave())
        return;
    if (isDdeBrowser(m_browserPath))
        OpenUrlByDde(m_browserPath, openUrlItem(fileName), m_conversations);
    else
        runBrowser(fileName);
}

// RunProgram's start and messages, with the browser path kept whole: the
// messages name the path as the user chose it.
void BrowserCommands::runBrowser(const QString &fileName)
{
    reportStartFailure(m_prompts, m_starter(quotedProgram(m_browserPath), fileName), m_browserPath);
}

void BrowserCommands::MNU_SetBrowserClick()
{
    m_openDialog.defaultExt = BrowserDefaultExt;
    m_openDialog.filter = BrowserFilter;
    m_openDialog.fileName = m_browserPath;
    // Kept whole: a path cut short would name another program, or none.
    if (const std::optional<QString> chosen = m_prompts.openFile(m_openDialog))
        m_browserPath = *chosen;
}

} // namespace kivo
