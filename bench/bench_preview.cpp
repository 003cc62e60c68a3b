// The preview of a 65,000-character page: from asking the viewer to show the
// editor's lines until the page is shown, the first time (the engine starts)
// and again after a one-character edit; and the cold preview as the first
// switch to the preview makes it. Run each function in a process of its own
// ("bench_preview coldPreview") for cold figures.
#include "HtmlViewer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>

using namespace kivo;

namespace {

QStringList makePage(int targetLength)
{
    QStringList lines{QStringLiteral("<HTML><BODY>"), QStringLiteral("<TABLE BORDER=1>")};
    int length = 0;
    for (int row = 0; length < targetLength; ++row) {
        const QString line = QStringLiteral("<TR><TD>Row %1</TD><TD>Some text of the page</TD></TR>").arg(row);
        lines << line;
        length += int(line.size()) + 2;
    }
    lines << QStringLiteral("</TABLE></BODY></HTML>");
    return lines;
}

// Returns at once when the load has ended (loads that wait for the page),
// else when the viewer reports its end.
void waitForLoadEnd(HtmlViewer &viewer)
{
    if (!viewer.isLoading())
        return;
    QEventLoop loop;
    QObject::connect(&viewer, &HtmlViewer::OnProcessing, &loop, [&loop](bool on) {
        if (!on)
            loop.quit();
    });
    loop.exec();
}

} // namespace

class BenchPreview : public QObject {
    Q_OBJECT
private slots:
    // From showing a viewer that never showed anything until the page is on
    // it, as the first switch to the preview does: the place read before the
    // load and written back while it runs in the background. Timed once, not
    // in QBENCHMARK (which runs a function twice, the second time warm).
    void coldPreview()
    {
        const QStringList page = makePage(65'000);
        HtmlViewer viewer;
        viewer.resize(800, 600);
        viewer.setLoadsInBackground(true);
        QElapsedTimer clock;
        clock.start();
        viewer.show();
        const int place = viewer.ViewPosition();
        viewer.LoadLines(page);
        viewer.setViewPosition(place);
        waitForLoadEnd(viewer);
        const qint64 cold = clock.elapsed();
        QVERIFY(viewer.plainText().contains(QStringLiteral("Row 100")));
        qInfo("cold preview: %lld ms", cold);
    }

    void firstPreviewThenAfterAnEdit()
    {
        QStringList page = makePage(65'000);
        HtmlViewer viewer;
        viewer.resize(800, 600);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));

        QElapsedTimer clock;
        clock.start();
        viewer.LoadLines(page);
        const qint64 first = clock.elapsed();
        QVERIFY(viewer.plainText().contains(QStringLiteral("Row 100")));

        page[5].append(QLatin1Char('x'));
        QBENCHMARK {
            viewer.LoadLines(page);
        }
        qInfo("first preview, engine starting: %lld ms", first);
    }
};

QTEST_MAIN(BenchPreview)
#include "bench_preview.moc"
