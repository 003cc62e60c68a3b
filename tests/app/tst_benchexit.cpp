// The start-up benchmark modes of the program (KIVO_BENCH_EXIT): each ends
// the program by itself at its own point and says which point it reached.
#include "TestFiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Each data row runs the program once as a child process and judges it by its exit, its last
// output line and the files it leaves.
class TestBenchExit : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Written once and opened by the rows that pass a file; its full path is also part of the
    // titles they expect.
    QString page;

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        page = home.filePath(QStringLiteral("page.htm"));
        kivo::test::writeBytes(page, "<HTML><BODY><H1>Start</H1></BODY></HTML>\r\n");
    }

    void modeEndsWhereItSays_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("lastLine");
        const QString titled = QStringLiteral("KivoPro32 - ") + page;
        QTest::newRow("main ends when the title names the file")
            << "main" << true << QStringLiteral("main window shown: ") + titled;
        QTest::newRow("main without a file ends once started")
            << "main" << false << QStringLiteral("main window shown: KivoPro32");
        QTest::newRow("preview ends once the start-up preview has loaded")
            << "preview" << true << QStringLiteral("preview loaded: ") + titled;
        // The expected line ends in a space with no title behind it. The output is not trimmed
        // before the comparison, so that space counts.
        QTest::newRow("about ends when the About window shows")
            << "about" << true << QStringLiteral("about window shown: ");
    }
    void modeEndsWhereItSays()
    {
        QFETCH(QString, mode);
        QFETCH(bool, withFile);
        QFETCH(QString, lastLine);
        // A new state folder for each row, so a file found in it at the end comes from this run.
        // It is declared before the process and therefore outlives it.
        QTemporaryDir state;
        QVERIFY(state.isValid());
        QProcess program;
        // Starts from the test's own environment, so that the child keeps its other settings, and
        // then overrides three variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_BENCH_EXIT"), mode);
        environment.insert(QStringLiteral("KIVO_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        program.setProcessEnvironment(environment);
        program.start(qEnvironmentVariable("KIVO_PROGRAM"), withFile ? QStringList{page} : QStringList{});
        QVERIFY(program.waitForStarted());
        // Nothing here asks the program to close; one that does not end by itself fails after two
        // minutes.
        QVERIFY(program.waitForFinished(120000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Earlier output is allowed, since only the last non-empty line is compared.
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(
            QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), lastLine);
        // The page was never edited, and a run that ends by itself leaves
        // nothing behind, as a normal close does: no recovery file.
        QDirIterator left(state.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // next() is called only when a file was found, and then names it in the failure message.
        QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
    }
};

QTEST_GUILESS_MAIN(TestBenchExit)
#include "tst_benchexit.moc"
