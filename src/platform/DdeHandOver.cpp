/*
 * Hands a document to a browser through a conversation of set link, open link, request and close
 * link. The conversation made here by default starts the browser program as a process of its own
 * when the item to open is requested.
 */
#include "DdeHandOver.h"

#include "AsciiCase.h"
#include "BlankTest.h"
#include "FileNamePart.h"

#include <QProcess>

namespace kivo {

void ProgramStartConversation::setServiceApplication(const QString &program)
{
    m_program = program;
}

void ProgramStartConversation::setLink(const QString &, const QString &topic)
{
    // A new topic drops the open state, so openLink() must be called again before a request
    // counts.
    m_topic = topic;
    m_open = false;
}

bool ProgramStartConversation::openLink()
{
    m_open = !isBlank(m_program);
    return m_open;
}

void ProgramStartConversation::request(const QString &item)
{
    // Requests under any other topic do nothing, so the activate round in OpenUrlByDde() starts no
    // program.
    if (!m_open || m_topic != DdeOpenUrlTopic)
        return;
    // The program is started by its whole path, never through a shell, and
    // an empty document (an untitled one) starts the browser on its own.
    const QString file = openUrlItemFile(item);
    QProcess::startDetached(m_program, file.isEmpty() ? QStringList() : QStringList(file));
}

void ProgramStartConversation::closeLink()
{
    m_open = false;
}

std::unique_ptr<DdeConversation> makeDdeConversation()
{
    return std::make_unique<ProgramStartConversation>();
}

bool isDdeBrowser(const QString &program)
{
    // Capitals on both sides make netscape.exe and Netscape.EXE match alike.
    return asciiUpper(program.mid(fileNameStart(program))) == QLatin1String("NETSCAPE.EXE");
}

QString openUrlItem(const QString &fileName)
{
    return fileName + DdeOpenUrlTail;
}

QString openUrlItemFile(const QString &item)
{
    // Undoes openUrlItem(); an item without the tail is taken whole as the file name.
    return item.endsWith(DdeOpenUrlTail) ? item.chopped(DdeOpenUrlTail.size()) : item;
}

void OpenUrlByDde(const QString &program, const QString &item, const DdeConversationFactory &factory)
{
    const std::unique_ptr<DdeConversation> conversation = factory();
    conversation->setServiceApplication(program);

    conversation->setLink(DdeBrowserService, DdeActivateTopic);
    if (conversation->openLink()) {
        conversation->request(DdeActivateItem);
        conversation->closeLink();
    }

    // This round runs even when the activate link did not open.
    conversation->setLink(DdeBrowserService, DdeOpenUrlTopic);
    if (conversation->openLink()) {
        conversation->request(item);
        conversation->closeLink();
    }
}

} // namespace kivo
