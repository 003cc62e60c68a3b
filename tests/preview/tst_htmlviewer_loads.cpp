// Loads over an engine whose loads end when the test says: the end of a load
// the viewer gave up on cannot end a later load's wait; a first preview asks
// the engine for no place; loads in the background return at once.
#include "HtmlViewer.h"
#include "SyncCall.h"

#include <QFile>
#include <QPluginLoader>
#include <QSignalSpy>
#include "FakeEngineProbe.h"

#include <QTemporaryDir>
#include <QTest>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace kivo;

class TestHtmlViewerLoads : public QObject {
    Q_OBJECT

    QObject *engine = nullptr;

    int loadsStarted() const { return test::fakeEngineCount(engine, "loadsStarted"); }
    int scriptsRun() const { return test::fakeEngineCount(engine, "scriptsRun"); }
    void finishNow(int nth)
    {
        QMetaObject::invokeMethod(engine, "finishLoad", Q_ARG(int, nth), Q_ARG(bool, true));
    }
    bool isFinished(int nth) const
    {
        bool finished = false;
        QMetaObject::invokeMethod(engine, "isFinished", Q_RETURN_ARG(bool, finished), Q_ARG(int, nth));
        return finished;
    }
    QSize fakeEngineSize(const char *which) const
    {
        QSize size;
        QMetaObject::invokeMethod(engine, which, Q_RETURN_ARG(QSize, size));
        return size;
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

    // The place is read before a reload and written back after it, as the
    // preview keeps it. A viewer that never showed a page is at the top: the
    // first preview (its loads run in the background) needs no round trip
    // to the engine for it; a later reload still asks.
    void aFirstPreviewAsksTheEngineForNoPlace()
    {
        HtmlViewer viewer;
        viewer.setLoadsInBackground(true);
        viewer.show();
        QVERIFY(viewer.hasEngine());
        const int loadsBefore = loadsStarted();
        const int scriptsBefore = scriptsRun();
        auto reloadKeepingPlace = [&] {
            const int place = viewer.ViewPosition();
            viewer.LoadTextBuffer(QStringLiteral("<P>PAGE</P>"));
            viewer.setViewPosition(place);
            QVERIFY(viewer.isLoading());
            finishNow(loadsStarted() - 1);
            QTRY_VERIFY(!viewer.isLoading());
        };

        reloadKeepingPlace();
        QCOMPARE(loadsStarted(), loadsBefore + 1);
        QCOMPARE(scriptsRun(), scriptsBefore);

        reloadKeepingPlace();
        QCOMPARE(loadsStarted(), loadsBefore + 2);
        QVERIFY(scriptsRun() > scriptsBefore);
    }

    // A viewer shown for the first time and asked to load at once, as the
    // switch to the preview does, starts the load at its own size: a page
    // laid out at the small size of a widget not yet placed by its layout,
    // then again at its own, costs the engine the memory of both layouts.
    void aLoadStartsAtTheSizeOfAViewerJustShown()
    {
        QWidget window;
        auto *pages = new QStackedWidget(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        pages->addWidget(new QWidget);
        auto *viewer = new HtmlViewer;
        viewer->setLoadsInBackground(true);
        pages->addWidget(viewer);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        pages->setCurrentWidget(viewer);
        viewer->LoadTextBuffer(QStringLiteral("<P>SHOWN</P>"));

        const QSize atLoad = fakeEngineSize("sizeAtLastLoad");
        finishNow(loadsStarted() - 1);
        QTRY_VERIFY(!viewer->isLoading());
        QVERIFY(atLoad.width() > 600);
        QCOMPARE(atLoad, fakeEngineSize("widgetSize"));
    }

    // In the background a load returns at once and reports its end; a link
    // file enters the history only then, at the place written meanwhile.
    void aBackgroundLoadReturnsAtOnceAndReportsItsEnd()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("a.htm"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>A</P>");
        file.close();
        HtmlViewer viewer;
        viewer.setLoadsInBackground(true);
        viewer.setHistoryMaxCount(8);
        QVERIFY(viewer.hasEngine());
        QSignalSpy processing(&viewer, &HtmlViewer::OnProcessing);
        QSignalSpy history(&viewer, &HtmlViewer::OnHistoryChange);

        QVERIFY(viewer.loadFile(page));

        QVERIFY(viewer.isLoading());
        QVERIFY(!waitInProgress());
        QCOMPARE(processing.size(), 1);
        QVERIFY(viewer.VisitedFiles().isEmpty());
        QVERIFY(history.isEmpty());
        viewer.LoadTextBuffer(QStringLiteral("<P>IGNORED</P>"));   // while a load runs
        finishNow(loadsStarted() - 1);
        QTRY_COMPARE(processing.size(), 2);
        QCOMPARE(processing.at(1).at(0).toBool(), false);
        QVERIFY(!viewer.isLoading());
        QCOMPARE(viewer.VisitedFiles(), QStringList{page});
        QCOMPARE(history.size(), 1);
        QCOMPARE(viewer.DocumentFile(), page);
    }
};

QTEST_MAIN(TestHtmlViewerLoads)
#include "tst_htmlviewer_loads.moc"
