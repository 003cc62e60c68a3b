// A long preview load never locks the user out: while it runs, the
// "HTML Document" tab, the menus and the window's close request answer at
// once. The viewer's engine here is a fake whose loads end when the test
// says, so that "while it loads" lasts as long as the test needs.
#include "Dlgrepl.h"
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "SyncCall.h"
#include "TextControl.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPluginLoader>
#include <QStackedWidget>
#include <QTabBar>
#include "FakeEngineProbe.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {

const QString SaveQuestion = QStringLiteral("Save changes to HTML file?");

// About 5 MB of markup.
QByteArray bigPage()
{
    QByteArray page = "<HTML><BODY>\r\n";
    for (int row = 0; page.size() < 5'000'000; ++row)
        page += "<P>Row " + QByteArray::number(row) + " of a long page, with some text in it</P>\r\n";
    return page + "</BODY></HTML>\r\n";
}

void clickTab(TFM_MainForm &window, int tab)
{
    QTest::mouseClick(window.TabSet1, Qt::LeftButton, {}, window.TabSet1->tabRect(tab).center());
}

} // namespace

class TestPreviewLockout : public QObject {
    Q_OBJECT

    QObject *engine = nullptr;
    std::unique_ptr<QTemporaryDir> home;
    test::ScriptedPrompts prompts;
    QString page;

    int loadsStarted() const { return test::fakeEngineCount(engine, "loadsStarted"); }
    int scriptsRun() const { return test::fakeEngineCount(engine, "scriptsRun"); }
    int searchesRun() const { return test::fakeEngineCount(engine, "searchesRun"); }
    QString lastHtml() const
    {
        QString html;
        QMetaObject::invokeMethod(engine, "lastHtml", Q_RETURN_ARG(QString, html));
        return html;
    }
    void finishLoad(int nth)
    {
        QMetaObject::invokeMethod(engine, "finishLoad", Q_ARG(int, nth), Q_ARG(bool, true));
    }

    std::unique_ptr<TFM_MainForm> makeWindow(const QStringList &arguments)
    {
        TFM_MainForm::Options options;
        options.arguments = arguments;
        options.showAbout = [](QWidget *) {};
        return std::make_unique<TFM_MainForm>(prompts, options);
    }

    // The big page in the preview, opened from the command line or switched
    // to in `window`; returns once its load has started (the number of loads
    // before it in `loadsBefore`).
    void startBigLoad(bool fromCommandLine, std::unique_ptr<TFM_MainForm> &window, int &loadsBefore)
    {
        loadsBefore = loadsStarted();
        window = makeWindow(fromCommandLine ? QStringList{page} : QStringList{});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (!fromCommandLine) {
            QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 10000);
            window->fileCommands().OpenDocument(page);
            clickTab(*window, 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(loadsStarted(), loadsBefore + 1, 10000);
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_VIEWER_ENGINE", KIVO_FAKE_VIEWER_ENGINE);
        engine = QPluginLoader(QStringLiteral(KIVO_FAKE_VIEWER_ENGINE)).instance();
        QVERIFY(engine);
    }

    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        prompts = test::ScriptedPrompts();
        page = home->filePath(QStringLiteral("big.htm"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = bigPage();
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }

    void theWindowAnswersWhileALongLoadRuns_data()
    {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("page opened from the command line") << true;
        QTest::newRow("page switched to") << false;
    }
    void theWindowAnswersWhileALongLoadRuns()
    {
        QFETCH(bool, fromCommandLine);
        int before = 0;
        std::unique_ptr<TFM_MainForm> window;
        startBigLoad(fromCommandLine, window, before);
        if (QTest::currentTestFailed())
            return;
        HtmlViewer &viewer = *window->ViewPage;
        QVERIFY(viewer.isLoading());
        QVERIFY(!waitInProgress());
        QTRY_VERIFY(window->StartupDone());

        // The document comes back at once and takes typing.
        clickTab(*window, 0);
        QCOMPARE(window->NB_MainWindow->currentIndex(), 0);
        QVERIFY(window->HTML_WINDOW->isVisible());
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("Z"));
        QVERIFY(window->textControl().text().startsWith(QLatin1Char('Z')));

        // A menu opens.
        QMenuBar *bar = window->menuBar();
        QAction *fileItem = bar->actions().constFirst();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileItem).center());
        QTRY_VERIFY(fileItem->menu()->isVisible());
        fileItem->menu()->hide();

        // A close request asks about the edit; refused, the window stays.
        prompts.answers.enqueue(Answer::Cancel);
        QVERIFY(!window->close());
        QCOMPARE(prompts.messageTexts(), QStringList{SaveQuestion});
        QVERIFY(window->isVisible());
        QVERIFY(viewer.isLoading());   // all the while

        // Once the load has ended, the preview shows the page as edited.
        finishLoad(before);
        QTRY_VERIFY(!viewer.isLoading());
        clickTab(*window, 1);
        QCOMPARE(window->NB_MainWindow->currentIndex(), 1);
        QCOMPARE(loadsStarted(), before + 2);
        QVERIFY(lastHtml().startsWith(QLatin1Char('Z')));
        QVERIFY(lastHtml().endsWith(QStringLiteral("</BODY></HTML>")));
        finishLoad(before + 1);
        QTRY_VERIFY(!viewer.isLoading());
        QVERIFY(window->TabSet1->isEnabled());
        QVERIFY(prompts.unexpected.isEmpty());
    }

    // Closing while the load runs: the usual question, then the window goes
    // and is destroyed with the load unfinished.
    void closingDuringALongLoadClosesCleanly()
    {
        int before = 0;
        std::unique_ptr<TFM_MainForm> window;
        startBigLoad(true, window, before);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(window->ViewPage->isLoading());
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("Z"));
        prompts.answers.enqueue(Answer::No);

        QVERIFY(window->close());

        QCOMPARE(prompts.messageTexts(), QStringList{SaveQuestion});
        QVERIFY(!window->isVisible());
        QVERIFY(window->ViewPage->isLoading());
        window.reset();
        QVERIFY(prompts.unexpected.isEmpty());
    }

    // Find in the preview while its page loads waits for the page, and then
    // tells what the page holds, not a "not found" for the page not yet there.
    void findInThePreviewWaitsForTheLoad_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("messagesAfterTheLoad");
        QTest::newRow("text on the page") << QStringLiteral("Row 12 of a long page") << QStringList{};
        QTest::newRow("text not on the page")
            << QStringLiteral("Words on no row")
            << QStringList{QStringLiteral("Search String \"Words on no row\" not found")};
    }
    void findInThePreviewWaitsForTheLoad()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, messagesAfterTheLoad);
        int before = 0;
        std::unique_ptr<TFM_MainForm> window;
        startBigLoad(true, window, before);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(window->StartupDone());
        window->ViewPage->setFocus();
        window->replaceDialog().CB_Find->setEditText(text);
        const int searchesBefore = searchesRun();

        window->menuAction(QStringLiteral("MNU_FindNext"))->trigger();

        QVERIFY(window->ViewPage->isLoading());
        QCOMPARE(prompts.messageTexts(), QStringList{});
        QCOMPARE(searchesRun(), searchesBefore);
        finishLoad(before);
        QTRY_COMPARE(searchesRun(), searchesBefore + 1);
        QCOMPARE(prompts.messageTexts(), messagesAfterTheLoad);
        QVERIFY(prompts.unexpected.isEmpty());
    }

    // The first switch to a page never shown asks the engine for no place:
    // the view of a viewer that showed nothing is at the top.
    void theFirstPreviewMakesNoPositionRoundTrip()
    {
        const int scriptsBefore = scriptsRun();
        int before = 0;
        std::unique_ptr<TFM_MainForm> window;
        startBigLoad(true, window, before);
        if (QTest::currentTestFailed())
            return;
        finishLoad(before);
        QTRY_VERIFY(!window->ViewPage->isLoading());
        QCOMPARE(window->NB_MainWindow->currentIndex(), 1);
        QCOMPARE(scriptsRun(), scriptsBefore);
    }
};

QTEST_MAIN(TestPreviewLockout)
#include "tst_previewlockout.moc"
