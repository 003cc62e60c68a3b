// Loads that end late, over an engine whose loads end when the test says:
// the end of a load the viewer gave up on cannot end a later load's wait.
#include "HtmlViewer.h"

#include <QPluginLoader>
#include <QTest>
#include <QTimer>

using namespace kivo;

class TestHtmlViewerLoads : public QObject {
    Q_OBJECT

    QObject *engine = nullptr;

    int loadsStarted() const
    {
        int count = -1;
        QMetaObject::invokeMethod(engine, "loadsStarted", Q_RETURN_ARG(int, count));
        return count;
    }
    bool isFinished(int nth) const
    {
        bool finished = false;
        QMetaObject::invokeMethod(engine, "isFinished", Q_RETURN_ARG(bool, finished), Q_ARG(int, nth));
        return finished;
    }
    // The end of the nth load, reported from the event loop.
    void finishLater(int nth, int delayMs)
    {
        QTimer::singleShot(delayMs, engine, [this, nth] {
            QMetaObject::invokeMethod(engine, "finishLoad", Q_ARG(int, nth), Q_ARG(bool, true));
        });
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_VIEWER_ENGINE", KIVO_FAKE_VIEWER_ENGINE);
        // The same file gives the same root object as the viewer's loader.
        engine = QPluginLoader(QStringLiteral(KIVO_FAKE_VIEWER_ENGINE)).instance();
        QVERIFY(engine);
    }

    void aLoadGivenUpOnCannotEndTheNextOne()
    {
        HtmlViewer viewer;
        QVERIFY(viewer.hasEngine());
        viewer.setLoadTimeout(200);
        viewer.LoadTextBuffer(QStringLiteral("<P>FIRST</P>"));   // never ends: given up
        QCOMPARE(loadsStarted(), 1);
        QVERIFY(!viewer.isLoading());
        viewer.setLoadTimeout(30000);
        QObject watcher;   // ends the connection with this test
        connect(&viewer, &HtmlViewer::OnProcessing, &watcher, [&](bool on) {
            if (!on)
                return;
            finishLater(0, 0);     // the first load's end comes late, during the second
            finishLater(1, 300);   // and the second's own end after it
        });

        viewer.LoadTextBuffer(QStringLiteral("<P>SECOND</P>"));

        QCOMPARE(loadsStarted(), 2);
        QVERIFY(isFinished(0));
        QVERIFY(isFinished(1));
    }
};

QTEST_MAIN(TestHtmlViewerLoads)
#include "tst_htmlviewer_loads.moc"
