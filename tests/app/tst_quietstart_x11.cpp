// The built program started on a desktop (X, with a window manager) as a
// user starts it from a terminal: a clean start, the preview included,
// prints nothing there, while what a user asks for still comes through.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestQuietStart : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    struct Run {
        bool finished = false;
        int exitCode = -1;
        QString output;
        QString errors;
    };

    // The program until its start-up preview has shown `file` (or, without
    // one, until start-up is done), with folders of its own.
    Run run(const QStringList &arguments, const QString &loggingRules = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KIVO_HOME"), home.filePath(QStringLiteral("program")));
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.insert(QLatin1String(name), home.filePath(QLatin1String(name)));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("KIVO_BENCH_EXIT"),
                           arguments.isEmpty() ? QStringLiteral("main") : QStringLiteral("preview"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!loggingRules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KIVO_PROGRAM), arguments);
        Run result;
        result.finished = program.waitForFinished(120000) && program.exitStatus() == QProcess::NormalExit;
        result.exitCode = program.exitCode();
        result.output = QString::fromUtf8(program.readAllStandardOutput());
        result.errors = withoutAbruptEndReport(QString::fromUtf8(program.readAllStandardError()));
        return result;
    }

    // The benchmark exit ends the process at once, while the engine's GPU
    // thread may still be setting up the page's drawing; the engine then
    // logs that its channel went away. That line belongs to the way the run
    // is cut short, not to the start.
    static QString withoutAbruptEndReport(const QString &errors)
    {
        QStringList lines = errors.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) {
            return line.contains(QLatin1String(
                "ERROR:command_buffer_proxy_impl.cc(126)] ContextResult::kTransientFailure: "
                "Failed to send GpuControl.CreateCommandBuffer."));
        });
        return lines.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("program")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QFile page(home.filePath(QStringLiteral("page.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Shown in the preview</p></body></html>\r\n");
    }

    void cleanStartPrintsNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{};
        QTest::newRow("a file shown in the preview") << QStringList{home.filePath(QStringLiteral("page.htm"))};
    }
    void cleanStartPrintsNothing()
    {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        if (!arguments.isEmpty())
            QVERIFY2(result.output.contains(QStringLiteral("Shown in the preview")), qPrintable(result.output));
        QCOMPARE(result.errors, QString());
    }

    // The engine's start-up report is only off by default: a user who asks
    // for it with a logging rule gets it.
    void engineReportComesWhenAskedFor()
    {
        const Run result = run({home.filePath(QStringLiteral("page.htm"))},
                               QStringLiteral("qt.webenginecontext.info=true"));
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.errors.contains(QStringLiteral("GL Type")), qPrintable(result.errors));
    }
};

QTEST_GUILESS_MAIN(TestQuietStart)
#include "tst_quietstart_x11.moc"
