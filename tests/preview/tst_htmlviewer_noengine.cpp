/*
 * Points KIVO_VIEWER_ENGINE at a file that is never created, then builds a new viewer in each
 * test. One test reads the error text and the label inside the viewer. The other calls loading,
 * scrolling, searching and printing in turn, and expects an empty, zero or false result straight
 * after each call, without waiting.
 */
#include "HtmlViewer.h"

#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// A viewer whose engine plug-in cannot be loaded says so in its area, and
// every operation ends at once without harm.
class TestHtmlViewerNoEngine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        // Has to be set before a test builds its viewer. The file name comes back in engineError,
        // where the first test looks for it.
        qputenv("KIVO_VIEWER_ENGINE", QFile::encodeName(dir.filePath("no_such_engine.so")));
    }

    void viewerShowsWhyItIsEmpty()
    {
        HtmlViewer viewer;
        viewer.show();
        QVERIFY(!viewer.hasEngine());
        QVERIFY(viewer.engineError().contains("no_such_engine.so"));
        auto *message = viewer.findChild<QLabel *>("ViewerEngineMissing");
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QVERIFY(message->text().contains("could not be loaded"));
    }

    void operationsEndAtOnce()
    {
        HtmlViewer viewer;
        QSignalSpy processing(&viewer, &HtmlViewer::OnProcessing);
        viewer.LoadLines({"<p>text</p>"});
        // Both processing signals must have arrived when LoadLines returns, since nothing here
        // waits for them.
        QCOMPARE(processing.size(), 2);
        QVERIFY(!viewer.isLoading());
        QCOMPARE(viewer.plainText(), QString());
        viewer.setViewPosition(100);
        QCOMPARE(viewer.ViewPosition(), 0);
        QVERIFY(!viewer.FindInView("text", false));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("out.pdf"));
        QVERIFY(!viewer.PrintPages(printer, 1, 9999));
        QVERIFY(!viewer.loadFile(QString::fromUtf8(qgetenv("KIVO_TEST_DATA")) + "/preview/a.htm"));
        // A file that failed to load leaves no entry in the history.
        QCOMPARE(viewer.VisitedFiles(), QStringList());
    }
};

QTEST_MAIN(TestHtmlViewerNoEngine)
#include "tst_htmlviewer_noengine.moc"
