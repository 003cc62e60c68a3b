/*
 * Checks how the browser is launched on the current document and how the browser program is
 * chosen. A click looks for a document name and a browser, asks to confirm the save, then either
 * starts the program or, if its file name is netscape.exe, hands the document over in a DDE
 * conversation. The tests follow the first road with shell scripts that write down their arguments
 * or a starter that notes the command, and the second with a conversation that logs its calls.
 * Answers and logs are members of the test object, set anew before each test and wired in by
 * makeCommands.
 */
#include "BrowserLaunch.h"
#include "DdeHandOver.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::ScriptedPrompts;

namespace {

// What the recording conversations did, shared by every one a factory made.
struct ConversationLog {
    // One list for all conversations keeps their calls in order, including the moment each one is
    // destroyed.
    QStringList calls;
    QStringList openTopics;  // the topics whose link opens
    // Counts the calls of the factory, so 0 shows that the DDE road was not taken at all.
    int made = 0;
};

// A conversation that writes each operation into the log.
class RecordingConversation : public DdeConversation {
public:
    // Keeps a reference, so the log has to outlive the conversation.
    explicit RecordingConversation(ConversationLog &log) : m_log(log) {}
    // Logged by the destructor, so a test can see that the conversation is destroyed, and that
    // this comes after its last call.
    ~RecordingConversation() override { m_log.calls << "freed"; }

    void setServiceApplication(const QString &program) override
    {
        m_log.calls << "service application " + program;
    }
    void setLink(const QString &service, const QString &topic) override
    {
        m_topic = topic;
        m_log.calls << "link " + service + " " + topic;
    }
    // Looks up the topic of the latest setLink, so a test decides through openTopics which link of
    // a hand-over fails.
    bool openLink() override
    {
        const bool opens = m_log.openTopics.contains(m_topic);
        m_log.calls << (opens ? "open" : "open fails");
        return opens;
    }
    void request(const QString &item) override { m_log.calls << "request " + item; }
    void closeLink() override { m_log.calls << "close"; }

private:
    ConversationLog &m_log;
    QString m_topic;
};

// The factory holds the log by reference, so the log must live as long as the factory and the
// conversations it makes.
DdeConversationFactory recordingFactory(ConversationLog &log)
{
    return [&log]() -> std::unique_ptr<DdeConversation> {
        ++log.made;
        return std::make_unique<RecordingConversation>(log);
    };
}

// The calls of one whole hand-over in which every link opens.
QStringList fullHandOver(const QString &program, const QString &item)
{
    // One conversation serves both links: the program is named once, each request stands between
    // an open and a close of its own, and "freed" comes once at the end.
    return {"service application " + program,
            "link Netscape WWW_Activate", "open", "request 0xFFFFFFFF", "close",
            "link Netscape WWW_OpenURL", "open", "request " + item, "close",
            "freed"};
}

// One line of a recorder script's record: the argument count, then each
// argument in brackets.
QString invocation(const QStringList &arguments)
{
    // One argument "a b" gives "1 [a b]"; split at the blank it would give "2 [a] [b]". The count
    // and the brackets show how the arguments arrived.
    QString line = QString::number(arguments.size());
    for (const QString &a : arguments)
        line += " [" + a + "]";
    return line;
}

const QStringList bothTopics = {"WWW_Activate", "WWW_OpenURL"};

} // namespace

// The browser hand-over: Launch Web-Browser with real recorder scripts as
// browsers and a recording DDE conversation, and Set Web Browser.
class TestBrowserLaunch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void untitledDocumentAsksToSaveFirst_data();
    void untitledDocumentAsksToSaveFirst();
    void missingBrowserIsReported_data();
    void missingBrowserIsReported();
    void cancelledSaveStartsNothing_data();
    void cancelledSaveStartsNothing();

    void browserGetsTheFileAsOneArgument_data();
    void browserGetsTheFileAsOneArgument();
    void browserThatCannotStartIsReported_data();
    void browserThatCannotStartIsReported();

    void programFileNameChoosesTheDdeRoad_data();
    void programFileNameChoosesTheDdeRoad();
    void ddeHandOverOfTheSavedDocument();
    void linkThatDoesNotOpenSkipsItsRequest_data();
    void linkThatDoesNotOpenSkipsItsRequest();
    void conversationStartsBrowserWithTheDocument_data();
    void conversationStartsBrowserWithTheDocument();
    void conversationWithoutProgramDoesNotOpen();

    void setWebBrowser_data();
    void setWebBrowser();

private:
    // Writes a recorder script `name` into `folder` (made inside the
    // temporary folder) and returns its path. Each start appends one line
    // to <script>.record.
    QString addBrowser(const QString &folder, const QString &name);
    QStringList record(const QString &script) const;
    std::unique_ptr<BrowserCommands> makeCommands();
    // Starts are written into m_events instead of being made.
    void recordStarts(BrowserCommands &commands);

    std::unique_ptr<QTemporaryDir> m_dir;
    // PATH as it was before the test, since a change to it holds for the whole process.
    QByteArray m_savedPath;

    ScriptedPrompts m_prompts;
    QString m_currentFile;
    QString m_browserPath;
    FileDialogState m_openDialog;
    bool m_saveConfirmed = true;
    // Confirmations and recorded starts go into the same list, so it also shows that the question
    // came before the start.
    QStringList m_events;
    ConversationLog m_dde;
};

void TestBrowserLaunch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedPath = qgetenv("PATH");
    m_prompts = ScriptedPrompts();
    m_currentFile = "/home/u/web/a.htm";
    m_browserPath.clear();
    m_openDialog = FileDialogState();
    m_saveConfirmed = true;
    m_events.clear();
    m_dde = ConversationLog();
    // Each link opens unless a test puts in another list.
    m_dde.openTopics = bothTopics;
}

// Qt Test calls this after a failed test too, so a changed PATH does not reach the next one.
void TestBrowserLaunch::cleanup()
{
    m_prompts.verifyNoUnexpectedMessages();
    qputenv("PATH", m_savedPath);
    m_dir.reset();
}

// An empty result means that the script could not be made; the tests check for it before they go
// on.
QString TestBrowserLaunch::addBrowser(const QString &folder, const QString &name)
{
    const QDir root(m_dir->path());
    if (!root.mkpath(folder))
        return {};
    const QString path = QDir(root.filePath(folder)).filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // $# is the number of arguments and $0 the script's own path, so the record lies beside the
    // script. The braces let one redirection take the whole line, and echo ends it.
    script.write("#!/bin/sh\n"
                 "{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; }"
                 " >> \"$0.record\"\n");
    // Closed before any start, because Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QStringList TestBrowserLaunch::record(const QString &script) const
{
    QFile file(script + ".record");
    // A record that does not exist yet reads as no starts, so a test can poll while the script is
    // still coming up.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The browser path is handed over once, here, so a test sets m_browserPath first; the lambdas read
// the current file and the answer about saving each time they are called. Unless recordStarts
// follows, the commands start real programs.
std::unique_ptr<BrowserCommands> TestBrowserLaunch::makeCommands()
{
    auto commands = std::make_unique<BrowserCommands>(
        m_prompts,
        [this] {
            m_events << "confirm save";
            return m_saveConfirmed;
        },
        [this] { return m_currentFile; }, m_openDialog);
    commands->setBrowserPath(m_browserPath);
    commands->setConversationFactory(recordingFactory(m_dde));
    return commands;
}

void TestBrowserLaunch::recordStarts(BrowserCommands &commands)
{
    // Recorded as the program runner will read the command: split.
    commands.setStarter([this](const QString &command, const QString &argument) {
        // splitCommand breaks at blanks outside double quotes, so a path that was not quoted would
        // show up in parts, such as "/opt/My / Browser/browser".
        m_events << "start " + QProcess::splitCommand(command).join(" / ") + " with " + argument;
        return StartOutcome::Started;
    });
}

void TestBrowserLaunch::untitledDocumentAsksToSaveFirst_data()
{
    QTest::addColumn<QString>("currentFile");
    QTest::newRow("no file name") << "";
    QTest::newRow("a single blank") << " ";
    // This text is not empty, yet it counts as untitled like the other two rows, because it begins
    // with white space.
    QTest::newRow("a name after a tab") << "\tpage.htm";
}

void TestBrowserLaunch::untitledDocumentAsksToSaveFirst()
{
    QFETCH(QString, currentFile);
    m_currentFile = currentFile;
    m_browserPath = "/usr/bin/browser";
    auto commands = makeCommands();
    recordStarts(*commands);

    commands->BT_PreviewClick();

    // QCOMPARE leaves the test on a mismatch, so the calls of first() below are reached only with
    // a message in the list.
    QCOMPARE(m_prompts.messageTexts(), QStringList("Please save your file first"));
    QCOMPARE(m_prompts.messages().first().kind, MessageKind::Confirmation);
    QCOMPARE(m_prompts.messages().first().buttons, Buttons::Ok);
    // Not even "confirm save" is there: the document name is checked before that question.
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_dde.made, 0);
}

void TestBrowserLaunch::missingBrowserIsReported_data()
{
    QTest::addColumn<QString>("browserPath");
    QTest::newRow("no browser") << "";
    QTest::newRow("a single blank") << " ";
}

// The document name set by init is a good one, so the browser is all that is missing. The empty
// event list shows that this, too, is found before the question about saving.
void TestBrowserLaunch::missingBrowserIsReported()
{
    QFETCH(QString, browserPath);
    m_browserPath = browserPath;
    auto commands = makeCommands();
    recordStarts(*commands);

    commands->BT_PreviewClick();

    QCOMPARE(m_prompts.messageTexts(), QStringList("Please set your Web Browser via Option first"));
    QCOMPARE(m_prompts.messages().first().kind, MessageKind::Error);
    QCOMPARE(m_prompts.messages().first().buttons, Buttons::Ok);
    QCOMPARE(m_events, QStringList());
    QCOMPARE(m_dde.made, 0);
}

void TestBrowserLaunch::cancelledSaveStartsNothing_data()
{
    QTest::addColumn<QString>("browserPath");
    QTest::newRow("browser started as a program") << "/usr/bin/browser";
    QTest::newRow("browser reached by DDE") << "c:\\netscape\\netscape.exe";
}

void TestBrowserLaunch::cancelledSaveStartsNothing()
{
    QFETCH(QString, browserPath);
    m_browserPath = browserPath;
    m_saveConfirmed = false;
    auto commands = makeCommands();
    recordStarts(*commands);

    commands->BT_PreviewClick();

    // Both roads ask before they do anything else, and a refusal ends the click without a start, a
    // conversation or a message.
    QCOMPARE(m_events, QStringList("confirm save"));
    QCOMPARE(m_dde.made, 0);
    QVERIFY(m_prompts.messages().isEmpty());
}

void TestBrowserLaunch::browserGetsTheFileAsOneArgument_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("byNameOnPath");
    QTest::addColumn<QString>("document");

    QTest::newRow("plain program path") << "bin" << "browser" << false << "/home/u/web/a.htm";
    QTest::newRow("blank in a folder name") << "opt/My Browser" << "browser" << false << "/home/u/web/a.htm";
    QTest::newRow("blank in the program name") << "bin" << "my browser" << false << "/home/u/web/a.htm";
    // Blanks and double quotes have a meaning in a command line, so these paths show that the
    // program's name still arrives whole.
    QTest::newRow("double quotes in a folder name")
        << "opt/the \"best\" one" << "browser" << false << "/home/u/web/a.htm";
    QTest::newRow("document name with blanks and quotes")
        << "bin" << "browser" << false << "/home/u/My Pages/\"new\" 'a'.htm";
    QTest::newRow("program named without a folder, found on PATH")
        << "path dir" << "kivo-browser" << true << "/home/u/web/a.htm";
}

void TestBrowserLaunch::browserGetsTheFileAsOneArgument()
{
    QFETCH(QString, folder);
    QFETCH(QString, program);
    QFETCH(bool, byNameOnPath);
    QFETCH(QString, document);
    const QString script = addBrowser(folder, program);
    QVERIFY(!script.isEmpty());
    // The script's folder goes in front, so it is searched first; cleanup puts the old value back.
    if (byNameOnPath)
        qputenv("PATH", QFile::encodeName(QFileInfo(script).path()) + ':' + m_savedPath);
    // With byNameOnPath the commands get the bare name, such as "kivo-browser", and have to find
    // the folder, which has a blank in its name, through PATH.
    m_browserPath = byNameOnPath ? program : script;
    m_currentFile = document;
    auto commands = makeCommands();

    commands->BT_PreviewClick();

    // The script runs as a process of its own and may write its record after the click has
    // returned, so the comparison is repeated until it holds or time runs out.
    QTRY_COMPARE(record(script), QStringList(invocation({document})));
    QCOMPARE(m_events, QStringList("confirm save"));
    QCOMPARE(m_dde.made, 0);
    QVERIFY(m_prompts.messages().isEmpty());
}

void TestBrowserLaunch::browserThatCannotStartIsReported_data()
{
    QTest::addColumn<QString>("browserPath");
    QTest::addColumn<QString>("message");

    // The message must name the whole path; a command cut at the blank would give "<dir>/No"
    // instead.
    QTest::newRow("path naming no file, with a blank")
        << "<dir>/No Such/browser" << "<dir>/No Such/browser not found";
    QTest::newRow("program not on PATH") << "kivo-no-such-browser" << "kivo-no-such-browser not found";
    QTest::newRow("file that is not executable") << "<dir>/plain" << "Cannot execute, system error";
}

void TestBrowserLaunch::browserThatCannotStartIsReported()
{
    QFETCH(QString, browserPath);
    QFETCH(QString, message);
    // A file made this way gets no execute permission, and none is added. It exists but cannot be
    // run, which gives another message than a missing file.
    QFile plain(m_dir->filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\n");
    plain.close();
    m_browserPath = browserPath.replace("<dir>", m_dir->path());
    auto commands = makeCommands();

    commands->BT_PreviewClick();

    QCOMPARE(m_prompts.messageTexts(), QStringList(message.replace("<dir>", m_dir->path())));
    QCOMPARE(m_prompts.messages().first().kind, MessageKind::Error);
    QCOMPARE(m_prompts.messages().first().buttons, Buttons::Ok);
}

void TestBrowserLaunch::programFileNameChoosesTheDdeRoad_data()
{
    QTest::addColumn<QString>("browserPath");
    QTest::addColumn<bool>("byDde");

    // The whole last part of the path has to be netscape.exe, in upper or lower case, and that
    // part begins after a backslash, a slash or a drive colon. So "mynetscape.exe" and
    // "NETSCAPE.EXE.bak" do not count, and in the last row the last part is "browser.exe".
    QTest::newRow("upper case after a backslash") << "C:\\NETSCAPE\\NETSCAPE.EXE" << true;
    QTest::newRow("lower case") << "c:\\netscape\\netscape.exe" << true;
    QTest::newRow("mixed case after a drive colon") << "c:NetScape.Exe" << true;
    QTest::newRow("after a slash") << "/opt/netscape/netscape.exe" << true;
    QTest::newRow("bare file name") << "netscape.exe" << true;
    QTest::newRow("a further extension") << "C:\\NETSCAPE\\NETSCAPE.EXE.bak" << false;
    QTest::newRow("a longer name ending in it") << "c:\\web\\mynetscape.exe" << false;
    QTest::newRow("no extension") << "/usr/bin/netscape" << false;
    QTest::newRow("only the folder is so named") << "c:\\netscape.exe\\browser.exe" << false;
}

void TestBrowserLaunch::programFileNameChoosesTheDdeRoad()
{
    QFETCH(QString, browserPath);
    QFETCH(bool, byDde);
    // The rule is checked on its own first and then through a click, to show that the click
    // follows it.
    QCOMPARE(isDdeBrowser(browserPath), byDde);

    m_browserPath = browserPath;
    auto commands = makeCommands();
    recordStarts(*commands);
    commands->BT_PreviewClick();

    if (byDde) {
        // There is no start event here: on this road the program is not run through the starter.
        QCOMPARE(m_events, QStringList("confirm save"));
        QCOMPARE(m_dde.calls, fullHandOver(browserPath, m_currentFile + ",,-1,1,,,"));
    } else {
        QCOMPARE(m_events, QStringList({"confirm save", "start " + browserPath + " with " + m_currentFile}));
        QCOMPARE(m_dde.made, 0);
    }
    QVERIFY(m_prompts.messages().isEmpty());
}

void TestBrowserLaunch::ddeHandOverOfTheSavedDocument()
{
    // The item is the document's name with a fixed tail, ",,-1,1,,,", and the name goes in as it
    // is, backslashes included.
    QCOMPARE(openUrlItem("c:\\web\\a.htm"), QString("c:\\web\\a.htm,,-1,1,,,"));

    m_currentFile = "c:\\web\\a.htm";
    m_browserPath = "C:\\Program Files\\Netscape\\netscape.exe";
    auto commands = makeCommands();
    commands->BT_PreviewClick();

    QCOMPARE(m_dde.made, 1);
    QCOMPARE(m_dde.calls, fullHandOver(m_browserPath, "c:\\web\\a.htm,,-1,1,,,"));
}

void TestBrowserLaunch::linkThatDoesNotOpenSkipsItsRequest_data()
{
    QTest::addColumn<QStringList>("openTopics");
    QTest::addColumn<QStringList>("calls");

    const QString activate = "link Netscape WWW_Activate";
    const QString openUrl = "link Netscape WWW_OpenURL";
    const QString service = "service application c:\\nn\\netscape.exe";
    const QString request = "request c:\\web\\a.htm,,-1,1,,,";
    // A link that fails to open has neither a request nor a close in the log, and the hand-over
    // still goes on to the next link.
    QTest::newRow("activation link does not open")
        << QStringList("WWW_OpenURL")
        << QStringList({service, activate, "open fails", openUrl, "open", request, "close", "freed"});
    QTest::newRow("open-URL link does not open")
        << QStringList("WWW_Activate")
        << QStringList({service, activate, "open", "request 0xFFFFFFFF", "close", openUrl, "open fails", "freed"});
    // Even when nothing opens, the conversation is freed at the end.
    QTest::newRow("no link opens")
        << QStringList() << QStringList({service, activate, "open fails", openUrl, "open fails", "freed"});
}

void TestBrowserLaunch::linkThatDoesNotOpenSkipsItsRequest()
{
    QFETCH(QStringList, openTopics);
    QFETCH(QStringList, calls);
    m_dde.openTopics = openTopics;

    OpenUrlByDde("c:\\nn\\netscape.exe", "c:\\web\\a.htm,,-1,1,,,", recordingFactory(m_dde));

    QCOMPARE(m_dde.made, 1);
    QCOMPARE(m_dde.calls, calls);
}

void TestBrowserLaunch::conversationStartsBrowserWithTheDocument_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("document with a drive and backslashes")
        << "c:\\web\\a.htm,,-1,1,,," << QStringList("c:\\web\\a.htm");
    // Cut at its first comma, this item would give "/home/u/My Pages/a". The expected argument
    // shows that just the tail is taken off.
    QTest::newRow("document with blanks and a comma")
        << "/home/u/My Pages/a, b.htm,,-1,1,,," << QStringList("/home/u/My Pages/a, b.htm");
    // Nothing stands before the tail, so the record has to be "0", a start without arguments; an
    // empty argument would be recorded as "1 []".
    QTest::newRow("untitled document starts the browser alone") << ",,-1,1,,," << QStringList();
}

// The conversation the program uses, with a real program as the browser.
void TestBrowserLaunch::conversationStartsBrowserWithTheDocument()
{
    QFETCH(QString, item);
    QFETCH(QStringList, arguments);
    const QString script = addBrowser("Program Files/Netscape", "netscape.exe");
    QVERIFY(!script.isEmpty());

    // No factory is passed, so the default conversation is used and the script is really started.
    // Its folder has a blank in its name, which must not split the path.
    OpenUrlByDde(script, item);

    // One start, for the open-URL request; activation starts nothing.
    QTRY_COMPARE(record(script), QStringList(invocation(arguments)));
}

void TestBrowserLaunch::conversationWithoutProgramDoesNotOpen()
{
    // The link is set before the first try, so the missing program is what keeps it from opening;
    // naming the program afterwards is enough, without setting the link again.
    ProgramStartConversation conversation;
    conversation.setLink(DdeBrowserService, DdeOpenUrlTopic);
    QVERIFY(!conversation.openLink());
    conversation.setServiceApplication("/usr/bin/browser");
    QVERIFY(conversation.openLink());
}

void TestBrowserLaunch::setWebBrowser_data()
{
    QTest::addColumn<QString>("before");
    // An optional without a value stands for Cancel, which keeps it apart from a chosen name.
    QTest::addColumn<std::optional<QString>>("chosen");
    QTest::addColumn<QString>("after");

    // 5 + 250 + 8 characters make 263, well past the 200 that the row is about.
    const QString longPath = "/opt/" + QString(250, 'b') + "/browser";
    QTest::newRow("OK sets the browser") << "" << std::optional<QString>("/usr/bin/firefox") << "/usr/bin/firefox";
    QTest::newRow("OK replaces the browser")
        << "/usr/bin/firefox" << std::optional<QString>("/opt/My Browser/browser") << "/opt/My Browser/browser";
    QTest::newRow("a path over 200 characters is kept whole")
        << "" << std::optional<QString>(longPath) << longPath;
    QTest::newRow("Cancel changes nothing") << "/usr/bin/firefox" << std::optional<QString>() << "/usr/bin/firefox";
}

void TestBrowserLaunch::setWebBrowser()
{
    QFETCH(QString, before);
    QFETCH(std::optional<QString>, chosen);
    QFETCH(QString, after);
    m_browserPath = before;
    // What the last file command left in the shared dialog.
    m_openDialog.filter = "HTML files|*.HTM;*.HTML|All files|*.*";
    // These values differ from the ones expected below, so a field that the command did not set
    // anew would be noticed.
    m_openDialog.fileName = "/home/u/web/a.htm";
    m_openDialog.defaultExt = "*.TXT";
    // Queued before the click, because the dialog takes its answer while the click is still
    // running.
    m_prompts.openAnswers.enqueue(chosen);
    auto commands = makeCommands();

    commands->MNU_SetBrowserClick();

    // Also guards the first() below, which needs a dialog in the list.
    QCOMPARE(m_prompts.openDialogs.size(), 1);
    const FileDialogState &shown = m_prompts.openDialogs.first();
    QCOMPARE(shown.defaultExt, QString("*.exe"));
    QCOMPARE(shown.filter, QString("Program Files|*.EXE|All files|*.*|"));
    // The dialog starts from the browser in use and not from the document name left in the shared
    // state.
    QCOMPARE(shown.fileName, before);
    QCOMPARE(commands->BrowserPath(), after);
    QVERIFY(m_prompts.messages().isEmpty());
}

// As the class with Q_OBJECT is defined in this source file, the moc output is included at its
// end.
QTEST_GUILESS_MAIN(TestBrowserLaunch)
#include "tst_browserlaunch.moc"
