// The preview beside the text: its Options item and setting, the split
// layout and the classic one given back, the refresh after a pause in
// typing, and the caret put on a line the page names. The viewer's engine is
// the fake of tests/preview, whose loads end when the test says.
#include "FakeEngineProbe.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "PreviewController.h"
#include "ScriptedPrompts.h"
#include "ShellCommands.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QAction>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPluginLoader>
#include <QProcessEnvironment>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// Drives whole main windows against an engine plugin whose loads end only when the test ends them.
// A typical test makes a window, triggers the MNU_PreviewBeside item, ends a load that is still
// running, and then checks the widgets, the settings file or the text sent to the engine. The
// engine object is shared by all the tests, so its load count runs on from one to the next and is
// compared with an earlier reading, not with a fixed number. The settings folder and the scripted
// prompts are renewed before each test, so a choice saved by one test does not reach another.
class TestPreviewBeside : public QObject {
    Q_OBJECT

    QObject *engine = nullptr;
    // Held by pointer so that init() can put a new folder in its place; the old QTemporaryDir
    // removes its files when it is replaced.
    std::unique_ptr<QTemporaryDir> home;
    test::ScriptedPrompts prompts;

    int loadsStarted() const { return test::fakeEngineCount(engine, "loadsStarted"); }
    QString lastHtml() const
    {
        QString html;
        QMetaObject::invokeMethod(engine, "lastHtml", Q_RETURN_ARG(QString, html));
        return html;
    }
    void finishLoad(int nth) { QMetaObject::invokeMethod(engine, "finishLoad", Q_ARG(int, nth), Q_ARG(bool, true)); }
    // Loads are numbered from 0, so after three starts the last one is number 2. With no load
    // started this would ask for number -1, so callers first check isLoading() or have seen the
    // count rise.
    void finishLastLoad() { finishLoad(loadsStarted() - 1); }

    QString iniPath() const { return home->filePath(QStringLiteral("KIVO.INI")); }

    std::unique_ptr<TFM_MainForm> makeWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        auto window = std::make_unique<TFM_MainForm>(prompts, options);
        window->resize(900, 500);
        window->show();
        // QVERIFY cannot be used in a function that returns a value, so a window that never shows
        // is reported as null and each caller checks for it.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

    // The preview's page is the parent of the viewer, and it is this whole page that moves between
    // the notebook and the splitter, not the viewer alone.
    static QWidget *previewPage(TFM_MainForm &window) { return window.ViewPage->parentWidget(); }

    // The classic layout: the notebook in the window's column under the
    // directory bar, with the text's page and the preview's page.
    static void verifyClassicLayout(TFM_MainForm &window)
    {
        auto *column = qobject_cast<QBoxLayout *>(window.centralWidget()->layout());
        QVERIFY(column);
        // Item 2 is the third place in the column, and the stretch of 1 on that same place lets
        // the notebook take the spare height. Both are checked because a notebook put back by hand
        // could lose either.
        QCOMPARE(column->indexOf(window.NB_MainWindow), 2);
        QCOMPARE(column->stretch(2), 1);
        QCOMPARE(window.NB_MainWindow->count(), 2);
        QCOMPARE(window.NB_MainWindow->widget(0)->objectName(), QStringLiteral("HTML_CODE"));
        QCOMPARE(window.NB_MainWindow->widget(1), previewPage(window));
        QCOMPARE(window.NB_MainWindow->currentIndex(), window.TabSet1->currentIndex());
        // The splitter may be missing, as in a window that was never split, or may be kept hidden;
        // both count as classic.
        QVERIFY(!window.SP_Beside || !window.SP_Beside->isVisible());
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_VIEWER_ENGINE", KIVO_FAKE_VIEWER_ENGINE);
        // Qt keeps one root object for each plugin in a process, so the loads counted here are
        // those of the engine the viewer uses. The plugin stays loaded after this temporary loader
        // is gone, which keeps the pointer good for the whole run.
        engine = QPluginLoader(QStringLiteral(KIVO_FAKE_VIEWER_ENGINE)).instance();
        QVERIFY(engine);
    }

    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        prompts = test::ScriptedPrompts();
    }

    void cleanup() { prompts.verifyNoUnexpectedMessages(); }

    void theItemIsOffAtFirstAndComesAfterTheOtherFeatureItems()
    {
        auto window = makeWindow();
        QVERIFY(window);
        QAction *item = window->menuAction(QStringLiteral("MNU_PreviewBeside"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Preview Beside the Te&xt"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F12));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        auto *options = window->findChild<QMenu *>(QStringLiteral("MNU_Options"));
        QVERIFY(options);
        const QList<QAction *> items = options->actions();
        const qsizetype at = items.indexOf(item);
        // The value() calls below give null for a place past the end, so a menu that is too short
        // fails the comparison instead of reading outside the list.
        QVERIFY(at > items.indexOf(window->MNU_Colouring));
        // Followed by the spelling items, then "Show Images in Preview".
        QCOMPARE(items.value(at + 1), window->MNU_Spelling);
        QCOMPARE(items.value(at + 3), window->MNU_ShowImage);
        // No other item of the window answers F12.
        for (QAction *other : window->findChildren<QAction *>())
            if (other != item)
                QVERIFY2(!other->shortcuts().contains(QKeySequence(Qt::Key_F12)), qPrintable(other->objectName()));
        verifyClassicLayout(*window);
    }

    void turnedOnTheTextAndThePageStandSideBySideAndOffGivesTheClassicLayoutBack_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("from the document") << 0;
        QTest::newRow("from the preview") << 1;
    }

    void turnedOnTheTextAndThePageStandSideBySideAndOffGivesTheClassicLayoutBack()
    {
        QFETCH(int, tab);
        auto window = makeWindow();
        QVERIFY(window);
        // Choosing the preview's tab can start a load, which would stay open until the test ends
        // it, so it is finished before the layout changes.
        window->TabSet1->setCurrentIndex(tab);
        if (window->ViewPage->isLoading())
            finishLastLoad();

        window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
        QVERIFY(window->previewBeside());
        QVERIFY(window->SP_Beside && window->SP_Beside->isVisible());
        QCOMPARE(window->SP_Beside->widget(0), window->NB_MainWindow);
        QCOMPARE(window->SP_Beside->widget(1), previewPage(*window));
        QVERIFY(window->HTML_WINDOW->isVisible());
        QVERIFY(window->ViewPage->isVisible());
        // The two widgets have different parents, so both corners are brought into the window's
        // coordinates before they are compared.
        const QPoint text = window->HTML_WINDOW->mapTo(window.get(), QPoint());
        const QPoint page = window->ViewPage->mapTo(window.get(), QPoint());
        QCOMPARE(text.y(), page.y());
        QVERIFY(text.x() + window->HTML_WINDOW->width() <= page.x());
        // The tab set still chooses the tool page; both sides stay.
        window->TabSet1->setCurrentIndex(1 - tab);
        QCOMPARE(window->NB_Tools->currentIndex(), 1 - tab);
        QVERIFY(window->HTML_WINDOW->isVisible());
        QVERIFY(window->ViewPage->isVisible());
        window->TabSet1->setCurrentIndex(tab);
        if (window->ViewPage->isLoading())
            finishLastLoad();

        window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
        QVERIFY(!window->previewBeside());
        verifyClassicLayout(*window);
        QCOMPARE(window->NB_MainWindow->currentIndex(), tab);
    }

    void theChoiceAndTheSplitAreKeptInTheSettings()
    {
        {
            auto window = makeWindow();
            QVERIFY(window);
            window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
            window->SP_Beside->setSizes({300, 600});
            // The split is the text's share in thousandths: 300 of 900 gives 333. The splitter
            // fits the sizes asked for to its real width, so the result may be off by a little.
            const int split = window->besideSplit();
            QVERIFY2(qAbs(split - 333) <= 2,
                     qPrintable(QStringLiteral("%1 %2").arg(window->SP_Beside->sizes().at(0))
                                    .arg(window->SP_Beside->sizes().at(1))));
            QVERIFY(window->SaveSettings());
            // The file must hold the split just read from the window, not the ideal 333, with the
            // two keys next to each other and CRLF line ends.
            QVERIFY2(test::readBytes(iniPath()).contains("Beside=1\r\nBesideSplit=" + QByteArray::number(split) + "\r\n"),
                     test::readBytes(iniPath()).constData());
        }
        auto again = makeWindow();
        QVERIFY(again);
        QVERIFY(again->previewBeside());
        QVERIFY(again->menuAction(QStringLiteral("MNU_PreviewBeside"))->isChecked());
        QVERIFY(again->SP_Beside && again->SP_Beside->isVisible());
        const QList<int> sizes = again->SP_Beside->sizes();
        // The allowance is wider than before the save because a rounded share is turned back into
        // whole pixels. At a width near 900 one pixel is about 1.1 thousandths, so 6 covers some
        // five pixels.
        QVERIFY2(qAbs(sizes.at(0) * 1000 / (sizes.at(0) + sizes.at(1)) - 333) <= 6,
                 qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
        // Off is kept too, and the classic window comes back at the next start.
        again->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
        QVERIFY(again->SaveSettings());
        again.reset();
        auto third = makeWindow();
        QVERIFY(third);
        QVERIFY(!third->previewBeside());
        verifyClassicLayout(*third);
    }

    void aNewWindowStartsInTheSameMode()
    {
        // Declared outside the block because it is read after the first window, and the starter
        // that fills it, are gone.
        QProcessEnvironment passed;
        {
            auto window = makeWindow();
            QVERIFY(window);
            window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
            window->SP_Beside->setSizes({300, 600});
            // Takes the place of starting a program: it keeps the environment and reports success,
            // so no process runs.
            window->shellCommands().setStarter(
                [&](const QString &, const QStringList &, const QProcessEnvironment &environment) {
                    passed = environment;
                    return true;
                });
            window->menuAction(QStringLiteral("NewKivoWindow1"))->trigger();
            QCOMPARE(passed.value(QStringLiteral("KIVO_STARTED_BESIDE")),
                     QStringLiteral("1,%1").arg(window->besideSplit()));
        }
        // The new program, with no settings saved, starts beside at that split.
        QVERIFY(!QFile::exists(iniPath()));
        // This process plays the new program, so the variable is put into its own environment
        // before the next window is made.
        qputenv("KIVO_STARTED_BESIDE", passed.value(QStringLiteral("KIVO_STARTED_BESIDE")).toUtf8());
        auto started = makeWindow();
        QVERIFY(started);
        QVERIFY(started->previewBeside());
        QVERIFY(qAbs(started->besideSplit() - 333) <= 6);
        // Taken once: a window made later in that program reads the settings.
        QVERIFY(!qEnvironmentVariableIsSet("KIVO_STARTED_BESIDE"));
        auto later = makeWindow();
        QVERIFY(later);
        QVERIFY(!later->previewBeside());
    }

    // The page is loaded again only once typing has paused, and only the
    // copy it is given carries the line marks.
    void thePageIsRefreshedAfterAPauseInTyping()
    {
        auto window = makeWindow();
        QVERIFY(window);
        window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
        if (window->ViewPage->isLoading())
            finishLastLoad();
        // Read after any open load has ended, so that a rise can only come from the typing below.
        const int before = loadsStarted();
        window->HTML_WINDOW->setFocus();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<body><h1>Head</h1>"));
        QElapsedTimer sinceLastKey;
        // Started before the second run of keys, so the time measured is never shorter than the
        // time since the last key. A refresh timed from the first run of keys could come too early
        // and fail the check.
        sinceLastKey.start();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<p>Para</p>"));
        QCoreApplication::processEvents();
        QCOMPARE(loadsStarted(), before);
        // One more load, not two: both runs of keys lead to a single refresh.
        QTRY_COMPARE_WITH_TIMEOUT(loadsStarted(), before + 1, 5000);
        QVERIFY2(sinceLastKey.elapsed() >= PreviewController::BesideRefreshDelayMs,
                 qPrintable(QString::number(sinceLastKey.elapsed())));
        // No Return was typed, so everything is on the first line and the paragraph is marked 0;
        // lines are counted from 0.
        QVERIFY2(lastHtml().contains(QStringLiteral("<p data-kivo-line=\"0\">Para")), qPrintable(lastHtml()));
        QVERIFY(!window->textControl().rawText().contains(QStringLiteral("data-kivo-line")));
        finishLastLoad();
        // The keyboard stayed with the text.
        QCOMPARE(window->TabSet1->currentIndex(), 0);
    }

    void aLineTheViewerNamesGetsTheCaretAndTheFocus()
    {
        auto window = makeWindow();
        QVERIFY(window);
        window->HTML_WINDOW->setPlainText(QStringLiteral("<body>\n<p>a</p>\n<p>b</p>\n<p>c</p>\n"));
        window->menuAction(QStringLiteral("MNU_PreviewBeside"))->trigger();
        if (window->ViewPage->isLoading())
            finishLastLoad();
        // The preview's tab is chosen first, so that finding tab 0 afterwards shows the report
        // itself brought the text back.
        window->TabSet1->setCurrentIndex(1);
        if (window->ViewPage->isLoading())
            finishLastLoad();
        emit window->ViewPage->OnSourceLineActivated(3);
        QTRY_COMPARE_WITH_TIMEOUT(window->HTML_WINDOW->textCursor().blockNumber(), 3, 5000);
        QCOMPARE(window->HTML_WINDOW->textCursor().positionInBlock(), 0);
        QCOMPARE(window->TabSet1->currentIndex(), 0);
        // A line past the end puts the caret on the last line.
        emit window->ViewPage->OnSourceLineActivated(99);
        QTRY_COMPARE_WITH_TIMEOUT(window->HTML_WINDOW->textCursor().blockNumber(),
                                  window->HTML_WINDOW->document()->blockCount() - 1, 5000);
    }

    void inTheClassicLayoutALineReportMovesNothing()
    {
        auto window = makeWindow();
        QVERIFY(window);
        window->HTML_WINDOW->setPlainText(QStringLiteral("<body>\n<p>a</p>\n"));
        window->TabSet1->setCurrentIndex(1);
        if (window->ViewPage->isLoading())
            finishLastLoad();
        emit window->ViewPage->OnSourceLineActivated(1);
        QCOMPARE(window->HTML_WINDOW->textCursor().blockNumber(), 0);
        QCOMPARE(window->TabSet1->currentIndex(), 1);
    }
};

QTEST_MAIN(TestPreviewBeside)
#include "tst_previewbeside.moc"
