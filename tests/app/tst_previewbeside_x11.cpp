// The preview beside the text on a real X server with the real viewer: the
// typed text appears in the page after a pause, the page follows the caret
// far down a long page, and a double-click in the page puts the caret on
// the line of the element clicked.
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "PreviewController.h"
#include "ScriptedPrompts.h"
#include "ViewerElement.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QProcess>
#include <QSurface>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <memory>

using namespace kivo;

namespace {

constexpr int ParagraphCount = 300;

// A long page: paragraph n on line n + 1.
QString longPage()
{
    QString page = QStringLiteral("<body>\n");
    for (int n = 0; n < ParagraphCount; ++n)
        page += QStringLiteral("<p id=\"p%1\">Paragraph %1 of a long page</p>\n").arg(n);
    return page + QStringLiteral("</body>");
}

// A point low in `widget`, clear of the page's text, as the X server shows it.
QColor screenColourAt(QWidget *widget)
{
    const QPoint point = widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() - 20));
    const QPixmap shot = widget->screen()->grabWindow(0, point.x(), point.y(), 1, 1);
    return shot.toImage().pixelColor(0, 0);
}

} // namespace

class TestPreviewBesideX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;
    HtmlViewer *viewer = nullptr;

    static void xInput(const QStringList &arguments)
    {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
    }

    int pageScroll() { return viewer->evaluateScript(QStringLiteral("Math.round(window.scrollY)")).toInt(); }

    // The top of paragraph n as a share of the page's view.
    double paragraphShare(int n)
    {
        return viewer
            ->evaluateScript(QStringLiteral("document.getElementById('p%1').getBoundingClientRect().top"
                                            " / window.innerHeight")
                                 .arg(n))
            .toDouble();
    }

    void showLongPage()
    {
        window->HTML_WINDOW->setPlainText(longPage());
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("Paragraph 299")), 30000);
    }

    // The tags and texts of the children of the page's BODY, or of the BODY of
    // `text` parsed whole when given.
    QString bodyOutline(const QString &text = {})
    {
        const QString body = text.isNull()
            ? QStringLiteral("document.body")
            : QStringLiteral("new DOMParser().parseFromString(%1[0], 'text/html').body")
                  .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)));
        return viewer
            ->evaluateScript(QStringLiteral("Array.prototype.map.call(%1.childNodes, function (n) {"
                                            " return n.nodeName + ':' + n.textContent; }).join('|')")
                                 .arg(body))
            .toString();
    }

    void moveCaretToLine(int line)
    {
        QTextCursor cursor(window->HTML_WINDOW->document()->findBlockByNumber(line));
        window->HTML_WINDOW->setTextCursor(cursor);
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
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        viewer = window->findChild<HtmlViewer *>(QStringLiteral("ViewPage"));
        QVERIFY(viewer);
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        // The user ticks the item by its key.
        window->HTML_WINDOW->setFocus();
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F12);
        QVERIFY(window->previewBeside());
        QVERIFY(viewer->hasEngine());
    }

    void cleanup()
    {
        window.reset();
        viewer = nullptr;
    }

    void typedTextAppearsInThePageAfterAPause()
    {
        const WId windowId = window->winId();
        window->HTML_WINDOW->setFocus();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<body><h1>A heading</h1>"));
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_Return);
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<p>A paragraph</p>"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("A paragraph")), 30000);
        QVERIFY(viewer->plainText().contains(QStringLiteral("A heading")));
        // The page carries the line marks; the text does not.
        QCOMPARE(viewer->evaluateScript(QStringLiteral("document.querySelector('p').getAttribute('data-kivo-line')"))
                     .toString(),
                 QStringLiteral("1"));
        QVERIFY(!window->HTML_WINDOW->document()->toRawText().contains(QStringLiteral("data-kivo-line")));
        // The keyboard stayed with the text, and the window was not made anew.
        QVERIFY(window->HTML_WINDOW->hasFocus());
        QCOMPARE(window->winId(), windowId);
        QCOMPARE(window->windowHandle()->surfaceType(), QSurface::RasterSurface);
    }

    // An edit in the body changes the page in place: it is not loaded again.
    void anEditInTheBodyChangesThePageInPlace()
    {
        window->HTML_WINDOW->setPlainText(QStringLiteral("<head><title>T</title></head>\n<body>\n<p>one</p>\n</body>"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("one")), 30000);
        QSignalSpy followed(&window->previewController(), &PreviewController::pageFollowedText);
        // A note of ours in the document shown: a load would drop it.
        viewer->evaluateScript(QStringLiteral("window.kivoTestNote = 'kept'"));
        moveCaretToLine(2);
        window->HTML_WINDOW->setFocus();
        for (int i = 0; i < 3; ++i)   // after "<p>"
            QTest::keyClick(window->HTML_WINDOW, Qt::Key_Right);
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("two "));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("two one")), 30000);
        QCOMPARE(followed.size(), 1);
        QCOMPARE(followed.at(0).at(0).toBool(), true);
        QCOMPARE(viewer->evaluateScript(QStringLiteral("window.kivoTestNote")).toString(), QStringLiteral("kept"));
        QCOMPARE(viewer->evaluateScript(QStringLiteral("document.querySelector('p').getAttribute('data-kivo-line')"))
                     .toString(),
                 QStringLiteral("2"));

        // A new line moves the marks of the lines below; a change in the head takes a load.
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_Home);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(
            viewer->evaluateScript(QStringLiteral("document.querySelector('p').getAttribute('data-kivo-line')"))
                .toString(),
            QStringLiteral("3"), 30000);
        QCOMPARE(viewer->evaluateScript(QStringLiteral("window.kivoTestNote")).toString(), QStringLiteral("kept"));
        moveCaretToLine(0);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_End);
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<meta name=\"x\" content=\"y\">"));
        QTRY_VERIFY_WITH_TIMEOUT(
            viewer->evaluateScript(QStringLiteral("document.querySelector('meta') !== null")).toBool(), 30000);
        QVERIFY(viewer->evaluateScript(QStringLiteral("window.kivoTestNote")).isNull()
                || viewer->evaluateScript(QStringLiteral("window.kivoTestNote")).toString().isEmpty());
        QCOMPARE(followed.last().at(0).toBool(), false);
    }

    void anEditGivesThePageOfTheWholeText_data()
    {
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("inPlace");
        // A note of ours on the last paragraph stays only where nothing but
        // the lines edited was parsed again.
        QTest::addColumn<bool>("noteKept");

        QTest::newRow("within one element") << 3 << 3 << "<p>one more <b>bold</b></p>" << true << true;
        QTest::newRow("within a nested element, every tag as it was")
            << 3 << 3 << "<p>one <b>bolder still</b></p>" << true << true;
        QTest::newRow("a tag typed into a line") << 4 << 4 << "<p>two <i>it</i></p>" << true << true;
        QTest::newRow("a tag renamed: the whole text compared")
            << 3 << 3 << "<pre>one <b>bold</b></pre>" << true << false;
        QTest::newRow("spanning two elements")
            << 3 << 4 << "<p>new one</p>\n<h2>new <i>two</i></h2>" << true << true;
        QTest::newRow("an element left open: the whole text compared")
            << 4 << 4 << "<p>two <div>block</div>" << true << false;
        QTest::newRow("in the head: a load") << 0 << 0 << "<html><head><title>Other</title></head>" << false << false;
    }

    void anEditGivesThePageOfTheWholeText()
    {
        QFETCH(int, firstLine);
        QFETCH(int, lastLine);
        QFETCH(QString, replacement);
        QFETCH(bool, inPlace);
        QFETCH(bool, noteKept);
        window->HTML_WINDOW->setPlainText(QStringLiteral("<html><head><title>T</title></head>\n<body>\n"
                                                         "<h1>Title</h1>\n<p>one <b>bold</b></p>\n<p>two</p>\n"
                                                         "<p id=\"far\">far</p>\n</body></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("far")), 30000);
        viewer->evaluateScript(QStringLiteral("document.getElementById('far').setAttribute('data-note', 'kept')"));
        QSignalSpy followed(&window->previewController(), &PreviewController::pageFollowedText);
        QTextDocument *document = window->HTML_WINDOW->document();
        QTextCursor cursor(document->findBlockByNumber(firstLine));
        cursor.setPosition(document->findBlockByNumber(lastLine).position()
                               + document->findBlockByNumber(lastLine).length() - 1,
                           QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        QVERIFY(followed.wait(20000));
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isLoading(), 30000);
        QCOMPARE(followed.at(0).at(0).toBool(), inPlace);
        QCOMPARE(bodyOutline(), bodyOutline(window->HTML_WINDOW->toPlainText()));
        QCOMPARE(viewer->evaluateScript(QStringLiteral("document.querySelector('[data-note]') !== null")).toBool(),
                 noteKept);
        // The marks follow the text as a load would give them.
        QCOMPARE(viewer->evaluateScript(QStringLiteral("document.getElementById('far').getAttribute('data-kivo-line')"))
                     .toString(),
                 QStringLiteral("5"));
    }

    // The page shown stays on the screen until the reloaded one replaces it:
    // no white in between. A change in the head takes a load.
    void aReloadDoesNotFlashWhite()
    {
        window->HTML_WINDOW->setPlainText(QStringLiteral(
            "<head><title>one</title></head>\n<body style=\"background: #ff0000\">\n<p>one</p>\n</body>"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("one")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(screenColourAt(viewer), QColor(Qt::red), 30000);

        bool started = false, ended = false;
        QObject guard;   // the connection ends with this test
        connect(viewer, &HtmlViewer::OnProcessing, &guard, [&](bool on) {
            if (on)
                started = true;
            else if (started)
                ended = true;
        });
        moveCaretToLine(0);
        window->HTML_WINDOW->setFocus();
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_End);
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<style>p { color: #ff0000 }</style>"));
        QSet<QRgb> seen;
        QDeadlineTimer deadline(30000);
        int afterEnd = 0, duringLoad = 0;
        while (afterEnd < 50 && !deadline.hasExpired()) {
            seen.insert(screenColourAt(viewer).rgb());
            if (started && !ended)
                ++duringLoad;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (ended)
                ++afterEnd;
        }
        QVERIFY(started && ended);
        QVERIFY(duringLoad > 0);
        QVERIFY(viewer->evaluateScript(QStringLiteral("document.querySelector('style') !== null")).toBool());
        QCOMPARE(seen, QSet<QRgb>{QColor(Qt::red).rgb()});
    }

    void thePageFollowsTheCaretAndKeepsItsPlaceThroughARefresh()
    {
        showLongPage();
        QCOMPARE(pageScroll(), 0);
        window->HTML_WINDOW->setFocus();
        moveCaretToLine(251);   // paragraph 250
        QTRY_VERIFY_WITH_TIMEOUT(pageScroll() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(paragraphShare(250) >= 0 && paragraphShare(250) < 1, 20000);
        // At the height of the caret's line in the text.
        const QRect caret = window->HTML_WINDOW->cursorRect();
        const double caretShare = double(caret.top()) / window->HTML_WINDOW->viewport()->height();
        QVERIFY2(qAbs(paragraphShare(250) - caretShare) < 0.1,
                 qPrintable(QStringLiteral("%1 %2").arg(paragraphShare(250)).arg(caretShare)));

        // An edit on that line: the page is refreshed and keeps its place.
        const int place = pageScroll();
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_End);
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral(" edited"));
        QTRY_VERIFY_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("edited")), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(pageScroll() - place) <= 2, 20000);
    }

    void aDoubleClickInThePagePutsTheCaretOnTheElementsLine()
    {
        showLongPage();
        window->HTML_WINDOW->setFocus();
        moveCaretToLine(41);   // paragraph 40 is in view
        QTRY_VERIFY_WITH_TIMEOUT(paragraphShare(40) >= 0 && paragraphShare(40) < 0.9, 20000);
        moveCaretToLine(0);
        const QPoint target = test::elementCentreOnScreen(*viewer, QStringLiteral("p40"));
        QVERIFY(!target.isNull());
        xInput({"mousemove", "--sync", QString::number(target.x()), QString::number(target.y())});
        xInput({"click", "--repeat", "2", "--delay", "80", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(window->HTML_WINDOW->textCursor().blockNumber(), 41, 20000);
        QCOMPARE(window->HTML_WINDOW->textCursor().positionInBlock(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);
        QCOMPARE(window->TabSet1->currentIndex(), 0);
    }

    void untickedTheClassicWindowComesBack()
    {
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F12);
        QVERIFY(!window->previewBeside());
        QVERIFY(window->HTML_WINDOW->isVisible());
        QVERIFY(!viewer->isVisible());
        window->TabSet1->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->isVisible(), 5000);
        QVERIFY(!window->HTML_WINDOW->isVisible());
    }
};

QTEST_MAIN(TestPreviewBesideX11)
#include "tst_previewbeside_x11.moc"
