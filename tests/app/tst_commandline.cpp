// The command line as a pure function: which files, which line, or which
// message and exit status.
#include "CommandLine.h"

#include <QTest>

using namespace kivo;

using Action = CommandLine::Action;
// QTest keeps the table's values in QVariant, so Action has to be known to Qt's meta-type system
// before addColumn<Action>() and QFETCH can use it. The macro belongs outside classes and
// namespaces, which is why the full type name stands here.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before parse() and then calls parse() once for each row. A row streams its
    // values in the order of the columns, and parse() fetches them by the column names, so a
    // renamed or moved column has to change in both places.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("line");
        // parse() compares this column only in rows whose action is not Run; the 0 in the Run rows
        // just fills the place.
        QTest::addColumn<int>("exitCode");
        using L = QStringList;
        QTest::newRow("nothing starts an empty editor") << L{} << Action::Run << L{} << 0 << 0;
        QTest::newRow("one file") << L{"a.htm"} << Action::Run << L{"a.htm"} << 0 << 0;
        QTest::newRow("two files keep their order")
            << L{"b.htm", "a.htm"} << Action::Run << L{"b.htm", "a.htm"} << 0 << 0;
        QTest::newRow("+N before the file") << L{"+12", "a.htm"} << Action::Run << L{"a.htm"} << 12 << 0;
        QTest::newRow("+N after the file") << L{"a.htm", "+3"} << Action::Run << L{"a.htm"} << 3 << 0;
        QTest::newRow("--line N") << L{"--line", "7", "a.htm"} << Action::Run << L{"a.htm"} << 7 << 0;
        QTest::newRow("--line=N") << L{"--line=7", "a.htm"} << Action::Run << L{"a.htm"} << 7 << 0;
        QTest::newRow("-l N") << L{"-l", "4", "a.htm"} << Action::Run << L{"a.htm"} << 4 << 0;
        // The separator ends option parsing for good: "-x.htm" is no unknown option and "+2" no
        // line number, so both come back as files and the line stays 0.
        QTest::newRow("after -- a file may look like an option")
            << L{"--", "-x.htm", "+2"} << Action::Run << L{"-x.htm", "+2"} << 0 << 0;
        // What follows the plus decides: "+12" sets the line, while "+notes.htm" is kept as a file
        // name with its plus.
        QTest::newRow("a plus word that is no number is a file")
            << L{"+notes.htm"} << Action::Run << L{"+notes.htm"} << 0 << 0;
        QTest::newRow("file names with blanks stay whole")
            << L{"my page.htm"} << Action::Run << L{"my page.htm"} << 0 << 0;
        QTest::newRow("--help") << L{"--help"} << Action::ShowHelp << L{} << 0 << 0;
        QTest::newRow("-h with files") << L{"a.htm", "-h"} << Action::ShowHelp << L{} << 0 << 0;
        QTest::newRow("--version") << L{"--version"} << Action::ShowVersion << L{} << 0 << 0;
        QTest::newRow("-v") << L{"-v"} << Action::ShowVersion << L{} << 0 << 0;
        QTest::newRow("unknown long option") << L{"--bogus", "a.htm"} << Action::Fail << L{} << 0 << 2;
        QTest::newRow("unknown short option") << L{"-q"} << Action::Fail << L{} << 0 << 2;
        // A command line with an error in it fails as a whole, so the valid --help after --bogus
        // does not turn status 2 into a help text.
        QTest::newRow("unknown option wins over help") << L{"--bogus", "--help"} << Action::Fail << L{} << 0 << 2;
        QTest::newRow("--line without its number") << L{"--line"} << Action::Fail << L{} << 0 << 2;
        QTest::newRow("--line with a word") << L{"--line", "x", "a.htm"} << Action::Fail << L{} << 0 << 2;
        QTest::newRow("--line 0") << L{"--line", "0", "a.htm"} << Action::Fail << L{} << 0 << 2;
        QTest::newRow("+0") << L{"+0", "a.htm"} << Action::Fail << L{} << 0 << 2;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QStringList, files);
        QFETCH(int, line);
        QFETCH(int, exitCode);
        // The parser expects the program name as the first element, as in argv. The rows leave it
        // out, so it is put in front here; without it the first real argument would stand in its
        // place.
        const CommandLine result = parseCommandLine(QStringList{QStringLiteral("kivopro")} + arguments);
        QCOMPARE(result.action, action);
        QCOMPARE(result.files, files);
        QCOMPARE(result.line, line);
        // Only the outcomes that end the program have a message to print and a status to end with,
        // so a Run row is finished after its files and line.
        if (action != Action::Run) {
            QCOMPARE(result.exitCode(), exitCode);
            QVERIFY(!result.message.isEmpty());
        }
    }

    void unknownOptionIsNamedInTheMessage()
    {
        // The message quotes the option without its dashes, so the expected text has 'bogus' and
        // not '--bogus', and it points the user to the help.
        const CommandLine result = parseCommandLine({QStringLiteral("kivopro"), QStringLiteral("--bogus")});
        QVERIFY2(result.message.contains(QStringLiteral("Unknown option 'bogus'")), qPrintable(result.message));
        QVERIFY(result.message.contains(QStringLiteral("kivopro --help")));
    }

    void helpNamesTheProgramAndItsOptions()
    {
        // The odd program path shows that the usage line has a fixed name: it begins with
        // "kivopro" whatever argv[0] holds.
        const CommandLine result = parseCommandLine({QStringLiteral("/some/where/a.out"), QStringLiteral("--help")});
        QVERIFY2(result.message.startsWith(QStringLiteral("Usage: kivopro ")), qPrintable(result.message));
        for (const char *word : {"--help", "--version", "--line <N>", "+N", "files"})
            QVERIFY2(result.message.contains(QLatin1String(word)), word);
    }

    void versionIsTheAboutWindowsVersion()
    {
        const CommandLine result = parseCommandLine({QStringLiteral("kivopro"), QStringLiteral("--version")});
        // The message carries no line break of its own. The started program prints the same text
        // followed by one, which the start test compares.
        QCOMPARE(result.message, QStringLiteral("KivoPro HTML Editor Version 2.30 /32"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
