// The built program started with a command line, as a user starts it from a
// terminal or the file manager starts it with the chosen files.
#include "TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The tests know the program only from outside: exit status, standard output and standard error.
// They share one temporary home, so files that one test leaves there are seen by the next.
class TestCommandLineStart : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    struct Run {
        // No test expects -1, so a program that hung or crashed cannot be mistaken for one that
        // ended with 0 or 2.
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // Starts from the system's environment so that the program still finds its libraries and
    // display, then points KIVO_HOME at the temporary folder to keep the user's own settings out
    // of the test. The tests that open a window rely on KIVO_BENCH_EXIT: nothing here closes the
    // window, yet the program is expected to print its "main window shown" line and end with
    // status 0.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_HOME"), home.path());
        environment.insert(QStringLiteral("KIVO_BENCH_EXIT"), QStringLiteral("main"));
        return environment;
    }

    // Takes the environment as a parameter so that a test can change a copy first. It blocks until
    // the program ends, and the output is read only after that, so both texts are complete.
    Run run(const QStringList &arguments, const QProcessEnvironment &environment)
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KIVO_PROGRAM), arguments);
        Run result;
        // After two minutes, or after a crash, the result keeps its -1 and empty texts. A program
        // that is still running is killed when the QProcess is destroyed at the return.
        if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = program.exitCode();
        result.output = QString::fromUtf8(program.readAllStandardOutput());
        result.errors = QString::fromUtf8(program.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(home.isValid()); }

    void helpPrintsTheUsage()
    {
        const Run result = run({QStringLiteral("--help")}, environment());
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.output.startsWith(QStringLiteral("Usage: kivopro ")), qPrintable(result.output));
        QVERIFY(result.output.contains(QStringLiteral("--line <N>")));
        // The window's own line would show that the program went on to start the editor after
        // printing the help.
        QVERIFY2(!result.output.contains(QStringLiteral("main window shown")), qPrintable(result.output));
    }

    // Help and version are answered before the window system is reached.
    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringLiteral("--help") << 0;
        QTest::newRow("version") << QStringLiteral("--version") << 0;
        QTest::newRow("unknown option") << QStringLiteral("--bogus") << 2;
        QTest::newRow("bad line number") << QStringLiteral("--line=x") << 2;
    }
    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(int, exitCode);
        QProcessEnvironment noDisplay = environment();
        // With xcb demanded and no display named, creating the GUI application would abort the
        // program. run() would then report -1, so the expected status proves that the answer came
        // earlier.
        noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        noDisplay.remove(QStringLiteral("DISPLAY"));
        noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Run result = run({option}, noDisplay);
        QCOMPARE(result.exitCode, exitCode);
        // The stream matters as well as the text: a requested answer goes to standard output, a
        // complaint to standard error.
        QVERIFY(!(exitCode == 0 ? result.output : result.errors).isEmpty());
    }

    void versionPrintsTheAboutWindowsVersion()
    {
        const Run result = run({QStringLiteral("--version")}, environment());
        QCOMPARE(result.exitCode, 0);
        // Comparing the whole output, line break included, also rules out any further line on
        // standard output.
        QCOMPARE(result.output, QStringLiteral("KivoPro HTML Editor Version 2.30 /32\n"));
    }

    void unknownOptionEndsWithStatusTwoAndNoEditor()
    {
        const Run result = run({QStringLiteral("--bogus"), QStringLiteral("page.htm")}, environment());
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.errors.contains(QStringLiteral("kivopro: Unknown option 'bogus'.")), qPrintable(result.errors));
        // A file is named beside the bad option, but the empty output shows that no window came up
        // for it.
        QVERIFY2(result.output.isEmpty(), qPrintable(result.output));
    }

    // Qt's own options still reach Qt and are no unknown options.
    void qtOptionsAreStillTaken()
    {
        // The local variable hides the method of the same name, even in its own initializer, so
        // the call needs this->.
        QProcessEnvironment environment = this->environment();
        // Without the variable, only the -platform argument is left to ask for the offscreen
        // platform.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const Run result = run({QStringLiteral("-platform"), QStringLiteral("offscreen")}, environment);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.output, QStringLiteral("main window shown: KivoPro32\n"));
    }

    // The second file opens in a second program window. Both windows write
    // their line to the same output file, which the second one inherits
    // (with its error output).
    void twoFilesShowBoth()
    {
        const QString first = home.filePath(QStringLiteral("first.htm"));
        const QString second = home.filePath(QStringLiteral("second.htm"));
        kivo::test::writeBytes(first, "<P>first</P>\r\n");
        kivo::test::writeBytes(second, "<P>second</P>\r\n");
        const QString outputPath = home.filePath(QStringLiteral("output.txt"));
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setStandardOutputFile(outputPath);
        // A pipe would close when the first program ends, and the second
        // would die of SIGPIPE at its first warning.
        program.setStandardErrorFile(home.filePath(QStringLiteral("errors.txt")));
        program.start(QStringLiteral(KIVO_PROGRAM), {first, second});
        // This waits for the first program only. The second window belongs to another process that
        // may still be starting, so its line has to be polled for below.
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        // Opens the file afresh at each call, so that each poll sees what has been written since.
        // A file that cannot be opened counts as empty and the polling goes on.
        const auto output = [&outputPath] {
            QFile file(outputPath);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const QString title = QStringLiteral("main window shown: KivoPro32 - ");
        // The line break is part of the awaited text, so a half-written line does not end the
        // wait. By then the first program has ended and its line is in the file too.
        QTRY_VERIFY2_WITH_TIMEOUT(output().contains(title + second + QLatin1Char('\n')), qPrintable(output()), 60000);
        const QStringList lines = output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two lines mean one window for each file and no third. Their order is left open, because
        // two processes write them; hence the lookup with contains() for the first.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.contains(title + first), qPrintable(output()));
    }
};

QTEST_GUILESS_MAIN(TestCommandLineStart)
#include "tst_commandlinestart.moc"
