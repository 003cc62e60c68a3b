#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// The main window's placement under a real window manager, whose frame puts
// the client area below a title bar and inside borders: a restart must show
// the window where the last one stood.
class TestMainWindowPlacement : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    test::ScriptedPrompts prompts;

    QString iniPath() const { return home->filePath(QStringLiteral("KIVO.INI")); }

    std::unique_ptr<TFM_MainForm> showWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        auto window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), 20000))
            return nullptr;
        return window;
    }

    // Waits until the window manager has framed the window and the frame
    // stands where it is expected.
    static bool frameSettlesAt(const TFM_MainForm &window, const QRect &outer)
    {
        return QTest::qWaitFor([&] {
            return window.frameGeometry() != window.geometry() && window.frameGeometry() == outer;
        }, 20000);
    }

private slots:
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        prompts = test::ScriptedPrompts();
    }

    void placementDoesNotCreepOverRestarts()
    {
        test::writeBytes(iniPath(),
                         "[Windows]\r\nTop=100\r\nLeft=100\r\nHeight=388\r\nWidth=600\r\nWinState=0\r\n");
        const QRect stored(100, 100, 600, 388);
        for (int restart = 0; restart < 3; ++restart) {
            auto window = showWindow();
            QVERIFY(window);
            QVERIFY2(frameSettlesAt(*window, stored),
                     qPrintable(QStringLiteral("start %1: frame at %2,%3 %4x%5")
                                    .arg(restart)
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())));
            QVERIFY(window->SaveSettings());
        }
        const QByteArray saved = test::readBytes(iniPath());
        QVERIFY2(saved.contains("Top=100\r\nLeft=100\r\nHeight=388\r\nWidth=600\r\n"), saved.constData());
        QVERIFY(prompts.messages.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowPlacement)
#include "tst_mainwindowplacement.moc"
