/*
 * Starts real processes and checks what reached them, and which message the user gets when nothing
 * starts. Around each row, init makes a fresh temporary folder, puts it first on PATH and empties
 * the scripted prompts, and cleanup undoes this. A started script writes its name and arguments to
 * the record file; the test waits for that file, reads it back and compares. The editor tests add
 * scripts under the editor's names or narrow PATH, and pass in a function that stands for the
 * desktop.
 */
#include "RunProgram.h"
#include "ScriptedPrompts.h"
#include "TextEditorLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::ScriptedPrompts;

namespace {

const QString recorderName = QStringLiteral("kivo-recorder");

// What a recorder script saw: its own name and its arguments.
struct Recorded {
    // Stays empty when there is no usable record, and holds an error text when the argument count
    // disagrees, so a comparison with the expected name fails in both cases.
    QString program;
    QStringList arguments;
};

} // namespace

// RunProgram and the text editor launcher, with real processes: small shell
// scripts in a temporary folder on PATH record how they were started.
class TestRunProgram : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row and cleanup after it. The fresh folder matters: a
    // record left by an earlier row would end the wait for the file at once.
    void init();
    void cleanup();

    void passesArgumentAsOneArgument_data();
    void passesArgumentAsOneArgument();
    void commandKeepsItsOwnParameters_data();
    void commandKeepsItsOwnParameters();
    void reportsFailureToStart_data();
    void reportsFailureToStart();
    void startFailureMessages_data();
    void startFailureMessages();

    void textEditorFromPath_data();
    void textEditorFromPath();
    void textEditorFallsBackToDesktop();
    void textEditorNotFound();

private:
    // The blank in the folder name is deliberate: it makes the quoted program path a real test of
    // quoting.
    QString binFolder() const { return m_dir->filePath("bin dir"); }
    QString recordFile() const { return m_dir->filePath("record.txt"); }
    void addScript(const QString &name);
    Recorded readRecord() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedPath;
    ScriptedPrompts prompts;
};

// The order matters: the script needs the folder to exist, and PATH must be saved before it is
// changed, or cleanup would restore the changed value.
void TestRunProgram::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("bin dir"));
    addScript(recorderName);
    m_savedPath = qgetenv("PATH");
    // The folder goes in front, so its scripts win over installed programs of the same name. The
    // old PATH stays behind it because the scripts themselves call basename and mv.
    qputenv("PATH", QFile::encodeName(binFolder()) + ':' + m_savedPath);
    prompts = ScriptedPrompts();
}

void TestRunProgram::cleanup()
{
    prompts.verifyNoUnexpectedMessages();
    qputenv("PATH", m_savedPath);
    // Destroying the QTemporaryDir deletes the folder with the scripts and the record.
    m_dir.reset();
}

// A script that writes its name, its argument count and each argument in
// brackets, one per line, and puts the record in place in one rename.
void TestRunProgram::addScript(const QString &name)
{
    const QString path = QDir(binFolder()).filePath(name);
    const QByteArray out = QFile::encodeName(recordFile());
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The tests wait only for the record file to exist, so it must never be visible half written.
    // The script therefore fills a ".part" file next to it and renames that at the end.
    script.write("#!/bin/sh\n"
                 "out='" + out + "'\n"
                 "{ basename \"$0\"; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; }"
                 " > \"$out.part\"\n"
                 "mv \"$out.part\" \"$out\"\n");
    script.close();
    // Without the execute bit the script could not be started as a program.
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

Recorded TestRunProgram::readRecord() const
{
    Recorded recorded;
    QFile file(recordFile());
    if (!file.open(QIODevice::ReadOnly))
        return recorded;
    // Skipping empty parts drops the piece after the last line break. An empty argument is not
    // lost by this, since it is recorded as "[]".
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return recorded;
    recorded.program = lines.takeFirst();
    const int count = lines.takeFirst().toInt();
    // Takes off the brackets: "[page.htm]" has 10 characters, so mid(1, 8) gives "page.htm".
    for (const QString &line : std::as_const(lines))
        recorded.arguments << line.mid(1, line.size() - 2);
    // The count comes from the shell's own "$#". An argument containing a line break would spread
    // over several lines and show up here as a mismatch.
    if (count != recorded.arguments.size())
        recorded.program = "argument count mismatch";
    return recorded;
}

void TestRunProgram::passesArgumentAsOneArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("expected");

    // The expected list is empty, not a list with one empty string: the program must see a count
    // of 0.
    QTest::newRow("empty argument passes nothing") << "" << QStringList();
    QTest::newRow("file name with blanks")
        << "/home/u/My Pages/index.htm" << QStringList("/home/u/My Pages/index.htm");
    QTest::newRow("blanks and quotes stay one argument")
        << "a \"b c\" 'd'" << QStringList("a \"b c\" 'd'");
    QTest::newRow("shell characters are not interpreted")
        << "$(touch pwned); echo $HOME | cat > x" << QStringList("$(touch pwned); echo $HOME | cat > x");
    QTest::newRow("argument that looks like an option") << "-rf" << QStringList("-rf");
    QTest::newRow("command line over 255 characters started whole")
        << QString(300, QLatin1Char('x')) << QStringList(QString(300, QLatin1Char('x')));
}

void TestRunProgram::passesArgumentAsOneArgument()
{
    QFETCH(QString, argument);
    QFETCH(QStringList, expected);
    RunProgram(prompts, recorderName, argument);
    // The script runs in its own process, so the record appears some time after RunProgram
    // returns; this polls until it is there or the time runs out.
    QTRY_VERIFY(QFile::exists(recordFile()));
    const Recorded recorded = readRecord();
    QCOMPARE(recorded.program, recorderName);
    QCOMPARE(recorded.arguments, expected);
    QVERIFY(prompts.messages.isEmpty());
    // Had a shell interpreted the "$(touch pwned)" row, touch would have left this file in the
    // folder it ran in.
    QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
}

void TestRunProgram::commandKeepsItsOwnParameters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("parameters before the argument")
        << recorderName + " -x \"two words\"" << QStringList({"-x", "two words", "page.htm"});
    // The path needs its quotes because the folder is called "bin dir"; unquoted, the command
    // would break at the blank.
    QTest::newRow("quoted program path with a blank")
        << "\"<bin>/" + recorderName + "\" -p" << QStringList({"-p", "page.htm"});
}

void TestRunProgram::commandKeepsItsOwnParameters()
{
    QFETCH(QString, command);
    QFETCH(QStringList, expected);
    command.replace("<bin>", binFolder());  // the folder is made after the data
    RunProgram(prompts, command, "page.htm");
    QTRY_VERIFY(QFile::exists(recordFile()));
    QCOMPARE(readRecord().arguments, expected);
    QVERIFY(prompts.messages.isEmpty());
}

void TestRunProgram::reportsFailureToStart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    // The message repeats the whole command with its "-a", not just the program name.
    QTest::newRow("program not on PATH")
        << "kivo-no-such-program -a" << int(StartOutcome::NotFound) << "kivo-no-such-program -a not found";
    QTest::newRow("path naming no file")
        << "/no/such/folder/prog" << int(StartOutcome::NotFound) << "/no/such/folder/prog not found";
    QTest::newRow("empty command") << "" << int(StartOutcome::NotFound) << " not found";
    // The file exists, so this is not NotFound; the start itself fails, and the message then
    // leaves out the name.
    QTest::newRow("file that is not executable")
        << "<dir>/plain.sh" << int(StartOutcome::Failed) << "Cannot execute, system error";
    QTest::newRow("folder named as the program")
        << "<dir>" << int(StartOutcome::Failed) << "Cannot execute, system error";
}

void TestRunProgram::reportsFailureToStart()
{
    QFETCH(QString, command);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    // Written without setting an execute permission, which is what the "not executable" row relies
    // on.
    QFile plain(m_dir->filePath("plain.sh"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\necho never\n");
    plain.close();
    command.replace("<dir>", m_dir->path());
    message.replace("<dir>", m_dir->path());

    // The same command is tried twice: startProgram gives the bare outcome, then RunProgram must
    // turn it into exactly one error box.
    QCOMPARE(int(startProgram(command, "file.htm")), outcome);
    RunProgram(prompts, command, "file.htm");
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text, message);
    QCOMPARE(prompts.messages.first().kind, MessageKind::Error);
    QCOMPARE(prompts.messages.first().buttons, Buttons::Ok);
}

void TestRunProgram::startFailureMessages_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("started: no box") << int(StartOutcome::Started) << QStringList();
    QTest::newRow("not found names the program as given")
        << int(StartOutcome::NotFound) << QStringList{"C:\\Web Tools\\view.exe not found"};
    QTest::newRow("any other failure")
        << int(StartOutcome::Failed) << QStringList{"Cannot execute, system error"};
}

void TestRunProgram::startFailureMessages()
{
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    // Hides the member of the same name, so the boxes provoked here never reach the one that
    // cleanup checks.
    ScriptedPrompts prompts;
    reportStartFailure(prompts, StartOutcome(outcome), "C:\\Web Tools\\view.exe");
    QStringList shown;
    for (const auto &message : prompts.messages) {
        QCOMPARE(message.kind, MessageKind::Error);
        shown << message.text;
    }
    QCOMPARE(shown, messages);
}

void TestRunProgram::textEditorFromPath_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QString>("expected");
    QTest::newRow("notepad in lower case") << QStringList("notepad") << "notepad";
    QTest::newRow("NOTEPAD in upper case") << QStringList("NOTEPAD") << "NOTEPAD";
    // The lower case script is created first, so the expected answer cannot come from creation
    // order. The row needs a file system that keeps the two names apart.
    QTest::newRow("both: upper case first") << QStringList({"notepad", "NOTEPAD"}) << "NOTEPAD";
}

void TestRunProgram::textEditorFromPath()
{
    QFETCH(QStringList, scripts);
    QFETCH(QString, expected);
    for (const QString &name : scripts)
        addScript(name);
    QCOMPARE(findTextEditor(), expected);

    bool desktopAsked = false;
    openInTextEditor(prompts, "TMPFILE.TXT", [&](const QUrl &) { return desktopAsked = true; });
    QTRY_VERIFY(QFile::exists(recordFile()));
    const Recorded recorded = readRecord();
    QCOMPARE(recorded.program, expected);
    QCOMPARE(recorded.arguments, QStringList("TMPFILE.TXT"));
    QVERIFY(!desktopAsked);
    QVERIFY(prompts.messages.isEmpty());
}

void TestRunProgram::textEditorFallsBackToDesktop()
{
    // PATH is now the script folder alone, which holds just the recorder, so an editor installed
    // on the machine cannot be found.
    qputenv("PATH", QFile::encodeName(binFolder()));  // no notepad anywhere
    QVERIFY(findTextEditor().isEmpty());

    QList<QUrl> asked;
    openInTextEditor(prompts, "TMPFILE.TXT", [&](const QUrl &url) {
        asked << url;
        return true;
    });
    // The relative name must reach the desktop as an absolute file URL, resolved against the
    // current folder.
    QCOMPARE(asked, QList<QUrl>({QUrl::fromLocalFile(QDir::current().absoluteFilePath("TMPFILE.TXT"))}));
    QVERIFY(prompts.messages.isEmpty());
}

void TestRunProgram::textEditorNotFound()
{
    qputenv("PATH", QFile::encodeName(binFolder()));
    // With no editor on PATH and a desktop that answers false, both ways are used up, and the
    // error names NOTEPAD in upper case.
    openInTextEditor(prompts, "/tmp/TMPFILE.TXT", [](const QUrl &) { return false; });
    QCOMPARE(prompts.messageTexts(), QStringList("NOTEPAD not found"));
    QCOMPARE(prompts.messages.first().kind, MessageKind::Error);
}

QTEST_GUILESS_MAIN(TestRunProgram)
#include "tst_runprogram.moc"
