/*
 * Drives one HtmlViewer, with its real engine, over pages and pictures in a temporary folder, and
 * checks what a user or calling code would notice: text, history, positions, signals, drawn pixels
 * and printed pages. The viewer is made once and shared, so state carries over from test to test;
 * init puts part of it back before each one, and a test that changes anything else restores it
 * itself. Signal handlers collect clicked targets and error messages in two members, which the
 * tests compare with what they expect. A test usually loads text, acts through the viewer's own
 * calls or through real mouse events, then reads the page back by script. Where the engine answers
 * later than the call returns, the check is retried until it holds or times out.
 */
#include "GlShareContext.h"
#include "HtmlViewer.h"
#include "TestFiles.h"
#include "ViewerTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using namespace kivo::test;

// The viewer in a real engine: one viewer for all tests, on a folder of
// pages copied from tests/data/preview.
class TestHtmlViewer : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Has no parent, so it is owned here: made in initTestCase and deleted in cleanupTestCase,
    // while the folder its pages come from still exists.
    HtmlViewer *viewer = nullptr;
    // The handler connected in initTestCase holds the address of this object, so it has to stay
    // the same object for the whole run; init assigns to it in place.
    ClickRecorder clicks;
    // Messages from OnError in the order they came, emptied before each test so that a whole list
    // can be compared.
    QStringList errors;

    QString path(const QString &name) const { return dir.filePath(name); }
    // "%1" in `text` stands for the folder.
    QString inFolder(QString text) const { return text.replace("%1", dir.path()); }
    // KIVO_TEST_DATA must name the test data folder; unset, it reads as empty and the path becomes
    // "/preview/" plus the name.
    static QByteArray fixture(const QString &name)
    {
        return readBytes(qEnvironmentVariable("KIVO_TEST_DATA") + QStringLiteral("/preview/") + name);
    }
    // The viewer takes no text while a load runs (a link followed in the
    // previous case may still be loading), and a click needs the page shown.
    void showStart()
    {
        QTRY_VERIFY(!viewer->isLoading());
        viewer->LoadTextBuffer(QString::fromUtf8(fixture("start.htm")));
        QTRY_VERIFY(!viewer->isLoading());
    }
    QString text() const { return viewer->plainText(); }
    // `start`, then paragraphs up to 3 MB, too large for a data address, then "Last words".
    static QString largePage(const QString &start)
    {
        // `start` stays at the very front, because the tests of doctypes and head tags depend on
        // the parser meeting it first.
        QString page = start;
        const QString filler = "<p>Filler text that makes a document too large for a data address.</p>\n";
        // The limit is 3145728 characters. A filler line has 71, so the page passes the limit by
        // at most 70 before the last paragraph is added.
        while (page.size() < 3 * 1024 * 1024)
            page += filler;
        // The closing words stand at the very end, so a test that finds the text ending in them
        // knows the page was not cut short.
        return page + "<p>Last words</p>";
    }
    // The id is pasted into the script between single quotes, so it must not contain one itself.
    QString elementText(const QString &id)
    {
        return viewer->evaluateScript(QStringLiteral("document.getElementById('%1').textContent").arg(id))
            .toString();
    }

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test runs these slots in the order they are declared, and a slot whose name ends in _data
    // supplies the rows for the test of the same name.
    void loadLinesShowsTextBetweenProcessingEvents();
    void pageScriptsDoNotRunButOursDo();
    void remoteRequestsAreBlocked_data();
    void remoteRequestsAreBlocked();
    void rendersUnderOffscreen();
    void loadAskedForDuringALoadIsIgnored();
    void framesShowLocalPages();
    void contextMenuFollowsTheViewersPolicy();

    void linksReachFilesAndEnterHistory();
    void linkFromOlderEntryDropsNewerOnes();
    void linkHandlingByTarget_data();
    void linkHandlingByTarget();
    void anchorLinkScrollsInPlace();
    void hoveredLinkIsReported();
    void formsReportTheirFields_data();
    void formsReportTheirFields();

    void viewPositionRestoredAfterReload();
    void positionWrittenDuringLoadAppliesAfterIt();
    void pictureChangedOnDiskShowsAfterCacheEmptied();
    void picturesLoadWhenTurnedOn();
    void largeDocumentShowsWithRelativePictureAndLink();
    void largeDocumentIsDrawnOnlyOnceItHasArrivedWhole();
    void largeDocumentKeepsThePlaceOnReload();
    void largeDocumentReadsAsItsOwnMarkupSays_data();
    void largeDocumentReadsAsItsOwnMarkupSays();

    void findInView_data();
    void findInView();
    void findGoesOnwardFromTheLastMatch();
    void findStartsAtTheCaret();
    void copySelectionAfterFind();
    void printPagesToPdf_data();
    void printPagesToPdf();
    void defaultColour_data();
    void defaultColour();
    void defaultFonts();
    void fontSizesFollowTheChosenSize_data();
    void fontSizesFollowTheChosenSize();
    void fixedFontElementsTakeTheChosenFixedFont();
    void aFixedFontTheSystemLacksStillShowsFixedWidth();
};

// When a check in here fails, Qt Test runs none of the tests, so they can take the folder, the
// viewer and its engine as given.
void TestHtmlViewer::initTestCase()
{
    QVERIFY(dir.isValid());
    // The pages link to each other by relative names, so they are copied side by side under the
    // names the tests expect. A check that fails inside writeFile ends that helper and marks the
    // run as failed, but does not leave this function.
    for (const char *name : {"a.htm", "b.htm", "c.htm", "start.htm"})
        writeFile(path(name), fixture(name));
    writeFile(path("notes.txt"), "notes");
    // Its width of 16 is what later tests look for to tell that this picture really loaded.
    writePicture(path("pic.png"), 16);
    // Text loaded from memory names no file of its own, yet the tests expect its relative
    // addresses, such as pic.png or a.htm, to lead into this folder.
    QVERIFY(QDir::setCurrent(dir.path()));

    viewer = new HtmlViewer;
    // Mouse tests use fixed points such as (300, 200) and (600, 400), which have to lie inside
    // this size.
    viewer->resize(640, 480);
    viewer->show();
    // Clicks and grabbed pictures need a window that is really on screen, so nothing goes on
    // before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY2(viewer->hasEngine(), qPrintable(viewer->engineError()));
    clicks.connectTo(*viewer);
    connect(viewer, &HtmlViewer::OnError, this, [this](const QString &message) { errors.append(message); });
}

// Runs before each test and also before each row of a test with data. Fonts and font size are not
// reset here, which is why tests that change the size set it back to 12 at their end.
void TestHtmlViewer::init()
{
    viewer->clearVisitedFiles();
    // One test sets the limit to 0, which would leave the history of every later test empty.
    viewer->setHistoryMaxCount(8);
    viewer->setViewImages(true);
    viewer->setImageCacheCount(5);
    viewer->setDefFontColor(Qt::black);
    // Assigning new contents keeps the object where it is, so the handler connected once in
    // initTestCase goes on writing to it.
    clicks = ClickRecorder{{}, false};
    errors.clear();
}

void TestHtmlViewer::cleanupTestCase()
{
    // If initTestCase stopped before making the viewer, the pointer is still null and delete does
    // nothing.
    delete viewer;
}

void TestHtmlViewer::loadLinesShowsTextBetweenProcessingEvents()
{
    // A file is shown first, so that the empty DocumentFile below proves that loading lines
    // forgets the earlier file.
    viewer->loadFile(path("a.htm"));
    // Made after the first load, so the two signals counted below, true and then false, belong to
    // LoadLines alone.
    QSignalSpy processing(viewer, &HtmlViewer::OnProcessing);
    viewer->LoadLines({"<html><body>", "<p>Hello <b>world</b></p>", "</body></html>"});
    QCOMPARE(text(), QStringLiteral("Hello world"));
    QCOMPARE(viewer->DocumentFile(), QString());
    QCOMPARE(processing.size(), 2);
    QCOMPARE(processing.at(0).at(0).toBool(), true);
    QCOMPARE(processing.at(1).at(0).toBool(), false);
    QVERIFY(!viewer->isLoading());
}

// Covers both ways a page can carry script: a script element that would run during the load, and
// an onclick attribute that would run on a click.
void TestHtmlViewer::pageScriptsDoNotRunButOursDo()
{
    viewer->LoadLines({"<p id=\"t\">written</p>",
                       "<script>document.getElementById('t').textContent = 'changed';</script>",
                       "<p id=\"u\" onclick=\"this.textContent = 'clicked'\">click me</p>"});
    QCOMPARE(elementText("t"), QStringLiteral("written"));
    clickElement(*viewer, "u");
    // Shows that scripts handed in from outside do run, so the two unchanged texts come from the
    // page's own scripts being held back, not from scripting being off altogether.
    QCOMPARE(viewer->evaluateScript("6 * 7").toInt(), 42);
    QCOMPARE(elementText("u"), QStringLiteral("click me"));
}

// Each row asks for a different address, so an entry left by an earlier row cannot make a later
// one pass.
void TestHtmlViewer::remoteRequestsAreBlocked_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("picture") << "<img src=\"http://example.com/x.png\">"
                             << QUrl("http://example.com/x.png");
    QTest::newRow("style sheet") << "<link rel=\"stylesheet\" href=\"https://example.com/s.css\">"
                                 << QUrl("https://example.com/s.css");
    QTest::newRow("body background") << "<body background=\"http://example.com/bg.gif\">"
                                     << QUrl("http://example.com/bg.gif");
}

void TestHtmlViewer::remoteRequestsAreBlocked()
{
    QFETCH(QString, html);
    QFETCH(QUrl, url);
    viewer->LoadTextBuffer(html + "<p>shown</p>");
    QCOMPARE(text(), QStringLiteral("shown"));
    // The text may be readable before the engine has reported the refused request, so the list is
    // checked repeatedly.
    QTRY_VERIFY(viewer->blockedRequests().contains(url));
}

void TestHtmlViewer::rendersUnderOffscreen()
{
    QVERIFY(glShareContextPrepared());
    viewer->LoadTextBuffer("<body style=\"background: #ff0000\"></body>");
    QWidget *view = viewer->focusProxy();
    // The frame may reach the window after the load has ended. Until then grabView can return an
    // empty picture, whose pixel is an invalid colour and not red, so the comparison simply goes
    // on trying.
    QTRY_COMPARE(grabView(*viewer).pixelColor(view->width() / 2, view->height() / 2),
                 QColor(Qt::red));
}

void TestHtmlViewer::loadAskedForDuringALoadIsIgnored()
{
    // OnProcessing comes with true when a load begins, so this asks for a second load from inside
    // the first.
    const auto connection = connect(viewer, &HtmlViewer::OnProcessing, viewer, [this](bool on) {
        if (on)
            viewer->LoadTextBuffer("<p>second</p>");
    });
    viewer->LoadTextBuffer("<p>first</p>");
    // The viewer outlives this test; a handler left connected would interfere with every later
    // load.
    disconnect(connection);
    QCOMPARE(text(), QStringLiteral("first"));
}

void TestHtmlViewer::framesShowLocalPages()
{
    viewer->LoadTextBuffer("<iframe id=\"f\" src=\"c.htm\"></iframe>");
    // contentDocument is null for a frame of another origin, so reading the title through it shows
    // two things: the local page has loaded, and the outer page may look into it.
    QCOMPARE(viewer->evaluateScript("document.getElementById('f').contentDocument"
                                    ".getElementById('title').textContent").toString(),
             QStringLiteral("Page C"));
}

void TestHtmlViewer::contextMenuFollowsTheViewersPolicy()
{
    showStart();
    // With this policy a QWidget emits customContextMenuRequested and shows no menu of its own.
    viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy requested(viewer, &QWidget::customContextMenuRequested);
    QTest::mouseClick(renderWindow(*viewer), Qt::RightButton, {}, QPoint(300, 200));
    QVERIFY(requested.wait());
    // The click was given in the coordinates of the engine's window and the signal reports those
    // of the viewer; they agree because the engine fills the viewer.
    QCOMPARE(requested.first().at(0).toPoint(), QPoint(300, 200));
    // init does not reset the policy, so it is put back here.
    viewer->setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Follows two links, then walks back and forth in the history. The list has the newest file first,
// so after a.htm and b.htm index 0 is b.htm and index 1 is a.htm.
void TestHtmlViewer::linksReachFilesAndEnterHistory()
{
    showStart();
    QSignalSpy historyChanged(viewer, &HtmlViewer::OnHistoryChange);
    QVERIFY(clickAndWait(*viewer, QStringLiteral("toA"), historyChanged));
    QCOMPARE(clicks.targets, QStringList{path("a.htm")});
    QCOMPARE(viewer->DocumentFile(), path("a.htm"));
    QCOMPARE(viewer->VisitedFiles(), QStringList{path("a.htm")});
    QCOMPARE(elementText("title"), QStringLiteral("Page A"));

    // Set just before leaving the page; going back to its entry below has to bring 250 back.
    viewer->setViewPosition(250);
    QVERIFY(clickAndWait(*viewer, QStringLiteral("toBLower"), historyChanged));
    QCOMPARE(viewer->VisitedFiles(), QStringList({path("b.htm"), path("a.htm")}));
    QCOMPARE(viewer->VisitedIndex(), 0);
    // A page reached by a link starts at the top and does not take over the 250 of the page before
    // it.
    QCOMPARE(viewer->ViewPosition(), 0);
    viewer->setViewPosition(400);

    viewer->setVisitedIndex(1);
    QCOMPARE(viewer->DocumentFile(), path("a.htm"));
    QCOMPARE(elementText("title"), QStringLiteral("Page A"));
    QCOMPARE(viewer->ViewPosition(), 250);
    viewer->setVisitedIndex(0);
    QCOMPARE(viewer->DocumentFile(), path("b.htm"));
    QCOMPARE(viewer->ViewPosition(), 400);
    // Two links followed and two moves in the history make four signals.
    QCOMPARE(historyChanged.size(), 4);

    // The current index and one out of range are ignored.
    viewer->setVisitedIndex(0);
    // With two entries the last valid index is 1, so 2 is the first one out of range.
    viewer->setVisitedIndex(2);
    QCOMPARE(historyChanged.size(), 4);
    QCOMPARE(viewer->DocumentFile(), path("b.htm"));
}

void TestHtmlViewer::linkFromOlderEntryDropsNewerOnes()
{
    viewer->loadFile(path("a.htm"));
    viewer->loadFile(path("b.htm"));
    // The history is b.htm, a.htm at this point, so index 1 goes back to a.htm and leaves b.htm as
    // a newer entry.
    viewer->setVisitedIndex(1);
    QSignalSpy historyChanged(viewer, &HtmlViewer::OnHistoryChange);
    QVERIFY(clickAndWait(*viewer, QStringLiteral("toC"), historyChanged));
    // Following the link from a.htm drops b.htm and puts c.htm in front, which makes c.htm, a.htm
    // with index 0 current.
    QCOMPARE(viewer->VisitedFiles(), QStringList({path("c.htm"), path("a.htm")}));
    QCOMPARE(viewer->VisitedIndex(), 0);

    // A limit of 0 empties the list and keeps new files out of it, but files are still loaded and
    // shown.
    viewer->setHistoryMaxCount(0);
    viewer->loadFile(path("b.htm"));
    QCOMPARE(viewer->VisitedFiles(), QStringList());
    QCOMPARE(viewer->DocumentFile(), path("b.htm"));
}

// Each row names a link of the start page, whether the click handler claims the click, and the
// results expected. "%1" becomes the folder when the test runs, and an empty error means that no
// message may appear.
void TestHtmlViewer::linkHandlingByTarget_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("handle");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shown");      // empty: the text stays
    QTest::addColumn<QString>("error");

    QTest::newRow("missing page gives a message")
        << "missing" << false << "%1/gone.htm" << "" << "Can't locate file: %1/gone.htm";
    // The click handler gets the address as it stands; the message has it appended to the folder,
    // since it is looked up like a relative file name.
    QTest::newRow("remote page is taken for a missing file")
        << "remote" << false << "http://example.com/page.htm" << ""
        << "Can't locate file: %1/http://example.com/page.htm";
    QTest::newRow("text file is offered and not followed")
        << "notes" << false << "%1/notes.txt" << "" << "";
    // The same link leads to a.htm when it is not claimed, so the page staying put is due to the
    // handler's answer.
    QTest::newRow("handled page link is not followed") << "toA" << true << "%1/a.htm" << "" << "";
    QTest::newRow("picture is shown alone") << "pic" << false << "%1/pic.png" << "%1/pic.png" << "";
    QTest::newRow("link for a new window is followed here")
        << "blank" << false << "%1/a.htm" << "%1/a.htm" << "";
}

void TestHtmlViewer::linkHandlingByTarget()
{
    QFETCH(QString, link);
    QFETCH(bool, handle);
    QFETCH(QString, target);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    showStart();
    // Set after showStart and before the click, because the recorder answers with the value it
    // holds when the signal arrives.
    clicks.handle = handle;
    clickElement(*viewer, link);
    // The target is seen when the click is taken; a page it leads to is in
    // the history once it has loaded.
    QTRY_COMPARE(clicks.targets.size(), 1);
    // The click may have started a load; the shown file and the history are settled only when it
    // is over.
    QTRY_VERIFY(!viewer->isLoading());
    QCOMPARE(clicks.targets.first(), inFolder(target));
    // For an empty `shown` this expects an empty name: the start page came in as text and has no
    // file.
    QCOMPARE(viewer->DocumentFile(), inFolder(shown));
    // A page or picture that was followed is the sole entry, since init cleared the history and
    // text loads add nothing to it.
    QCOMPARE(viewer->VisitedFiles(), shown.isEmpty() ? QStringList() : QStringList{inFolder(shown)});
    QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{inFolder(error)});
    if (shown.endsWith("pic.png"))
        QCOMPARE(viewer->evaluateScript("document.images[0].naturalWidth").toInt(), 16);
}

void TestHtmlViewer::anchorLinkScrollsInPlace()
{
    showStart();
    viewer->setViewPosition(0);
    clickElement(*viewer, "toEnd");
    // A jump within the page is offered as "#end", without the folder that links to files get.
    QTRY_COMPARE(clicks.targets, QStringList{"#end"});
    QVERIFY(viewer->ViewPosition() > 1000);
    QCOMPARE(viewer->DocumentFile(), QString());
    QCOMPARE(text().contains("Start text"), true);

    // Handled, the jump is not made.
    clicks.handle = true;
    // The first jump left the view far down. clickElement scrolls to a link that is out of view,
    // which would shift the position checked below, so the view returns to the top first.
    viewer->setViewPosition(0);
    clickElement(*viewer, "toEnd");
    // The count is 2 because the target of the first click is still in the list.
    QTRY_COMPARE(clicks.targets.size(), 2);
    QCOMPARE(viewer->ViewPosition(), 0);
}

void TestHtmlViewer::hoveredLinkIsReported()
{
    showStart();
    viewer->setViewPosition(0);
    QSignalSpy covered(viewer, &HtmlViewer::OnHotSpotCovered);
    moveMouse(renderWindow(*viewer), elementCentre(*viewer, "toA"));
    // The empty check comes first because last() may not be called on an empty list; the && stops
    // there until a signal has arrived.
    QTRY_VERIFY(!covered.isEmpty() && covered.last().at(0).toString() == path("a.htm"));
    // This point must be free of links in the start page; leaving a link is reported as an empty
    // target.
    moveMouse(renderWindow(*viewer), QPoint(600, 400));
    QTRY_COMPARE(covered.last().at(0).toString(), QString());
}

// Fields are expected as "name=value" in a fixed order. A name that occurs twice, as colour does,
// is listed twice, and the action carries no folder in front.
void TestHtmlViewer::formsReportTheirFields_data()
{
    QTest::addColumn<QString>("submit");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("GET form with every kind of field")
        << "getSubmit" << "cgi-bin/find.cgi" << "GET"
        << QStringList({"q=two words", "lang=en", "pw=secret", "note=Line", "bold=yes",
                        "size=large", "colour=green", "colour=b"});
    // The submit button has a name here, so it adds a field of its own, "send=Send".
    QTest::newRow("POST form with a named submit button")
        << "postSubmit" << "/cgi-bin/post.cgi" << "POST" << QStringList({"name=Ann", "one=2", "send=Send"});
}

void TestHtmlViewer::formsReportTheirFields()
{
    QFETCH(QString, submit);
    QFETCH(QString, action);
    QFETCH(QString, method);
    QFETCH(QStringList, fields);
    viewer->LoadTextBuffer(QString::fromUtf8(fixture("form.htm")));
    QSignalSpy submitted(viewer, &HtmlViewer::OnFormSubmit);
    clickElement(*viewer, submit);
    QVERIFY(submitted.wait());
    QCOMPARE(submitted.size(), 1);
    QCOMPARE(submitted.at(0).at(0).toString(), action);
    QCOMPARE(submitted.at(0).at(1).toString(), method);
    QCOMPARE(submitted.at(0).at(2).toStringList(), fields);
    // Nothing was sent anywhere: the form is still shown.
    QVERIFY(viewer->evaluateScript("!!document.getElementById('getForm')").toBool());
    // Still empty, so submitting did not lead the viewer to a file either.
    QCOMPARE(viewer->DocumentFile(), QString());
}

void TestHtmlViewer::viewPositionRestoredAfterReload()
{
    const QString page = QString::fromUtf8(fixture("start.htm"));
    viewer->LoadTextBuffer(page);
    viewer->setViewPosition(700);
    const int position = viewer->ViewPosition();
    // Confirms that the page is long enough to scroll to 700; a shorter one would stop earlier and
    // make the later comparison meaningless.
    QCOMPARE(position, 700);
    viewer->LoadTextBuffer(page + "<p>one more line</p>");
    // A new load begins at the top even when the text is nearly the same, so keeping the place is
    // up to the caller, who saves the position and sets it again.
    QCOMPARE(viewer->ViewPosition(), 0);
    viewer->setViewPosition(position);
    QCOMPARE(viewer->ViewPosition(), 700);
}

// A position set while a load runs cannot apply to the page still coming in; it has to be kept and
// used once that page is there.
void TestHtmlViewer::positionWrittenDuringLoadAppliesAfterIt()
{
    const auto connection = connect(viewer, &HtmlViewer::OnProcessing, viewer, [this](bool on) {
        if (on)
            viewer->setViewPosition(300);
    });
    showStart();
    disconnect(connection);
    QCOMPARE(viewer->ViewPosition(), 300);
}

void TestHtmlViewer::pictureChangedOnDiskShowsAfterCacheEmptied()
{
    writePicture(path("fresh.png"), 10);
    const QString page = "<img id=\"p\" src=\"fresh.png\">";
    viewer->LoadTextBuffer(page);
    QCOMPARE(naturalWidth(*viewer, "p"), 10);
    // Same name, new contents: only the width, 10 before and 20 now, tells which version is shown.
    writePicture(path("fresh.png"), 20);
    // Without this the engine could answer the second load with the picture it already holds and
    // show a width of 10.
    viewer->setImageCacheCount(0);
    viewer->LoadTextBuffer(page);
    QCOMPARE(naturalWidth(*viewer, "p"), 20);
}

void TestHtmlViewer::picturesLoadWhenTurnedOn()
{
    // As Home refreshes: empty cache, pictures off for the load, then on.
    writePicture(path("later.png"), 12);
    viewer->setImageCacheCount(0);
    viewer->setViewImages(false);
    viewer->LoadTextBuffer("<img id=\"p\" src=\"later.png\">");
    // naturalWidth is 0 for a picture that has not been loaded.
    QCOMPARE(naturalWidth(*viewer, "p"), 0);
    viewer->setImageCacheCount(5);
    viewer->setViewImages(true);
    // No text is loaded again: turning pictures on must fetch the one in the page already shown,
    // which takes a moment, hence the retries.
    QTRY_COMPARE(naturalWidth(*viewer, "p"), 12);
}

void TestHtmlViewer::largeDocumentShowsWithRelativePictureAndLink()
{
    // The picture and the link come first and the filler after them, to check that relative
    // addresses still lead into the folder when the text is too large for a data address.
    QString page = "<img id=\"pic\" src=\"pic.png\"><p><a id=\"toA\" href=\"a.htm\">A</a></p>";
    const QString filler = "<p>Filler text that makes a document too large for a data address.</p>\n";
    while (page.size() < 3 * 1024 * 1024)
        page += filler;
    page += "<p>Last words</p>";
    viewer->LoadTextBuffer(page);
    QVERIFY(text().endsWith("Last words"));
    QCOMPARE(naturalWidth(*viewer, "pic"), 16);
    clickElement(*viewer, "toA");
    QTRY_COMPARE(viewer->DocumentFile(), path("a.htm"));
    QCOMPARE(clicks.targets, QStringList{path("a.htm")});
}

// Drawn while it arrives, a large page is laid out again for every piece
// of it that comes in, which makes it slow to show.
void TestHtmlViewer::largeDocumentIsDrawnOnlyOnceItHasArrivedWhole()
{
    viewer->LoadTextBuffer(largePage("<p>First words</p>"));
    QVERIFY(text().endsWith("Last words"));
    // Gives the time of the first paint in milliseconds, or -1 while the page has no paint entry,
    // so a result of 0 or more means that something was drawn.
    const auto firstPaint = [this] {
        return viewer->evaluateScript("(performance.getEntriesByType('paint')[0] || {startTime: -1}).startTime")
            .toDouble();
    };
    QTRY_VERIFY_WITH_TIMEOUT(firstPaint() >= 0, 10000);
    // Paint times count from the start of the navigation, so both response times are made relative
    // to it as well and the three can be compared.
    const double arrived = viewer->evaluateScript("performance.timing.responseEnd - performance.timing.navigationStart")
                               .toDouble();
    const double started = viewer->evaluateScript("performance.timing.responseStart - performance.timing.navigationStart")
                               .toDouble();
    // With no span between the first and the last byte, the comparison below would say nothing
    // about drawing early.
    QVERIFY2(arrived - started > 0, "the document arrived in no time");
    // Allows drawing in the last tenth of the arrival. If the text arrives from 100 ms to 300 ms,
    // the first paint may come at 280 ms or later.
    QVERIFY2(firstPaint() >= started + 0.9 * (arrived - started),
             qPrintable(QStringLiteral("first drawn at %1 ms; the document arrived from %2 ms to %3 ms")
                            .arg(firstPaint()).arg(started).arg(arrived)));
}

void TestHtmlViewer::largeDocumentKeepsThePlaceOnReload()
{
    // Same steps as for the short page, at ten times the position, since a large page must also be
    // ready to scroll when the position is set again.
    const QString page = largePage("<p>First words</p>");
    viewer->LoadTextBuffer(page);
    viewer->setViewPosition(7000);
    const int position = viewer->ViewPosition();
    QCOMPARE(position, 7000);
    viewer->LoadTextBuffer(page + "<p>one more line</p>");
    viewer->setViewPosition(position);
    QCOMPARE(viewer->ViewPosition(), 7000);
}

// Each row gives the start of a large page and what the parser should make of it, joined by "|".
// Anything placed ahead of the page's own markup could change these values, for example turn
// CSS1Compat, the standards mode, into BackCompat.
void TestHtmlViewer::largeDocumentReadsAsItsOwnMarkupSays_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("read");
    // The mode, the html element's lang and first child, the head's data-x, the title.
    QTest::newRow("doctype, html and head tags")
        << "<!DOCTYPE html>\n<html lang=\"de\"><head data-x=\"h\"><title>T</title></head><body>"
        << "CSS1Compat|de|HEAD|h|T";
    QTest::newRow("blanks and a comment before the doctype")
        << "  \n<!-- made by hand -->\n<!doctype html><html><body>" << "CSS1Compat||HEAD||";
    QTest::newRow("no doctype: quirks mode") << "<html lang=en><head data-x=h></head><body>"
                                              << "BackCompat|en|HEAD|h|";
    // A search for the end of a tag that stopped at the first ">" would cut these tags in the
    // middle of a value.
    QTest::newRow("\">\" inside quoted attribute values")
        << "<!DOCTYPE html><html lang='a>b' data-y=\"1\"><head data-x = \"h>\"><title>T</title></head>"
        << "CSS1Compat|a>b|HEAD|h>|T";
    // The parser adds the missing html and head elements itself, so HEAD is still the first child
    // and the title is found.
    QTest::newRow("neither html nor head tag") << "<!DOCTYPE html><title>T</title><p>Text" << "CSS1Compat||HEAD||T";
    // The comment becomes the first child of the html element, ahead of the head, so its node name
    // is expected in third place.
    QTest::newRow("comment after the html tag")
        << "<!DOCTYPE html><html lang=en><!-- note --><head data-x=h><title>T</title></head>"
        << "CSS1Compat|en|#comment|h|T";
    QTest::newRow("text first") << "Plain words <b>first</b>" << "BackCompat||HEAD||";
}

void TestHtmlViewer::largeDocumentReadsAsItsOwnMarkupSays()
{
    QFETCH(QString, start);
    QFETCH(QString, read);
    viewer->LoadTextBuffer(largePage(start));
    QVERIFY(text().endsWith("Last words"));
    // compatMode tells standards from quirks mode. A missing data-x is null and is turned into an
    // empty string, so that each row has five parts.
    QCOMPARE(viewer->evaluateScript(
                 "[document.compatMode, document.documentElement.lang, document.documentElement.firstChild.nodeName,"
                 " document.head.getAttribute('data-x') || '', document.title].join('|')")
                 .toString(),
             read);
}

void TestHtmlViewer::findInView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("found");
    QTest::newRow("same case") << "Alpha" << true << true;
    QTest::newRow("other case, case ignored") << "ALPHA" << false << true;
    QTest::newRow("other case, case matched") << "ALPHA" << true << false;
    QTest::newRow("absent") << "omega" << false << false;
    // An empty string occurs in any text, but the viewer is expected to report it as not found.
    QTest::newRow("empty text") << "" << false << false;
}

void TestHtmlViewer::findInView()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, found);
    // Loaded afresh for each row, so the search starts at the top and not behind an earlier match.
    viewer->LoadTextBuffer("<p>Alpha beta gamma</p>");
    QCOMPARE(viewer->FindInView(text, matchCase), found);
}

void TestHtmlViewer::findGoesOnwardFromTheLastMatch()
{
    // The block of 4000 pixels puts the second match far below the view, so the scroll position
    // tells which of the two was found.
    viewer->LoadTextBuffer("<p>marker one</p><div style=\"height: 4000px\"></div><p>marker two</p>");
    QVERIFY(viewer->FindInView("marker", false));
    QCOMPARE(viewer->ViewPosition(), 0);
    QVERIFY(viewer->FindInView("marker", false));
    QVERIFY(viewer->ViewPosition() > 3000);
    // Onward only: past the last match there is none.
    QVERIFY(!viewer->FindInView("marker", false));
    // The failed search leaves the last match selected.
    QCOMPARE(viewer->selectedText(), QStringLiteral("marker"));
}

void TestHtmlViewer::findStartsAtTheCaret()
{
    viewer->LoadTextBuffer("<p>marker one</p><p id=\"middle\">click here</p>"
                           "<div style=\"height: 4000px\"></div><p>marker two</p>");
    clickElement(*viewer, "middle");
    // The page handles the click in its own time; searching before the selection has a range could
    // start from the top.
    QTRY_VERIFY(viewer->evaluateScript("window.getSelection().rangeCount").toInt() > 0);
    QVERIFY(viewer->FindInView("marker", false));
    // A search from the top would have found "marker one" and left the view near 0; being past
    // 3000 means it began at the caret in the middle paragraph.
    QVERIFY(viewer->ViewPosition() > 3000);
}

void TestHtmlViewer::copySelectionAfterFind()
{
    viewer->LoadTextBuffer("<p>Alpha beta gamma</p>");
    // Emptied first so that a "beta" left over from elsewhere cannot pass for the copied one.
    QGuiApplication::clipboard()->clear();
    QVERIFY(viewer->FindInView("beta", false));
    // The selection may be reported a little after the search has returned, and CopySelection
    // needs it.
    QTRY_COMPARE(viewer->selectedText(), QStringLiteral("beta"));
    viewer->CopySelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("beta"));
}

// Pages count from 1, and a last page of 9999, far beyond the three there are, means up to the
// end.
void TestHtmlViewer::printPagesToPdf_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("all pages") << 1 << 9999 << QStringList({"First page", "Second page", "Third page"})
                               << QStringList();
    QTest::newRow("second page only") << 2 << 2 << QStringList({"Second page"})
                                      << QStringList({"First page", "Third page"});
    QTest::newRow("from the second page to the end") << 2 << 9999
                                                     << QStringList({"Second page", "Third page"})
                                                     << QStringList({"First page"});
}

void TestHtmlViewer::printPagesToPdf()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    // Each paragraph after the first forces a new page, so the words found in the PDF tell which
    // pages were printed.
    viewer->LoadTextBuffer("<p>First page</p>"
                           "<p style=\"page-break-before: always\">Second page</p>"
                           "<p style=\"page-break-before: always\">Third page</p>");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("print.pdf"));
    QVERIFY(viewer->PrintPages(printer, first, last));

    QProcess pdftotext;
    // Needs the pdftotext program on the machine; "-" makes it write the text to standard output.
    // If it cannot be started, the wait fails and so does the test.
    pdftotext.start("pdftotext", {path("print.pdf"), "-"});
    QVERIFY(pdftotext.waitForFinished());
    const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString &words : printed)
        QVERIFY2(pdfText.contains(words), qPrintable(pdfText));
    for (const QString &words : left)
        QVERIFY2(!pdfText.contains(words), qPrintable(pdfText));
}

// The default is red in every row, so rgb(255, 0, 0) means that the default was used and another
// colour that the page's own choice won.
void TestHtmlViewer::defaultColour_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("colour");
    QTest::newRow("text without a colour takes the default")
        << "<p id=\"t\">text</p>" << "rgb(255, 0, 0)";
    QTest::newRow("BODY TEXT wins") << "<body text=\"#008000\"><p id=\"t\">text</p></body>"
                                    << "rgb(0, 128, 0)";
    QTest::newRow("style sheet wins") << "<style>p { color: #0000ff; }</style><p id=\"t\">text</p>"
                                      << "rgb(0, 0, 255)";
    // Without a doctype the page is in quirks mode, where tables take text properties by other
    // rules than in standards mode; the cell must still get the default.
    QTest::newRow("table without a doctype takes the default")
        << "<table><tr><td id=\"t\">cell</td></tr></table>" << "rgb(255, 0, 0)";
    QTest::newRow("table with a doctype inherits BODY TEXT")
        << "<!DOCTYPE html><body text=\"#008000\"><table><tr><td id=\"t\">cell</td></tr></table></body>"
        << "rgb(0, 128, 0)";
}

void TestHtmlViewer::defaultColour()
{
    QFETCH(QString, html);
    QFETCH(QString, colour);
    // Set before the load; init returns it to black for the next test.
    viewer->setDefFontColor(Qt::red);
    viewer->LoadTextBuffer(html);
    // The computed colour reads as rgb(...) however the page wrote it, so names and hex values can
    // be compared alike.
    QCOMPARE(viewer->evaluateScript("getComputedStyle(document.getElementById('t')).color").toString(),
             colour);
}

void TestHtmlViewer::defaultFonts()
{
    viewer->setDefFontName("DejaVu Serif");
    viewer->setDefPreFontName("DejaVu Sans Mono");
    viewer->setDefFontSize(15);
    viewer->LoadTextBuffer("<p id=\"p\">text</p><pre id=\"pre\">code</pre>");
    const QString style = "getComputedStyle(document.getElementById('%1')).%2";
    // 15 points at 96 pixels to 72 points are 15 * 96 / 72 = 20 pixels.
    QCOMPARE(viewer->evaluateScript(style.arg("p", "fontSize")).toString(), QStringLiteral("20px"));
    // Browsers commonly give fixed-width text a smaller default size, so the pre element is
    // checked separately for the same 20 pixels.
    QCOMPARE(viewer->evaluateScript(style.arg("pre", "fontSize")).toString(), QStringLiteral("20px"));
    QCOMPARE(viewer->DefFontName(), QStringLiteral("DejaVu Serif"));
    viewer->setDefFontSize(12);
}

// Expected sizes are the 20 pixels times the factor of the keyword: size 1 is 0.75 (15px), 5 is
// 1.5 (30px) and 7 is 3 (60px). Relative sizes count from 3, so +1 is size 4 at 1.2 (24px) and -1
// is size 2 at 8/9 (17.78px).
void TestHtmlViewer::fontSizesFollowTheChosenSize_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("size");
    // 15 points are 20 pixels; FONT SIZE 1 to 7 are the CSS keyword sizes.
    QTest::newRow("FONT SIZE=1") << "<font id=\"t\" size=\"1\">x</font>" << "15px";
    QTest::newRow("FONT SIZE=3 is the chosen size") << "<font id=\"t\" size=\"3\">x</font>" << "20px";
    QTest::newRow("FONT SIZE=5") << "<font id=\"t\" size=\"5\">x</font>" << "30px";
    QTest::newRow("FONT SIZE=7") << "<font id=\"t\" size=\"7\">x</font>" << "60px";
    QTest::newRow("FONT SIZE=+1 counts from 3") << "<font id=\"t\" size=\"+1\">x</font>" << "24px";
    QTest::newRow("FONT SIZE=-1 counts from 3") << "<font id=\"t\" size=\"-1\">x</font>" << "17.78px";
    QTest::newRow("FONT SIZE=9 is size 7") << "<font id=\"t\" size=\"9\">x</font>" << "60px";
    // A top-level heading is 2em by default, so 20 pixels become 40.
    QTest::newRow("a heading scales the chosen size") << "<h1 id=\"t\">x</h1>" << "40px";
    QTest::newRow("a style sheet's size wins")
        << "<style>font { font-size: 11px; }</style><font id=\"t\" size=\"5\">x</font>" << "11px";
    QTest::newRow("in a table without a doctype")
        << "<table><tr><td><font id=\"t\" size=\"5\">x</font></td></tr></table>" << "30px";
}

void TestHtmlViewer::fontSizesFollowTheChosenSize()
{
    QFETCH(QString, html);
    QFETCH(QString, size);
    viewer->setDefFontSize(15);
    viewer->LoadTextBuffer(html);
    QCOMPARE(viewer->evaluateScript("getComputedStyle(document.getElementById('t')).fontSize").toString(),
             size);
    // init leaves the font size alone, so later tests rely on this.
    viewer->setDefFontSize(12);
}

void TestHtmlViewer::fixedFontElementsTakeTheChosenFixedFont()
{
    viewer->setDefFontName("DejaVu Serif");
    viewer->setDefPreFontName("DejaVu Sans Mono");
    viewer->LoadTextBuffer("<p id=\"p\">text <code id=\"code\">c</code> <tt id=\"tt\">t</tt>"
                           " <kbd id=\"kbd\">k</kbd> <samp id=\"samp\">s</samp></p><pre id=\"pre\">code</pre>");
    const QString family = "getComputedStyle(document.getElementById('%1')).fontFamily";
    // Only the start is compared, because fallback fonts may follow the chosen one in the list.
    QVERIFY(viewer->evaluateScript(family.arg("p")).toString().startsWith(QStringLiteral("\"DejaVu Serif\"")));
    for (const char *id : {"code", "tt", "kbd", "samp", "pre"}) {
        const QString shown = viewer->evaluateScript(family.arg(id)).toString();
        QVERIFY2(shown.startsWith(QStringLiteral("\"DejaVu Sans Mono\"")), qPrintable(shown));
    }
}

// Ten narrow and ten wide letters come out equally wide only in a fixed-width font, so equal
// widths show that the fallback is one, whatever its name.
void TestHtmlViewer::aFixedFontTheSystemLacksStillShowsFixedWidth()
{
    viewer->setDefPreFontName("No Such Fixed Font");
    viewer->LoadTextBuffer("<pre><span id=\"narrow\">iiiiiiiiii</span>\n<span id=\"wide\">MMMMMMMMMM</span></pre>");
    const QString width = "document.getElementById('%1').getBoundingClientRect().width";
    const double narrow = viewer->evaluateScript(width.arg("narrow")).toDouble();
    // Rules out that both widths are 0, which would make the comparison below pass without any
    // text measured.
    QVERIFY(narrow > 0);
    QCOMPARE(narrow, viewer->evaluateScript(width.arg("wide")).toDouble());
    // Puts back a font that the other tests use, since init does not reset font names.
    viewer->setDefPreFontName("DejaVu Sans Mono");
}

QTEST_MAIN(TestHtmlViewer)
#include "tst_htmlviewer.moc"
