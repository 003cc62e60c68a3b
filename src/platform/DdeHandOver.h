#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace kivo {

// The DDE names of the browser hand-over.
inline const QString DdeBrowserService = QStringLiteral("Netscape");
inline const QString DdeActivateTopic = QStringLiteral("WWW_Activate");
inline const QString DdeOpenUrlTopic = QStringLiteral("WWW_OpenURL");
inline const QString DdeActivateItem = QStringLiteral("0xFFFFFFFF");
// What follows the document's name in an open-URL request item.
inline const QString DdeOpenUrlTail = QStringLiteral(",,-1,1,,,");

// The client side of one DDE conversation in manual connect mode: the
// operations the browser hand-over relies on.
class DdeConversation {
public:
    static constexpr int RequestTimeoutMs = 10000;

    virtual ~DdeConversation() = default;

    // The program started when no server answers openLink().
    virtual void setServiceApplication(const QString &program) = 0;
    // Names the service and topic of the next openLink(), without connecting.
    virtual void setLink(const QString &service, const QString &topic) = 0;
    // Connects to the service and topic, starting the service application
    // when no server answers; returns whether a conversation is open.
    virtual bool openLink() = 0;
    // A request transaction for `item` in text format, waiting at most
    // RequestTimeoutMs. Nothing of the hand-over needs the answer.
    virtual void request(const QString &item) = 0;
    virtual void closeLink() = 0;
};

using DdeConversationFactory = std::function<std::unique_ptr<DdeConversation>()>;

// The conversation of a platform without DDE. No server ever answers, so
// the conversation is open whenever there is a service application to
// start, and an open-URL request starts that program with the document
// (the item's file part) as its one argument, which makes a running
// browser open it. Activation needs no start of its own: opening the
// document brings the browser forward. A program that does not start is
// not reported, as a browser that does not answer is not.
class ProgramStartConversation : public DdeConversation {
public:
    void setServiceApplication(const QString &program) override;
    void setLink(const QString &service, const QString &topic) override;
    bool openLink() override;
    void request(const QString &item) override;
    void closeLink() override;

private:
    QString m_program;
    QString m_topic;
    bool m_open = false;
};

// The conversation the program uses.
std::unique_ptr<DdeConversation> makeDdeConversation();

// Whether the file-name part of `program` (after the last "\", ":" or "/"),
// upper-cased, is "NETSCAPE.EXE": that browser is reached by DDE.
bool isDdeBrowser(const QString &program);

// The open-URL request item for `fileName`: the name exactly as given,
// followed by DdeOpenUrlTail.
QString openUrlItem(const QString &fileName);
// The document an open-URL request item names: the item without its tail.
QString openUrlItemFile(const QString &item);

// Hands a document to the browser `program` by DDE: activates it, then asks
// it to open `item`, each on a link of its own; a link that does not open
// skips its request. Reports nothing.
void OpenUrlByDde(const QString &program, const QString &item,
                  const DdeConversationFactory &factory = makeDdeConversation);

} // namespace kivo
