// The preview beside the text used as a user uses it, on a real X server
// with the real viewer: Find and Print work on the page beside the text
// (after an edit changed it in place), and New Kivo Window, chosen from the
// menu, starts the built program beside the text at the same split.
#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "PreviewController.h"
#include "ScriptedPrompts.h"
#include "ShellCommands.h"
#include "XdoTool.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPrinterInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include <signal.h>

using namespace kivo;

namespace {


bool isRunning(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == 0;
}

// The value of `key` in `section` of the settings file `text`.
QString settingOf(const QString &text, const QString &section, const QString &key)
{
    bool inSection = false;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            inSection = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inSection && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The renderer this machine's OpenGL names.
QString openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    return QString::fromLatin1(name ? name : "");
}

const QString page = QStringLiteral("<html><head><title>T</title></head>\n<body>\n<h1>A heading</h1>\n"
                                    "<p>one <b>bold</b> word</p>\n<p>two</p>\n</body></html>");

} // namespace

class TestPreviewBesideUseX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;
    HtmlViewer *viewer = nullptr;

    static void xInput(const QStringList &arguments)
    {
        QVERIFY(test::xdotool(arguments));
    }

    // Shows the page, then types `typed` into its bold word on line 3: the
    // page follows in place.
    void typeIntoTheBoldWord(const QString &typed)
    {
        window->HTML_WINDOW->setPlainText(page);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("two")), 30000);
        QSignalSpy followed(&window->previewController(), &PreviewController::pageFollowedText);
        QTextCursor cursor(window->HTML_WINDOW->document()->findBlockByNumber(3));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(QStringLiteral("<p>one <b>bold").size()));
        window->HTML_WINDOW->setTextCursor(cursor);
        window->HTML_WINDOW->setFocus();
        QTest::keyClicks(window->HTML_WINDOW, typed);
        QVERIFY(followed.wait(20000));
        QCOMPARE(followed.at(0).at(0).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("bold") + typed), 20000);
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
                 "this test needs a real X server (tests/support/run-under-x11.sh)");
    }

    void init()
    {
        QFile::remove(home.filePath(QStringLiteral("KIVO.INI")));
        prompts = test::ScriptedPrompts();
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        viewer = window->findChild<HtmlViewer *>(QStringLiteral("ViewPage"));
        QVERIFY(viewer);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        window->HTML_WINDOW->setFocus();
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F12);
        QVERIFY(window->previewBeside());
    }

    void cleanup()
    {
        window.reset();
        viewer = nullptr;
        prompts.verifyNoUnexpectedMessages();
    }

    // On a machine whose OpenGL is drawn by the processor (Mesa's llvmpipe,
    // as under Xvfb here) the page's window is drawn by Quick's software
    // renderer; with a graphics card's OpenGL, through OpenGL.
    void theViewerDrawsInSoftwareWhereOpenGlIsDrawnByTheProcessor()
    {
        const QString renderer = openGlRenderer();
        if (renderer.isEmpty())
            QSKIP("no OpenGL context can be made here");
        const bool byTheProcessor = renderer.contains(QStringLiteral("llvmpipe")) || renderer.contains(QStringLiteral("softpipe"))
            || renderer.contains(QStringLiteral("Software Rasterizer"));
        QWindow *pageWindow = nullptr;
        for (QWindow *each : QGuiApplication::allWindows())
            if (each->inherits("QQuickWindow") && each->isVisible())
                pageWindow = each;
        QVERIFY(pageWindow);
        QCOMPARE(pageWindow->surfaceType(), byTheProcessor ? QSurface::RasterSurface : QSurface::OpenGLSurface);
        // And the page is on the screen.
        typeIntoTheBoldWord(QStringLiteral("shown"));
    }

    // With the page's tab chosen the keyboard is in the page, and F3 finds
    // the search text there, text typed beside it since included.
    void findFindsInThePageBesideTheText()
    {
        typeIntoTheBoldWord(QStringLiteral("needle"));
        window->TabSet1->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->hasFocus(), 20000);
        QVERIFY(window->HTML_WINDOW->isVisible());
        window->replaceDialog().CB_Find->setCurrentText(QStringLiteral("needle"));
        xInput({"key", "F3"});
        QTRY_COMPARE_WITH_TIMEOUT(viewer->selectedText(), QStringLiteral("needle"), 20000);
        // The text itself was not searched: its caret did not move.
        QCOMPARE(window->HTML_WINDOW->textCursor().blockNumber(), 3);
        QVERIFY(!window->HTML_WINDOW->textCursor().hasSelection());
    }

    // Print, from the page's tool page, prints the page as it stands after
    // the edit, without the line marks.
    void printPrintsThePageBesideTheText()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is set up here: the test would print on it");
        typeIntoTheBoldWord(QStringLiteral("printed"));
        window->TabSet1->setCurrentIndex(1);
        auto *print = window->findChild<QToolButton *>(QStringLiteral("BT_PrintHTML"));
        QVERIFY(print);
        QTRY_VERIFY_WITH_TIMEOUT(print->isVisible(), 20000);
        QTemporaryDir out;
        prompts.printToPdf = out.filePath(QStringLiteral("page.pdf"));
        prompts.printAnswers.enqueue(PrintChoice{});
        print->click();
        QVERIFY(prompts.messages().isEmpty());
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {prompts.printToPdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(10000));
        const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("boldprinted")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("A heading")), qPrintable(printed));
        QVERIFY2(!printed.contains(QStringLiteral("kivo")), qPrintable(printed));
    }

    // The built program, started by the menu item as a user chooses it,
    // comes up beside the text at this window's split, though no settings
    // were saved: closed, it saves that mode and split as its own. (The
    // window here holds no unsaved text, which the new program would offer
    // to recover.)
    void newKivoWindowStartsTheProgramBesideTheText()
    {
        window->SP_Beside->setSizes({300, 600});
        const int split = window->besideSplit();
        QVERIFY(split != 500);
        qint64 pid = 0;
        window->shellCommands().setStarter(
            [&](const QString &, const QStringList &arguments, const QProcessEnvironment &environment) {
                QProcess program;
                program.setProgram(QStringLiteral(KIVO_PROGRAM));
                program.setArguments(arguments);
                program.setProcessEnvironment(environment);
                return program.startDetached(&pid);
            });
        window->menuAction(QStringLiteral("NewKivoWindow1"))->trigger();
        QVERIFY(pid > 0);
        auto endProgram = qScopeGuard([pid] {
            if (isRunning(pid))
                ::kill(pid_t(pid), SIGKILL);
        });

        // The About window comes first; Return closes it.
        QStringList windows;
        QTRY_VERIFY_WITH_TIMEOUT(!(windows = test::visibleWindowsOf(pid)).isEmpty(), 60000);
        const QString about = windows.first();
        test::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), about});
        test::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
        QString main;
        QTRY_VERIFY_WITH_TIMEOUT(!(main = test::visibleWindowsOf(pid).value(0)).isEmpty() && main != about, 60000);
        // Closed by the window manager, as the user closes it.
        test::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
        test::xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pid), 60000);

        QFile saved(home.filePath(QStringLiteral("KIVO.INI")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString settings = QString::fromUtf8(saved.readAll());
        QCOMPARE(settingOf(settings, QStringLiteral("PREVIEW"), QStringLiteral("Beside")), QStringLiteral("1"));
        QVERIFY2(qAbs(settingOf(settings, QStringLiteral("PREVIEW"), QStringLiteral("BesideSplit")).toInt() - split)
                     <= 6,
                 qPrintable(settings));
    }
};

QTEST_MAIN(TestPreviewBesideUseX11)
#include "tst_previewbesideuse_x11.moc"
