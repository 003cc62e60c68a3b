// `cmake --install` to a fresh prefix, as a user installs to ~/.local: the
// program, its viewer plug-in, the launcher, the icon and the AppStream
// description land where a desktop looks, pass the desktop's own checkers,
// and the installed program starts, finds its plug-in and keeps its settings
// in the XDG config folder.
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir root;   // outside the build folder, as a real prefix is
    QString prefix;
    QString user;         // HOME and the XDG folders of the user who installs and runs

    struct Run {
        int exitCode = -1;
        QString output;
    };

    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("KIVO_HOME"));
        environment.remove(QStringLiteral("KIVO_VIEWER_ENGINE"));
        environment.insert(QStringLiteral("HOME"), user);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), user + QStringLiteral("/.local/share"));
        // Outside the home, which must stay untouched: without a runtime
        // folder, tools that reach dconf (appstream-util) write its cache
        // into the home.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
        return environment;
    }

    Run run(const QString &program, const QStringList &arguments,
            const QProcessEnvironment &environment)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        Run result;
        if (!process.waitForStarted())
            result.output = program + QStringLiteral(": ") + process.errorString();
        else if (process.waitForFinished(180000) && process.exitStatus() == QProcess::NormalExit)
            result.exitCode = process.exitCode();
        result.output += QString::fromUtf8(process.readAll());
        return result;
    }

    QString installed(const QString &relative) const { return prefix + QLatin1Char('/') + relative; }
    QString program() const { return installed(QStringLiteral(KIVO_INSTALL_BIN "/kivopro")); }
    QString desktopFile() const { return installed(QStringLiteral(KIVO_INSTALL_DATA "/applications/kivopro.desktop")); }

    // The keys of the launcher's [Desktop Entry] group (the only group).
    QHash<QString, QString> desktopEntry() const
    {
        QHash<QString, QString> keys;
        QFile file(desktopFile());
        if (!file.open(QIODevice::ReadOnly))
            return keys;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0)
                keys.insert(line.left(equals), line.mid(equals + 1));
        }
        return keys;
    }

    // The page shown by the installed program's start-up preview; exit
    // status 2 means it found no viewer engine.
    Run startInstalledProgram()
    {
        const QString page = root.filePath(QStringLiteral("page.htm"));
        kivo::test::writeBytes(page, "<HTML><BODY><P>Installed preview</P></BODY></HTML>\r\n");
        QProcessEnvironment environment = userEnvironment();
        environment.insert(QStringLiteral("KIVO_BENCH_EXIT"), QStringLiteral("preview"));
        return run(program(), {page}, environment);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        QVERIFY2(!root.path().startsWith(QStringLiteral(KIVO_BUILD_FOLDER "/")), "the prefix must lie outside the build");
        prefix = root.filePath(QStringLiteral("prefix"));
        user = root.filePath(QStringLiteral("user"));
        QVERIFY(QDir().mkpath(user));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("runtime")));
        QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const Run install = run(QStringLiteral(KIVO_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(KIVO_BUILD_FOLDER),
                                 QStringLiteral("--prefix"), prefix},
                                userEnvironment());
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void filesLandWhereTheDesktopLooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << QStringLiteral(KIVO_INSTALL_BIN "/kivopro");
        QTest::newRow("viewer plug-in") << QStringLiteral(KIVO_INSTALL_PLUGIN);
        QTest::newRow("launcher") << QStringLiteral(KIVO_INSTALL_DATA "/applications/kivopro.desktop");
        QTest::newRow("scalable icon") << QStringLiteral(KIVO_INSTALL_DATA "/icons/hicolor/scalable/apps/kivopro.svg");
        QTest::newRow("AppStream description") << QStringLiteral(KIVO_INSTALL_DATA "/metainfo/org.kivopro.KivoPro.metainfo.xml");
    }
    void filesLandWhereTheDesktopLooks()
    {
        QFETCH(QString, file);
        QVERIFY2(QFileInfo::exists(installed(file)), qPrintable(file));
    }

    void iconComesInEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconComesInEverySize()
    {
        QFETCH(int, size);
        const QImage icon(installed(QStringLiteral(KIVO_INSTALL_DATA "/icons/hicolor/%1x%1/apps/kivopro.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
        // Drawn, not blank: the middle of the page is opaque.
        QVERIFY(qAlpha(icon.pixel(size / 2, size / 2)) > 0);
    }

    void launcherPassesDesktopFileValidate()
    {
        const Run check = run(QStringLiteral("desktop-file-validate"), {desktopFile()}, userEnvironment());
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        // Hints (such as "TextEditor could go with Utility too") are advice;
        // errors and warnings are not allowed.
        QVERIFY2(!check.output.contains(QStringLiteral("error:"))
                     && !check.output.contains(QStringLiteral("warning:")), qPrintable(check.output));
    }

    void metainfoPassesAppstreamUtil()
    {
        const Run check = run(QStringLiteral("appstream-util"),
                              {QStringLiteral("validate-relax"), QStringLiteral("--nonet"),
                               installed(QStringLiteral(KIVO_INSTALL_DATA "/metainfo/org.kivopro.KivoPro.metainfo.xml"))},
                              userEnvironment());
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    }

    void launcherOpensHtmlFilesWithTheInstalledProgram()
    {
        const QHash<QString, QString> entry = desktopEntry();
        QCOMPARE(entry.value("Name"), QStringLiteral("KivoPro"));
        QCOMPARE(entry.value("GenericName"), QStringLiteral("HTML Editor"));
        QVERIFY(!entry.value("Comment").isEmpty());
        QCOMPARE(entry.value("Exec"), program() + QStringLiteral(" %F"));
        QCOMPARE(entry.value("Icon"), QStringLiteral("kivopro"));
        QCOMPARE(entry.value("Categories"), QStringLiteral("Development;WebDevelopment;TextEditor;"));
        QCOMPARE(entry.value("MimeType"), QStringLiteral("text/html;application/xhtml+xml;"));
    }

    // Installing offers KivoPro for HTML files; it never makes it the default.
    void installingChangesNoDefaultApplication()
    {
        QDirIterator inPrefix(prefix, {QStringLiteral("mimeapps.list"), QStringLiteral("*-mimeapps.list")},
                              QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!inPrefix.hasNext(), qPrintable(inPrefix.hasNext() ? inPrefix.next() : QString()));
        QVERIFY(QDir(user).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

    // On a desktop where another program opens HTML files, installing lists
    // KivoPro among the programs offered for them ("Open With") and leaves
    // that program the default. GNOME's own tools answer here (gio).
    void installingOffersOpenWithAndKeepsTheDefault()
    {
        const QString other = root.filePath(QStringLiteral("desktop"));
        const QString otherUser = root.filePath(QStringLiteral("desktop-user"));
        QVERIFY(QDir().mkpath(other + QStringLiteral("/applications")));
        kivo::test::writeBytes(other + QStringLiteral("/applications/other.desktop"),
                                       "[Desktop Entry]\nType=Application\nName=Other\nExec=true %F\n"
                                       "MimeType=text/html;application/xhtml+xml;\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), otherUser);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), otherUser + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), otherUser + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), other);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        QCOMPARE(run(QStringLiteral("update-desktop-database"), {other + QStringLiteral("/applications")},
                     environment).exitCode, 0);
        const QString userPrefix = otherUser + QStringLiteral("/.local");
        const Run install = run(QStringLiteral(KIVO_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(KIVO_BUILD_FOLDER),
                                 QStringLiteral("--prefix"), userPrefix},
                                environment);
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        for (const QString &type : {QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml")}) {
            const Run mime = run(QStringLiteral("gio"), {QStringLiteral("mime"), type}, environment);
            QCOMPARE(mime.exitCode, 0);
            const QStringList lines = mime.output.split(QLatin1Char('\n'));
            QVERIFY2(lines.first().endsWith(QStringLiteral("other.desktop")), qPrintable(mime.output));
            QVERIFY2(mime.output.contains(QStringLiteral("\tkivopro.desktop")), qPrintable(mime.output));
        }
    }

    void installedProgramSaysItsVersion()
    {
        const Run version = run(program(), {QStringLiteral("--version")}, userEnvironment());
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.output.contains(QStringLiteral("KivoPro HTML Editor Version 2.30")), qPrintable(version.output));
    }

    // The installed program's folder is no portable install: the settings
    // written at start-up (the recent file) go to the XDG config folder.
    void installedProgramShowsThePreviewAndKeepsSettingsInTheConfigFolder()
    {
        const Run started = startInstalledProgram();
        QVERIFY2(started.exitCode == 0, qPrintable(started.output.right(3000)));
        QVERIFY2(started.output.contains(QStringLiteral("Installed preview")), qPrintable(started.output.right(3000)));
        QVERIFY(QFileInfo::exists(user + QStringLiteral("/.config/kivopro/KIVO.INI")));
        QVERIFY(!QFileInfo::exists(installed(QStringLiteral(KIVO_INSTALL_BIN "/KIVO.INI"))));
    }

    // The plug-in found above is the installed one: without it, the
    // installed program has no engine, whatever the build folder holds.
    void installedProgramTakesOnlyItsOwnPlugin()
    {
        QVERIFY(QFile::remove(installed(QStringLiteral(KIVO_INSTALL_PLUGIN))));
        const Run started = startInstalledProgram();
        QVERIFY2(started.exitCode == 2, qPrintable(started.output.right(3000)));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
