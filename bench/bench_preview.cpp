// The preview of a 65,000-character page: from asking the viewer to show the
// editor's lines until the page is shown, the first time (the engine starts)
// and again after a one-character edit.
#include "HtmlViewer.h"

#include <QElapsedTimer>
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

} // namespace

class BenchPreview : public QObject {
    Q_OBJECT
private slots:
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
