// The set-up commands of the Makefile, read with `make -n` (which prints
// what it would run and runs nothing): `make run` on a fresh clone builds the
// program and its viewer plug-in only; `make test` builds everything.
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestMakeRun : public QObject {
    Q_OBJECT

    QTemporaryDir build;   // a build folder without a configured tree: a fresh clone

    // The `cmake --build` lines that `make -n <goal>` would run.
    QStringList buildLines(const QString &goal)
    {
        QProcess make;
        make.setWorkingDirectory(QStringLiteral(KIVO_SOURCE_DIR));
        make.start(QStringLiteral("make"), {QStringLiteral("-n"), goal, QStringLiteral("BUILD=") + build.path()});
        if (!make.waitForFinished(60000) || make.exitCode() != 0)
            return {QStringLiteral("make failed: ") + QString::fromUtf8(make.readAllStandardError())};
        QStringList lines;
        for (const QString &line : QString::fromUtf8(make.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.trimmed().startsWith(QStringLiteral("cmake --build")))
                lines << line.trimmed();
        return lines;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("make")).isEmpty())
            QSKIP("make is not installed");
        QVERIFY(build.isValid());
    }

    void runBuildsOnlyTheProgramAndItsViewer()
    {
        const QStringList lines = buildLines(QStringLiteral("run"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QStringLiteral(" --target kivopro kivo_webengine")), qPrintable(lines.first()));
    }

    void testBuildsEverything()
    {
        const QStringList lines = buildLines(QStringLiteral("test"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(!lines.first().contains(QStringLiteral("--target")), qPrintable(lines.first()));
    }
};

QTEST_GUILESS_MAIN(TestMakeRun)
#include "tst_makerun.moc"
