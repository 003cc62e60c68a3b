#include "HtmlViewer.h"
#include "ViewerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using namespace kivo::test;

// Page markup cannot speak for the viewer: a navigation that looks like the
// report of a click or a form, made by a meta refresh or by frames, reports
// nothing, while real clicks and submissions on the same page still do.
class TestHtmlViewerReports : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    HtmlViewer *viewer = nullptr;
    ClickRecorder clicks;

    QString path(const QString &name) const { return dir.filePath(name); }

    // A navigation to the URL the viewer's own script uses for its reports.
    static QString forgedReport(const QString &host, const QJsonObject &data)
    {
        const QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Compact);
        return QStringLiteral("kivo-viewer://%1/?data=%2")
            .arg(host, QString::fromLatin1(json.toPercentEncoding()));
    }
    QString forgedLink(const QString &file) const
    {
        return forgedReport(QStringLiteral("link"),
                            {{"href", QUrl::fromLocalFile(path(file)).toString()}});
    }
    static QString forgedLine() { return forgedReport(QStringLiteral("line"), {{"line", 7}}); }
    static QString forgedForm()
    {
        return forgedReport(QStringLiteral("form"),
                            {{"action", "forged.cgi"}, {"method", "GET"}, {"fields", QJsonArray{"x=1"}}});
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void forgedReportsAreIgnored_data();
    void forgedReportsAreIgnored();
};

void TestHtmlViewerReports::initTestCase()
{
    QVERIFY(dir.isValid());
    writeFile(path("notes.txt"), "notes");
    writeFile(path("other.htm"), "<p id=\"title\">Other page</p>");
    QVERIFY(QDir::setCurrent(dir.path()));

    viewer = new HtmlViewer;
    viewer->resize(640, 480);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // A failure in initTestCase keeps the rows from running, so a missing engine cannot pass as a
    // viewer that reported nothing.
    QVERIFY2(viewer->hasEngine(), qPrintable(viewer->engineError()));
    clicks.connectTo(*viewer);
}

void TestHtmlViewerReports::init()
{
    viewer->clearVisitedFiles();
    // Replaces the recorded clicks but makes no new connection; the one from initTestCase serves
    // every row.
    clicks = ClickRecorder{{}, false};
}

void TestHtmlViewerReports::cleanupTestCase()
{
    delete viewer;
}

void TestHtmlViewerReports::forgedReportsAreIgnored_data()
{
    QTest::addColumn<QString>("forgery");

    const auto refresh = [](const QString &url) {
        return QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=%1\">").arg(url);
    };
    const auto frames = [](const QString &url) {
        QString html;
        for (int i = 0; i < 5; ++i)
            html += QStringLiteral("<iframe width=\"20\" height=\"20\" src=\"%1\"></iframe>").arg(url);
        return html;
    };
    QTest::newRow("meta refresh reporting a click on a text file")
        << refresh(forgedLink("notes.txt"));
    QTest::newRow("meta refresh reporting a click on another page")
        << refresh(forgedLink("other.htm"));
    QTest::newRow("meta refresh reporting a form") << refresh(forgedForm());
    QTest::newRow("frames reporting clicks on a text file") << frames(forgedLink("notes.txt"));
    QTest::newRow("frames reporting clicks on another page") << frames(forgedLink("other.htm"));
    QTest::newRow("frames reporting forms") << frames(forgedForm());
    QTest::newRow("meta refresh reporting a source line") << refresh(forgedLine());
    QTest::newRow("frames reporting source lines") << frames(forgedLine());
}

void TestHtmlViewerReports::forgedReportsAreIgnored()
{
    QFETCH(QString, forgery);
    QSignalSpy submitted(viewer, &HtmlViewer::OnFormSubmit);
    QSignalSpy lines(viewer, &HtmlViewer::OnSourceLineActivated);
    viewer->LoadTextBuffer(QStringLiteral(
        "<html><head>%1</head><body><p id=\"text\" data-kivo-line=\"3\">This page</p>"
        "<form action=\"real.cgi\"><input name=\"q\" value=\"real\">"
        "<input type=\"submit\" id=\"send\" value=\"Send\"></form>"
        "<a id=\"toEnd\" href=\"#end\">to the end</a>"
        "<div style=\"height: 3000px\"></div><p id=\"end\">The end</p></body></html>")
                               .arg(forgery));

    // Real input on the same page is still reported, and comes after
    // anything the markup did on its own.
    QSignalSpy clicked(viewer, &HtmlViewer::OnHotSpotClick);
    QVERIFY(clickAndWait(*viewer, QStringLiteral("toEnd"), clicked));
    viewer->setViewPosition(0);
    clickElement(*viewer, QStringLiteral("send"));
    QTRY_VERIFY(submitted.size() >= 1);

    // A real double-click on a marked element reports its line, and only that.
    QWindow *target = renderWindow(*viewer);
    QVERIFY(target);
    viewer->setViewPosition(0);
    QTRY_VERIFY(elementCentre(*viewer, QStringLiteral("text")).y() >= 0);
    moveMouse(target, elementCentre(*viewer, QStringLiteral("text")));
    QTest::mouseDClick(target, Qt::LeftButton, {}, elementCentre(*viewer, QStringLiteral("text")));
    QTRY_COMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).at(0).toInt(), 3);

    QCOMPARE(clicks.targets, QStringList{"#end"});
    QCOMPARE(submitted.size(), 1);
    QCOMPARE(submitted.at(0).at(0).toString(), QStringLiteral("real.cgi"));
    QCOMPARE(submitted.at(0).at(2).toStringList(), QStringList{"q=real"});
    QCOMPARE(viewer->DocumentFile(), QString());
    QCOMPARE(viewer->VisitedFiles(), QStringList());
    QCOMPARE(viewer->evaluateScript("document.getElementById('text').textContent").toString(),
             QStringLiteral("This page"));
}

QTEST_MAIN(TestHtmlViewerReports)
#include "tst_htmlviewer_reports.moc"
