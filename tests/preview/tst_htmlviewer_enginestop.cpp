#include "HtmlViewer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <sys/types.h>

using namespace kivo;

// When the engine's page process dies, the viewer says so in its area
// instead of showing an empty page, and the next load shows text again.
class TestHtmlViewerEngineStop : public QObject {
    Q_OBJECT

    // The process id of the engine's page process, read through Qt's
    // property system: the tests do not link the engine. The engine's view
    // lives in a window of its own, reached from the application's windows.
    static qint64 pageProcess()
    {
        for (QWindow *window : QGuiApplication::allWindows())
            for (QObject *child : window->findChildren<QObject *>()) {
                const qint64 pid = child->property("renderProcessPid").toLongLong();
                if (pid > 0)
                    return pid;
            }
        return 0;
    }

    static QLabel *stoppedMessage(HtmlViewer &viewer)
    {
        return viewer.findChild<QLabel *>(QStringLiteral("ViewerEngineStopped"));
    }

private slots:
    void killedPageProcessIsShownAndRecovered()
    {
        HtmlViewer viewer;
        viewer.resize(640, 480);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QVERIFY2(viewer.hasEngine(), qPrintable(viewer.engineError()));
        viewer.LoadLines({"<p>first text</p>"});
        QCOMPARE(viewer.plainText(), QStringLiteral("first text"));
        const qint64 pid = pageProcess();
        QVERIFY(pid > 0);

        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);

        QTRY_VERIFY_WITH_TIMEOUT(stoppedMessage(viewer) && stoppedMessage(viewer)->isVisible(), 20000);
        QVERIFY(stoppedMessage(viewer)->text().contains("stopped"));
        viewer.LoadLines({"<p>second text</p>"});
        QCOMPARE(viewer.plainText(), QStringLiteral("second text"));
        QVERIFY(!stoppedMessage(viewer)->isVisible());
    }
};

QTEST_MAIN(TestHtmlViewerEngineStop)
#include "tst_htmlviewer_enginestop.moc"
