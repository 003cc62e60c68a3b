/*
 * Runs the built program as a child process and judges it from outside, by its exit status, exit
 * code and output. startProgram() prepares the environment and returns at once; each test then
 * waits up to two minutes for the program to end by itself. The page written in initTestCase()
 * serves both tests.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// The program itself, started as the user starts it, with a file to show in
// the preview: the viewer's engine never ends it, whoever runs it.
class TestRootStart : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Goes by the effective user id. Systems other than Unix give false, so the root test is
    // skipped there.
    static bool runningAsRoot()
    {
#ifdef Q_OS_UNIX
        return geteuid() == 0;
#else
        return false;
#endif
    }

    // Runs the program on `file` until its first preview has loaded; the
    // environment is this test's without the engine's sandbox switch.
    QProcess *startProgram(const QString &file, const QString &engine = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // If the switch were inherited from whoever runs the tests, the root test would no longer
        // show that the program copes without it.
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("KIVO_HOME"), dir.path());
        environment.insert(QStringLiteral("KIVO_BENCH_EXIT"), QStringLiteral("preview"));
        // With no engine given, an inherited setting stays as it is.
        if (!engine.isEmpty())
            environment.insert(QStringLiteral("KIVO_VIEWER_ENGINE"), engine);
        // Owned by the test object, so callers do not delete it.
        auto *program = new QProcess(this);
        program->setProcessEnvironment(environment);
        program->start(QStringLiteral(KIVO_PROGRAM), {file});
        return program;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QFile page(dir.filePath("page.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Shown in the preview</p></body></html>\r\n");
    }

    void previewAsRootWithoutTheSandboxSwitch()
    {
        if (!runningAsRoot())
            QSKIP("The engine refuses only root with its sandbox on; run the tests as root to check this.");
        QProcess *program = startProgram(dir.filePath("page.htm"));
        QVERIFY(program->waitForFinished(120000));
        const QString output = QString::fromUtf8(program->readAllStandardOutput());
        // Checks for a normal exit first, as the exit code means nothing after a crash. On failure
        // the end of the error output is shown.
        QVERIFY2(program->exitStatus() == QProcess::NormalExit && program->exitCode() == 0,
                 program->readAllStandardError().right(2000).constData());
        QVERIFY2(output.contains("Shown in the preview"), qPrintable(output));
    }

    void previewWithoutAnEngineKeepsTheProgram()
    {
        QProcess *program = startProgram(dir.filePath("page.htm"), dir.filePath("no_such_engine.so"));
        QVERIFY(program->waitForFinished(120000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        // Code 2 after a normal exit: the program outlived the failed engine load and ended by
        // itself.
        QCOMPARE(program->exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRootStart)
#include "tst_rootstart.moc"
