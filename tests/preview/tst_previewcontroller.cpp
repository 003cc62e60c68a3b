#include "FileCommands.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "PreviewController.h"
#include "ScriptedPrompts.h"
#include "SubmitForm.h"
#include "TestFiles.h"
#include "TextControl.h"
#include "ViewerTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace kivo;

namespace {

const QString Base = QStringLiteral("KivoPro32");

// The part of the main window the preview works with: the text control, the
// viewer, both page sets, the tab set, the buttons it switches, and the
// document's file as the window follows it from the file commands' signals.
struct PreviewWindow {
    explicit PreviewWindow(test::ScriptedPrompts &prompts, const QString &settingsFile)
    {
        edit = new HtmlEdit;
        view = new HtmlViewer;
        NB_MainWindow = new QStackedWidget(&window);
        NB_MainWindow->addWidget(edit);
        NB_MainWindow->addWidget(view);
        NB_Tools = new QStackedWidget(&window);
        NB_Tools->addWidget(new QWidget);
        TabSet1 = new QTabBar(&window);
        TabSet1->addTab(QStringLiteral("HTML Document"));
        TabSet1->addTab(QStringLiteral("Preview Screen"));
        for (QToolButton **button : {&BT_KivoLink, &BT_Clock, &BT_Paste, &BT_CUT, &BT_SaveBlock})
            *button = new QToolButton(&window);
        MNU_ShowImage = new QAction(QStringLiteral("&Show Images in Preview"), &window);
        MNU_ShowImage->setCheckable(true);
        MNU_ShowImage->setChecked(true);
        LB_VFONT = new QLabel(&window);
        LB_VFONT->hide();

        text = std::make_unique<TextControl>(edit);
        files = std::make_unique<FileCommands>(*text, prompts, &fileMenu,
                                               fileHost(settingsFile));
        QObject::connect(text.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        preview = std::make_unique<PreviewController>(parts(prompts), previewHost());
        NB_Tools->addWidget(preview->previewToolPage());
        followDocument();

        auto *column = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{NB_Tools, NB_MainWindow, TabSet1, BT_KivoLink,
                                                           BT_Clock, BT_Paste, BT_CUT, BT_SaveBlock})
            column->addWidget(w);
        window.resize(640, 480);
        window.show();
        window.activateWindow();
    }

    FileCommandsHost fileHost(const QString &settingsFile)
    {
        FileCommandsHost host;
        host.settingsFile = settingsFile;
        host.baseTitle = [] { return Base; };
        host.setCaption = [this](const QString &c) { caption = c; };
        host.showDocumentPage = [this] { TabSet1->setCurrentIndex(0); };
        host.setStatus = [this](const QString &s) { status = s; };
        return host;
    }

    void followDocument()
    {
        FileCommands *commands = files.get();
        QObject::connect(commands, &FileCommands::documentOpened, preview.get(),
                         &PreviewController::documentOpened);
        QObject::connect(commands, &FileCommands::documentReloadedFromDisk, preview.get(),
                         &PreviewController::documentReloaded);
        for (auto named : {&FileCommands::documentOpened, &FileCommands::documentSaved})
            QObject::connect(commands, named, &window, [this](const QString &file) { documentFile = file; });
        QObject::connect(commands, &FileCommands::documentClosed, &window, [this] { documentFile.clear(); });
    }

    PreviewParts parts(Prompts &prompts)
    {
        // The values are matched by position, so their order matters: the two stacked widgets
        // share a type, as do the five buttons, and the compiler would accept them swapped.
        return PreviewParts{*text, *view, prompts, TabSet1, NB_MainWindow, NB_Tools,
                            BT_KivoLink, BT_Clock, BT_Paste, BT_CUT, BT_SaveBlock, MNU_ShowImage,
                            LB_VFONT};
    }

    PreviewHost previewHost()
    {
        PreviewHost host;
        host.currentFile = [this] { return documentFile; };
        host.openDocument = [this](const QString &path) { files->OpenDocument(path); };
        host.baseTitle = [] { return Base; };
        host.setCaption = [this](const QString &c) { caption = c; };
        host.setStatus = [this](const QString &s) { status = s; };
        host.startupDone = [this] { return startupDone; };
        host.fixedFontChosen = [this](const QString &name) { fixedFont = name; };
        return host;
    }

    // Finds a button by its object name and returns null if the page has none of that name, so the
    // names are part of what the tests check.
    QToolButton *button(const char *name) const
    {
        return preview->previewToolPage()->findChild<QToolButton *>(QLatin1String(name));
    }
    QAction *popupItem(const char *name) const
    {
        return preview->POP_HTMLVIEW()->findChild<QAction *>(QLatin1String(name));
    }
    // Looks at the text as the viewer shows it, without tags, so a marker found here was really
    // loaded and not just typed into the editor.
    bool shows(const QString &marker) const { return view->plainText().contains(marker); }

    QWidget window;
    HtmlEdit *edit = nullptr;
    HtmlViewer *view = nullptr;
    QStackedWidget *NB_MainWindow = nullptr;
    QStackedWidget *NB_Tools = nullptr;
    QTabBar *TabSet1 = nullptr;
    QToolButton *BT_KivoLink = nullptr, *BT_Clock = nullptr, *BT_Paste = nullptr,
                *BT_CUT = nullptr, *BT_SaveBlock = nullptr;
    QAction *MNU_ShowImage = nullptr;
    QLabel *LB_VFONT = nullptr;
    QMenu fileMenu;
    std::unique_ptr<TextControl> text;
    std::unique_ptr<FileCommands> files;
    std::unique_ptr<PreviewController> preview;
    QString documentFile;   // what the window's CurrentFile reader gives
    QString caption;
    QString status;
    QString fixedFont;
    bool startupDone = true;
};

QString longPage(const QString &marker)
{
    QStringList lines{QStringLiteral("<HTML><BODY>")};
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("<P>%1 line %2</P>").arg(marker).arg(i);
    lines << QStringLiteral("</BODY></HTML>");
    return lines.join(QStringLiteral("\r\n"));
}

QString readAll(const QString &path)
{
    return QString::fromUtf8(test::readBytes(path));
}

// Counts the signals that carry true. A full load sends true and then false, so a spy holding two
// calls gives 1 here.
int loadsStarted(const QSignalSpy &processing)
{
    int starts = 0;
    for (const QList<QVariant> &call : processing)
        starts += call.at(0).toBool() ? 1 : 0;
    return starts;
}

} // namespace

class TestPreviewController : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Showing a titled document changes the current folder of the whole process; init goes back to
    // this one, so that no test inherits the folder of the one before.
    QString startDir;
    test::ScriptedPrompts *prompts = nullptr;
    std::unique_ptr<PreviewWindow> w;

    // Creates the folders on the way, writes the content as UTF-8 and returns the full path, or an
    // empty string if the file cannot be opened. The file is closed on return, before the viewer
    // reads it.
    QString writeFile(const QString &name, const QString &content)
    {
        const QString path = home.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content.toUtf8());
        return path;
    }

    // The load is started by the change of tab, so this does nothing while the preview tab is
    // already selected: a tab bar signals only a different index.
    void showPreview()
    {
        w->TabSet1->setCurrentIndex(1);
        QTRY_VERIFY(!w->view->isLoading());
    }

    // Clicks a link that leads to another file. The change of history can come before the load is
    // over, so the file name and the end of loading are waited for separately.
    void clickLink(const QString &id, const QString &expectedFile)
    {
        QSignalSpy history(w->view, &HtmlViewer::OnHistoryChange);
        QVERIFY(test::clickAndWait(*w->view, id, history));
        QTRY_COMPARE(w->view->DocumentFile(), expectedFile);
        QTRY_VERIFY(!w->view->isLoading());
    }

    // The edited text links to page A, which links to page B; both followed.
    void followTwoLinks(QString *a, QString *b)
    {
        *a = writeFile(QStringLiteral("web/a.htm"),
                       QStringLiteral("<HTML><BODY>PAGE-A <A ID=\"toB\" HREF=\"b.htm\">b</A></BODY></HTML>"));
        *b = writeFile(QStringLiteral("web/b.htm"), QStringLiteral("<HTML><BODY>PAGE-B</BODY></HTML>"));
        w->text->setText(QStringLiteral("<HTML><BODY>EDITED <A ID=\"toA\" HREF=\"a.htm\">a</A></BODY></HTML>"));
        w->documentFile = home.filePath(QStringLiteral("web/doc.htm"));
        showPreview();
        clickLink(QStringLiteral("toA"), *a);
        if (!QTest::currentTestFailed())
            clickLink(QStringLiteral("toB"), *b);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Set before init builds the first window, so that whatever reads the variable finds the
        // temporary folder.
        qputenv("KIVO_HOME", home.path().toUtf8());
        startDir = QDir::currentPath();
    }

    void init()
    {
        QDir::setCurrent(startDir);
        // Made before the window, which takes a reference to it, and deleted after the window in
        // cleanup.
        prompts = new test::ScriptedPrompts;
        w = std::make_unique<PreviewWindow>(*prompts, home.filePath(QStringLiteral("KIVO.INI")));
        QVERIFY(QTest::qWaitForWindowActive(&w->window));
    }

    void cleanup()
    {
        // The window goes first, so that messages raised while it closes are still caught by the
        // check on the next line, and the prompts are still there to take them.
        w.reset();
        prompts->verifyNoUnexpectedMessages();
        delete prompts;
        prompts = nullptr;
        // With the window gone nothing may be left on screen; a dialog that a test failed to close
        // shows up here.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
    }

    // --- Switching ------------------------------------------------------------

    void switchingBackAndForthWithoutAnEditKeepsTheView()
    {
        w->text->setText(longPage(QStringLiteral("SOURCE")));
        showPreview();
        w->view->setViewPosition(2000);
        // The place is read back and not taken to be 2000, since the viewer decides where it
        // really ends up.
        const int place = w->view->ViewPosition();
        QVERIFY(place > 0);
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        w->TabSet1->setCurrentIndex(0);
        w->TabSet1->setCurrentIndex(1);

        // The first switch already took the modify flag, so coming back finds no reason to reload
        // and the viewer is left alone, scroll position included.
        QCOMPARE(loadsStarted(processing), 0);
        QCOMPARE(w->view->ViewPosition(), place);
    }

    void thePreviewShowsTheTextLineForLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");   // what the text area at its end holds
        QTest::newRow("a final line break") << QStringLiteral("<textarea id=\"t\">a\r\nb\r\n")
                                            << QStringLiteral("a\nb");
        QTest::newRow("no final line break") << QStringLiteral("<textarea id=\"t\">a\r\nb")
                                             << QStringLiteral("a\nb");
        QTest::newRow("empty lines within and at the end")
            << QStringLiteral("<textarea id=\"t\">a\r\n\r\n\r\nb\r\n\r\n") << QStringLiteral("a\n\n\nb\n");
        QTest::newRow("a no-break space") << QStringLiteral("<textarea id=\"t\">a\u00A0b")
                                          << QStringLiteral("a\u00A0b");
    }

    // The viewer gets the text's lines joined by line breaks, the final empty
    // line (after a last line break) left out.
    void thePreviewShowsTheTextLineForLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        w->text->setText(text);
        showPreview();
        QCOMPARE(w->view->evaluateScript(QStringLiteral("document.getElementById('t').value")).toString(), shown);
    }

    void aOneCharacterEditReloadsAtThePlaceReadBefore()
    {
        w->text->setText(longPage(QStringLiteral("SOURCE")));
        showPreview();
        w->view->setViewPosition(2000);
        const int place = w->view->ViewPosition();
        QVERIFY(place > 0);
        w->TabSet1->setCurrentIndex(0);
        w->text->setCaret(0);
        // With the caret at 0 the letter goes in front of <HTML>. A parser moves such text to the
        // start of the body, so the page text checked at the end begins with Q.
        w->text->ReplaceSelection(QStringLiteral("Q"));
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        showPreview();

        QCOMPARE(loadsStarted(processing), 1);
        QCOMPARE(w->view->ViewPosition(), place);
        // Showing the edit clears the modify flag, which is what makes the next switch without an
        // edit keep the view.
        QVERIFY(!w->text->ModifyFlag());
        QVERIFY(w->view->plainText().startsWith(QLatin1Char('Q')));
    }

    void theFirstSwitchAfterOpeningReloadsAtTheTop_data()
    {
        QTest::addColumn<bool>("modifyFlagCleared");
        QTest::newRow("as opened") << false;
        QTest::newRow("only the reloaded flag set") << true;
    }
    void theFirstSwitchAfterOpeningReloadsAtTheTop()
    {
        QFETCH(bool, modifyFlagCleared);
        w->text->setText(longPage(QStringLiteral("OLD")));
        showPreview();
        w->view->setViewPosition(2000);
        QVERIFY(w->view->ViewPosition() > 0);
        const QString file = writeFile(QStringLiteral("opened.htm"), longPage(QStringLiteral("OPENED")));
        prompts->answers.enqueue(Answer::No);   // the unsaved text goes
        QCOMPARE(w->files->OpenDocument(file), FileCommands::OpenResult::Opened);
        QCOMPARE(prompts->messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        QCOMPARE(w->TabSet1->currentIndex(), 0);
        if (modifyFlagCleared)
            w->text->setModifyFlag(false);
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        showPreview();

        QCOMPARE(loadsStarted(processing), 1);
        QCOMPARE(w->view->ViewPosition(), 0);
        QVERIFY(w->shows(QStringLiteral("OPENED line 0")));
        QVERIFY(!w->preview->DocumentReloaded());
        QVERIFY(!w->text->ModifyFlag());
    }

    // The file read again after another program changed it is shown at the
    // next switch, even with the text marked unchanged, at the same place.
    void aReloadFromDiskShowsTheNewVersionInPlace()
    {
        const QString file = writeFile(QStringLiteral("watched.htm"), longPage(QStringLiteral("FIRST")));
        QCOMPARE(w->files->OpenDocument(file), FileCommands::OpenResult::Opened);
        showPreview();
        w->view->setViewPosition(2000);
        QCOMPARE(w->view->ViewPosition(), 2000);
        w->TabSet1->setCurrentIndex(0);
        writeFile(QStringLiteral("watched.htm"), longPage(QStringLiteral("OTHER")));
        prompts->answers.enqueue(Answer::Yes);

        w->files->checkDiskVersion();

        QCOMPARE(prompts->messageTexts(),
                 QStringList{file + QStringLiteral(" was changed by another program. Reload it?")});
        QVERIFY(w->preview->DocumentReloaded());
        w->text->setModifyFlag(false);
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);
        showPreview();
        QCOMPARE(loadsStarted(processing), 1);
        QVERIFY(w->shows(QStringLiteral("OTHER line 0")));
        QCOMPARE(w->view->ViewPosition(), 2000);
        QVERIFY(!w->preview->DocumentReloaded());
    }

    void theDocumentsFolderBecomesCurrent_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::newRow("titled document") << true;
        QTest::newRow("untitled document") << false;
    }
    void theDocumentsFolderBecomesCurrent()
    {
        QFETCH(bool, titled);
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("site"))));
        const QString before = QDir::currentPath();
        if (titled)
            w->documentFile = home.filePath(QStringLiteral("site/page.htm"));
        w->text->setText(QStringLiteral("<P>text</P>"));

        showPreview();

        const QString expected = titled ? QDir(home.filePath(QStringLiteral("site"))).canonicalPath()
                                        : QDir(before).canonicalPath();
        QCOMPARE(QDir::current().canonicalPath(), expected);
    }

    void aFolderThatCannotBeEnteredIsReported_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder entered: reloads, the viewer takes the focus") << true;
        QTest::newRow("folder gone: error, the text reloads, the focus stays") << false;
    }
    void aFolderThatCannotBeEnteredIsReported()
    {
        QFETCH(bool, folderExists);
        const QString folder = home.filePath(folderExists ? QStringLiteral("here") : QStringLiteral("gone"));
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        w->text->setText(QStringLiteral("<P>text</P>"));
        w->documentFile = folder + QStringLiteral("/page.htm");
        // A control that stays on screen whichever page shows.
        auto *elsewhere = new QLineEdit(&w->window);
        elsewhere->show();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        showPreview();

        QCOMPARE(loadsStarted(processing), 1);
        QVERIFY(!w->text->ModifyFlag());
        QVERIFY(w->shows(QStringLiteral("text")));
        QCOMPARE(elsewhere->hasFocus(), !folderExists);
        QCOMPARE(w->view->hasFocus(), folderExists);
        if (folderExists) {
            QVERIFY(prompts->messages().isEmpty());
        } else {
            QCOMPARE(prompts->messages().size(), 1);
            QCOMPARE(prompts->messages().first().kind, MessageKind::Error);
            QCOMPARE(prompts->messages().first().text, QStringLiteral("I/O error: cannot enter ") + folder);
        }
    }

    // Document B opened after A, its folder deleted before the preview: the
    // preview reports the folder and shows B, never A again, and B's
    // relative picture is not taken from A's folder.
    void deletedFolderShowsTheOpenedDocumentNotThePreviousOne()
    {
        const QString a = writeFile(QStringLiteral("x/a.htm"),
                                    QStringLiteral("<HTML><BODY>DOC-A</BODY></HTML>"));
        const QString b = writeFile(QStringLiteral("y/b.htm"),
                                    QStringLiteral("<HTML><BODY>DOC-B <IMG ID=\"pic\" SRC=\"pic.png\"></BODY></HTML>"));
        // The picture lies beside A only. If the current folder were still that of A, the relative
        // name in B would find it and its width would not be 0.
        test::writePicture(home.filePath(QStringLiteral("x/pic.png")), 16);
        QCOMPARE(w->files->OpenDocument(a), FileCommands::OpenResult::Opened);
        showPreview();
        QVERIFY(w->shows(QStringLiteral("DOC-A")));
        // The text of A was not changed, so opening B asks nothing and the message about the
        // folder is the only one expected.
        QCOMPARE(w->files->OpenDocument(b), FileCommands::OpenResult::Opened);
        QVERIFY(QDir(home.filePath(QStringLiteral("y"))).removeRecursively());

        showPreview();

        QCOMPARE(prompts->messageTexts(),
                 QStringList{QStringLiteral("I/O error: cannot enter ") + home.filePath(QStringLiteral("y"))});
        QVERIFY(w->shows(QStringLiteral("DOC-B")));
        QVERIFY(!w->shows(QStringLiteral("DOC-A")));
        // A picture that could not be loaded has a natural width of 0.
        QCOMPARE(w->view->evaluateScript(QStringLiteral("document.getElementById('pic').naturalWidth")).toInt(), 0);
    }

    void eachTabSetsItsButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("preview screen") << 1;
        QTest::newRow("back to the document") << 0;
    }
    void eachTabSetsItsButtons()
    {
        QFETCH(int, tab);
        w->TabSet1->setCurrentIndex(1);
        // For tab 1 this changes nothing. For tab 0 it switches back, so the buttons must be
        // restored from the state that the preview gave them.
        w->TabSet1->setCurrentIndex(tab);
        QTRY_VERIFY(!w->view->isLoading());

        const bool onDocument = tab == 0;
        QCOMPARE(w->NB_MainWindow->currentIndex(), tab);
        QCOMPARE(w->NB_Tools->currentIndex(), tab);
        // Two buttons are hidden on the preview tab, while the other three stay in place and are
        // only disabled.
        QCOMPARE(w->BT_KivoLink->isVisible(), onDocument);
        QCOMPARE(w->BT_Clock->isVisible(), onDocument);
        QCOMPARE(w->BT_Paste->isEnabled(), onDocument);
        QCOMPARE(w->BT_CUT->isEnabled(), onDocument);
        QCOMPARE(w->BT_SaveBlock->isEnabled(), onDocument);
    }

    void theCaptionNamesWhatIsShown_data()
    {
        QTest::addColumn<QString>("currentFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("untitled") << QString() << Base;
        QTest::newRow("titled") << QStringLiteral("/tmp/page.htm") << Base + QStringLiteral(" - /tmp/page.htm");
    }
    void theCaptionNamesWhatIsShown()
    {
        QFETCH(QString, currentFile);
        QFETCH(QString, expected);
        w->documentFile = currentFile;
        w->caption = QStringLiteral("something else");
        w->TabSet1->setCurrentIndex(1);
        w->TabSet1->setCurrentIndex(0);
        QCOMPARE(w->caption, expected);
    }

    void toggleSelectsTheOtherTab()
    {
        w->preview->ToggleClick();
        QCOMPARE(w->TabSet1->currentIndex(), 1);
        QTRY_VERIFY(!w->view->isLoading());
        w->popupItem("ToggleEditPreview1")->trigger();
        QCOMPARE(w->TabSet1->currentIndex(), 0);
        // While the viewer works the tab set stays on, and so does its command.
        w->preview->ViewPageProcessing(true);
        // No load is running; the direct call only puts the controller into its working state. The
        // call with false below has to follow, to take it out again.
        w->preview->ToggleClick();
        QCOMPARE(w->TabSet1->currentIndex(), 1);
        w->preview->ViewPageProcessing(false);
        QTRY_VERIFY(!w->view->isLoading());
        w->preview->ToggleClick();
        QCOMPARE(w->TabSet1->currentIndex(), 0);
    }

    // --- History --------------------------------------------------------------

    void prevAndNextWalkTheHistoryAndHomeEmptiesIt()
    {
        QString a, b;
        followTwoLinks(&a, &b);
        if (QTest::currentTestFailed())
            return;
        QToolButton *prev = w->button("BT_Prev");
        QToolButton *next = w->button("BT_Next");
        QTRY_VERIFY(prev->isEnabled());
        QVERIFY(!next->isEnabled());
        QVERIFY(w->popupItem("Pop_back")->isEnabled());
        QCOMPARE(w->caption, Base + QStringLiteral(" (Viewing: ") + b + QStringLiteral(")"));

        prev->click();
        QTRY_COMPARE(w->view->DocumentFile(), a);
        QTRY_VERIFY(next->isEnabled());
        QVERIFY(!prev->isEnabled());
        QVERIFY(w->popupItem("pop_next")->isEnabled());
        QVERIFY(!w->popupItem("Pop_back")->isEnabled());
        QCOMPARE(w->caption, Base + QStringLiteral(" (Viewing: ") + a + QStringLiteral(")"));

        next->click();
        QTRY_COMPARE(w->view->DocumentFile(), b);
        QTRY_VERIFY(prev->isEnabled());
        QVERIFY(!next->isEnabled());

        w->button("BT_Refresh")->click();
        QTRY_VERIFY(!w->view->isLoading());
        QVERIFY(w->view->DocumentFile().isEmpty());
        QVERIFY(w->view->VisitedFiles().isEmpty());
        QVERIFY(w->shows(QStringLiteral("EDITED")));
        QVERIFY(!prev->isEnabled() && !next->isEnabled());
        QVERIFY(!w->popupItem("Pop_back")->isEnabled() && !w->popupItem("pop_next")->isEnabled());
        QCOMPARE(w->caption, Base + QStringLiteral(" - ") + w->documentFile);
    }

    void homeReloadsWithFreshPicturesAndRestoresTheSettings_data()
    {
        QTest::addColumn<bool>("showImages");
        QTest::newRow("pictures shown") << true;
        QTest::newRow("pictures hidden") << false;
    }
    void homeReloadsWithFreshPicturesAndRestoresTheSettings()
    {
        QFETCH(bool, showImages);
        w->text->setText(QStringLiteral("<P>HOME-TEXT</P>"));
        showPreview();
        w->MNU_ShowImage->setChecked(showImages);
        // Both values start out wrong, so the test also fails if the handler below never runs.
        bool imagesDuringLoad = !showImages;
        int cacheDuringLoad = -1;
        QObject watcher;   // ends the connection with this test
        // Looks at the settings at the moment a load begins, since Home changes the picture cache
        // for the load only and the change cannot be seen afterwards.
        connect(w->view, &HtmlViewer::OnProcessing, &watcher, [&](bool on) {
            if (on) {
                imagesDuringLoad = w->view->ViewImages();
                cacheDuringLoad = w->view->ImageCacheCount();
            }
        });
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        w->popupItem("pop_refresh")->trigger();

        QCOMPARE(loadsStarted(processing), 1);
        // Pictures stay as the tick says, so that the place survives.
        QCOMPARE(imagesDuringLoad, showImages);
        // With a cache of 0 during the load the pictures are read anew. The usual 5 must be back
        // when the command returns, as nothing waits before the check.
        QCOMPARE(cacheDuringLoad, 0);
        QCOMPARE(w->view->ViewImages(), showImages);
        QCOMPARE(w->view->ImageCacheCount(), 5);
    }

    void homeWithAFolderThatCannotBeEnteredKeepsThePictures()
    {
        w->text->setText(QStringLiteral("<P>text</P>"));
        showPreview();
        w->documentFile = home.filePath(QStringLiteral("gone/page.htm"));
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        w->button("BT_Refresh")->click();

        QCOMPARE(prompts->messageTexts(),
                 QStringList{QStringLiteral("I/O error: cannot enter ") + home.filePath(QStringLiteral("gone"))});
        QCOMPARE(loadsStarted(processing), 0);
        QVERIFY(w->view->ViewImages());
        QCOMPARE(w->view->ImageCacheCount(), 5);
    }

    void prevWithoutAnOlderEntryFallsBackToHome_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("loads");
        QTest::newRow("text changed since the preview: reloads") << true << 1;
        QTest::newRow("nothing changed: keeps the view") << false << 0;
    }
    void prevWithoutAnOlderEntryFallsBackToHome()
    {
        QFETCH(bool, edited);
        QFETCH(int, loads);
        w->text->setText(QStringLiteral("<P>FIRST</P>"));
        showPreview();
        if (edited)
            w->text->setText(QStringLiteral("<P>SECOND</P>"));
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        // Called directly, as a click on a disabled button does nothing. Without an older entry it
        // updates the preview by the rule for switching tabs: an edit gives one load, no edit
        // gives none, although the Home button itself reloads either way.
        w->preview->BT_PrevClick();

        QTRY_VERIFY(!w->view->isLoading());
        QCOMPARE(loadsStarted(processing), loads);
        QVERIFY(w->shows(edited ? QStringLiteral("SECOND") : QStringLiteral("FIRST")));
        QVERIFY(!w->text->ModifyFlag());
        QCOMPARE(w->view->ImageCacheCount(), 5);
        QVERIFY(w->view->ViewImages());
    }

    void nextBeyondTheNewestEntryDoesNothing()
    {
        QString a, b;
        followTwoLinks(&a, &b);
        if (QTest::currentTestFailed())
            return;
        QSignalSpy history(w->view, &HtmlViewer::OnHistoryChange);
        // The Next button is disabled at the newest entry and would swallow a click, so the
        // handler is called directly. It has to check the end of the history by itself.
        w->preview->BT_NextClick();
        QCOMPARE(w->view->DocumentFile(), b);
        QCOMPARE(history.size(), 0);
    }

    // --- Processing -----------------------------------------------------------

    void loadingDisablesHomeButNotTheTabSet_data()
    {
        QTest::addColumn<bool>("startupDone");
        QTest::newRow("after start-up") << true;
        QTest::newRow("during start-up") << false;
    }
    void loadingDisablesHomeButNotTheTabSet()
    {
        QFETCH(bool, startupDone);
        QString a, b;
        followTwoLinks(&a, &b);
        if (QTest::currentTestFailed())
            return;
        // Changed only after both links were followed, so that the preparation runs the same way
        // in both rows.
        w->startupDone = startupDone;
        QList<bool> tabSetEnabled, homeEnabled, prevEnabled, nextEnabled;
        QObject watcher;   // ends the connection with this test
        // Slots run in the order they were connected. This one comes last and so sees the buttons
        // as the controller has just set them.
        connect(w->view, &HtmlViewer::OnProcessing, &watcher, [&](bool) {
            tabSetEnabled << w->TabSet1->isEnabled();
            homeEnabled << w->button("BT_Refresh")->isEnabled();
            prevEnabled << w->button("BT_Prev")->isEnabled();
            nextEnabled << w->button("BT_Next")->isEnabled();
        });

        w->button("BT_Prev")->click();   // loads the older file, A

        QTRY_COMPARE(w->view->DocumentFile(), a);
        QTRY_VERIFY(!w->view->isLoading());
        // One load: once while it runs, once when it has ended. Before
        // start-up is done, only the history rule sets Prev and Next. The
        // tab set stays on: the document can be shown during a load.
        QCOMPARE(tabSetEnabled, (QList<bool>{true, true}));
        // After start-up Home reads false, then true; during start-up it is left alone and reads
        // true twice.
        QCOMPARE(homeEnabled, (QList<bool>{!startupDone, true}));
        // Prev is off both times in either row: the history already stands at A, the oldest entry,
        // when the load begins. For the same reason Next, left to the history rule during
        // start-up, reads true at once.
        QCOMPARE(prevEnabled, (QList<bool>{false, false}));
        QCOMPARE(nextEnabled, (QList<bool>{!startupDone, true}));
    }

    void processingEndRestoresTheHistoryButtons()
    {
        QString a, b;
        followTwoLinks(&a, &b);
        if (QTest::currentTestFailed())
            return;
        w->preview->ViewPageProcessing(true);
        QVERIFY(!w->button("BT_Prev")->isEnabled());
        // Processing switches the tool buttons only; the menu item keeps what the history gave it.
        QVERIFY(w->popupItem("Pop_back")->isEnabled());
        w->preview->ViewPageProcessing(false);
        // The end of processing does not simply enable both buttons. It asks the history again: at
        // B there is an older entry but no newer one.
        QVERIFY(w->button("BT_Prev")->isEnabled());
        QVERIFY(!w->button("BT_Next")->isEnabled());
    }

    // --- Links ----------------------------------------------------------------

    void theLinkUnderTheMouseShowsInTheStatusText_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("status");
        // Three blanks follow every target, and an empty target leaves just the three blanks,
        // which wipes the link shown before.
        QTest::newRow("a link") << QStringLiteral("b.htm") << QStringLiteral("b.htm   ");
        QTest::newRow("a remote link") << QStringLiteral("http://example.com/")
                                       << QStringLiteral("http://example.com/   ");
        QTest::newRow("leaving the link") << QString() << QStringLiteral("   ");
    }
    void theLinkUnderTheMouseShowsInTheStatusText()
    {
        QFETCH(QString, src);
        QFETCH(QString, status);
        emit w->view->OnHotSpotCovered(src);
        QCOMPARE(w->status, status);
    }

    // Whenever the viewer starts on another page (Home, Prev, Next, a link
    // followed, the edited text shown again) the link under the mouse is gone
    // with the page it was on, whether or not the viewer says so.
    void statusTextForgetsTheLinkWhenThePageChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a link target goes") << QStringLiteral("b.htm") << QStringLiteral("   ");
        QTest::newRow("no link shown: the status stays") << QString() << QStringLiteral("Line 2/5   ");
    }
    void statusTextForgetsTheLinkWhenThePageChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        if (!before.isEmpty())
            emit w->view->OnHotSpotCovered(before);
        else
            w->status = QStringLiteral("Line 2/5   ");
        emit w->view->OnProcessing(true);
        QCOMPARE(w->status, after);
        emit w->view->OnProcessing(false);
        QCOMPARE(w->status, after);
    }

    void hoveringALinkShowsItsTarget()
    {
        w->text->setText(QStringLiteral("<P><A ID=\"toA\" HREF=\"a.htm\">a link</A></P><P>plain</P>"));
        showPreview();
        QWindow *surface = test::renderWindow(*w->view);
        QSignalSpy covered(w->view, &HtmlViewer::OnHotSpotCovered);
        test::moveMouse(surface, test::elementCentre(*w->view, QStringLiteral("toA")));
        QTRY_COMPARE(covered.size(), 1);
        const QString src = covered.first().first().toString();
        // Only the end is compared, because the viewer may report the target with its folder in
        // front.
        QVERIFY2(src.endsWith(QStringLiteral("a.htm")), qPrintable(src));
        QCOMPARE(w->status, src + QStringLiteral("   "));
        // The bottom right corner lies away from the short text at the top, so the mouse leaves
        // the link without meeting another.
        test::moveMouse(surface, QPoint(surface->width() - 5, surface->height() - 5));
        QTRY_COMPARE(w->status, QStringLiteral("   "));
    }

    // The extension runs from the last dot to the end and counts only if no slash, backslash or
    // colon follows that dot; case does not matter. In "c:\web\read.me.Txt" it is ".Txt", which
    // matches. In "notes.txt#x" it is ".txt#x", which does not, and "dir.txt/notes" has none,
    // because the slash comes after the dot.
    void textFileTargets_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("textFile");
        QTest::newRow("lower-case extension") << QStringLiteral("notes.txt") << true;
        QTest::newRow("upper-case extension") << QStringLiteral("NOTES.TXT") << true;
        QTest::newRow("windows path") << QStringLiteral("c:\\web\\read.me.Txt") << true;
        QTest::newRow("posix path") << QStringLiteral("/home/u/web/notes.txt") << true;
        QTest::newRow("anchor behind the extension") << QStringLiteral("notes.txt#x") << false;
        QTest::newRow("html file") << QStringLiteral("page.htm") << false;
        QTest::newRow("dot only in the folder name") << QStringLiteral("dir.txt/notes") << false;
        QTest::newRow("dot only before a drive colon") << QStringLiteral("a.txt:notes") << false;
        QTest::newRow("dot only in a windows folder") << QStringLiteral("c:\\old.txt\\notes") << false;
        QTest::newRow("no extension") << QStringLiteral("notes") << false;
        QTest::newRow("longer extension") << QStringLiteral("notes.txtfile") << false;
        QTest::newRow("empty target") << QString() << false;
    }
    void textFileTargets()
    {
        QFETCH(QString, src);
        QFETCH(bool, textFile);
        QCOMPARE(PreviewController::isTextFileTarget(src), textFile);
    }

    void aTextFileLinkOpensTheTextEditor()
    {
        const QString log = home.filePath(QStringLiteral("notepad.log"));
        QFile::remove(log);
        const QString script = writeFile(QStringLiteral("bin/notepad"),
                                         QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(log));
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFileInfo(script).absolutePath().toUtf8() + ':' + oldPath);
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", oldPath); });
        const QString page = writeFile(
            QStringLiteral("web/links.htm"),
            QStringLiteral("<P><A ID=\"anchored\" HREF=\"skip.txt#x\">anchored</A></P>"
                           "<P><A ID=\"text\" HREF=\"NOTES.TXT\">text</A></P>"));
        w->text->setText(QStringLiteral("<P><A ID=\"toLinks\" HREF=\"links.htm\">links</A></P>"));
        w->documentFile = home.filePath(QStringLiteral("web/doc.htm"));
        showPreview();
        clickLink(QStringLiteral("toLinks"), page);
        if (QTest::currentTestFailed())
            return;
        QList<bool> handled;
        QObject watcher;   // ends the connection with this test
        connect(w->view, &HtmlViewer::OnHotSpotClick, &watcher,
                [&](const QString &, bool &h) { handled << h; });

        test::clickElement(*w->view, QStringLiteral("anchored"));
        QTRY_COMPARE(handled.size(), 1);
        test::clickElement(*w->view, QStringLiteral("text"));
        QTRY_COMPARE(handled.size(), 2);

        QCOMPARE(handled, (QList<bool>{false, true}));
        const QString expected = w->view->ExpandLinkTarget(QStringLiteral("NOTES.TXT"));
        QCOMPARE(expected, QFileInfo(page).absolutePath() + QStringLiteral("/NOTES.TXT"));
        // The ".txt#x" target started nothing: the editor saw one file only.
        QTRY_COMPARE(readAll(log), expected + QLatin1Char('\n'));
        QCOMPARE(w->view->DocumentFile(), page);
        QVERIFY(prompts->messages().isEmpty());
    }

    // --- Forms ----------------------------------------------------------------

    void aSubmittedFormShowsItsResults_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("get") << QStringLiteral("GET");
        QTest::newRow("post") << QStringLiteral("POST");
    }
    void aSubmittedFormShowsItsResults()
    {
        QFETCH(QString, method);
        w->text->setText(QStringLiteral(
            "<FORM ACTION=\"/cgi-bin/send\" METHOD=\"%1\"><INPUT NAME=\"name\" VALUE=\"Ann\">"
            "<INPUT NAME=\"city\" VALUE=\"Oslo\"><INPUT TYPE=\"submit\" ID=\"go\"></FORM>").arg(method));
        showPreview();
        const QStringList results{QStringLiteral("name=Ann"), QStringLiteral("city=Oslo")};
        QStringList seen;
        bool readOnly = false, closeIsDefault = false, closed = false;
        QString closeCaption;
        QStringList labels;
        // Reads the dialog, then closes it with its own button; the checks
        // come after, so that a failing one cannot leave the dialog open.
        QTimer closer;
        closer.setInterval(20);
        // The dialog runs its own event loop and holds up the test, so only a timer that fires
        // inside that loop can read it and close it. Until the dialog is open the timer finds none
        // and tries again.
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<TSubmitForm *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            closer.stop();
            seen << dialog->windowTitle() << dialog->actionText() << dialog->methodText()
                 << dialog->resultLines();
            readOnly = dialog->ActionText->isReadOnly() && dialog->MethodText->isReadOnly();
            closeIsDefault = dialog->BT_Close->isDefault();
            closeCaption = dialog->BT_Close->text();
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                labels << label->text();
            dialog->BT_Close->click();
            closed = true;
        });
        closer.start();

        test::clickElement(*w->view, QStringLiteral("go"));

        QTRY_VERIFY_WITH_TIMEOUT(closed, 10000);
        // For the GET row the list is "Submit Results", "/cgi-bin/send", "GET", "name=Ann",
        // "city=Oslo". The submit button has no name and therefore adds no line.
        QCOMPARE(seen, (QStringList{QStringLiteral("Submit Results"), QStringLiteral("/cgi-bin/send"),
                                    method} + results));
        QVERIFY(readOnly);
        QVERIFY(closeIsDefault);
        QCOMPARE(closeCaption, QStringLiteral("&Close"));
        // Sorted, so that the check does not depend on the order in which the dialog creates its
        // labels.
        labels.sort();
        QCOMPARE(labels, (QStringList{QStringLiteral("Action:"), QStringLiteral("Method:"),
                                      QStringLiteral("Results")}));
    }

    void theResultsDialogOpensAfterTheSubmitEvent()
    {
        bool opened = false;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<TSubmitForm *>(QApplication::activeModalWidget())) {
                closer.stop();
                opened = true;
                dialog->BT_Close->click();
            }
        });
        closer.start();

        // Sends the signal by hand, without a page or a click; opened can only turn true once the
        // test lets the event loop run.
        emit w->view->OnFormSubmit(QStringLiteral("x.cgi"), QStringLiteral("GET"), {});
        // Not inside the viewer's own handling of the click: the dialog's
        // loop would have let the closer run already.
        QVERIFY(!opened);
        QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
    }

    // --- Nothing of ours inside the viewer's waits ----------------------------

    // A form submitted just before a load starts: its dialog waits for the
    // load to end instead of nesting its modal loop inside the load's wait,
    // where the tab set would stay disabled until the dialog closed.
    void theResultsDialogOpensAfterALoadThatStartedFirst()
    {
        w->text->setText(QStringLiteral("<P>FIRST</P>"));
        showPreview();
        w->TabSet1->setCurrentIndex(0);
        w->text->setText(QStringLiteral("<P>SECOND</P>"));
        // The last two values start as the opposite of what is expected, so that they pass only if
        // the closer has really looked at the dialog.
        bool opened = false, loadingWhenOpened = true, tabSetEnabledWhenOpened = false;
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<TSubmitForm *>(QApplication::activeModalWidget())) {
                closer.stop();
                opened = true;
                loadingWhenOpened = w->view->isLoading();
                tabSetEnabledWhenOpened = w->TabSet1->isEnabled();
                dialog->BT_Close->click();
            }
        });
        closer.start();

        emit w->view->OnFormSubmit(QStringLiteral("x.cgi"), QStringLiteral("GET"), {});
        w->TabSet1->setCurrentIndex(1);   // reloads: the edit is waiting

        // The timer ticks every 5 ms and also runs inside the wait of the load, so a dialog nested
        // there would have been found and closed by now.
        QVERIFY(!opened);
        QTRY_VERIFY_WITH_TIMEOUT(opened, 10000);
        QVERIFY(!loadingWhenOpened);
        QVERIFY(tabSetEnabledWhenOpened);
        QVERIFY(w->shows(QStringLiteral("SECOND")));
    }

    // An update asked for while a load runs (here from a timer that fires
    // inside the load's wait, with a fresh edit) comes after that load: the
    // edit is shown, and the flag that asked for it is cleared only then.
    void anUpdateAskedForDuringALoadShowsTheEdit()
    {
        w->text->setText(QStringLiteral("<P>FIRST</P>"));
        showPreview();
        w->TabSet1->setCurrentIndex(0);
        w->text->setText(QStringLiteral("<P>SECOND</P>"));
        QObject watcher;   // ends the connection with this test
        bool armed = true;
        connect(w->view, &HtmlViewer::OnProcessing, &watcher, [&](bool on) {
            if (!on || !armed)
                return;
            armed = false;
            QTimer::singleShot(0, &watcher, [&] {
                w->text->setText(QStringLiteral("<P>THIRD</P>"));
                w->preview->UpdatePreview(PreviewController::Requester::TabSet1);
            });
        });

        w->TabSet1->setCurrentIndex(1);

        QVERIFY(!armed);
        QTRY_VERIFY_WITH_TIMEOUT(w->shows(QStringLiteral("THIRD")), 10000);
        QTRY_VERIFY(!w->view->isLoading());
        QVERIFY(!w->text->ModifyFlag());
        QVERIFY(!w->preview->DocumentReloaded());
    }

    // Home re-reads the pictures but keeps the place, as an edit does: the
    // page keeps the height its unsized pictures give it while it reloads.
    void homeKeepsThePlaceBelowUnsizedPictures()
    {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("web"))));
        for (int i = 0; i < 30; ++i)
            test::writePicture(home.filePath(QStringLiteral("web/p%1.png").arg(i)), 300);
        QStringList page{QStringLiteral("<HTML><BODY>")};
        for (int i = 0; i < 30; ++i)
            page << QStringLiteral("<P><IMG SRC=\"p%1.png\"></P>").arg(i);
        page << QStringLiteral("</BODY></HTML>");
        w->text->setText(page.join(QStringLiteral("\r\n")));
        w->documentFile = home.filePath(QStringLiteral("web/doc.htm"));
        showPreview();
        w->view->setViewPosition(5000);
        QCOMPARE(w->view->ViewPosition(), 5000);
        QSignalSpy processing(w->view, &HtmlViewer::OnProcessing);

        w->button("BT_Refresh")->click();

        QCOMPARE(loadsStarted(processing), 1);
        QCOMPARE(w->view->ViewPosition(), 5000);
        QVERIFY(w->view->ViewImages());
    }

    // --- Edit, copy, pictures, fonts ------------------------------------------

    void editLoadsTheFileShownOrSwitchesBack_data()
    {
        QTest::addColumn<bool>("visited");
        QTest::newRow("edited text shown: only switches") << false;
        QTest::newRow("visited file shown: asks, then opens it") << true;
    }
    void editLoadsTheFileShownOrSwitchesBack()
    {
        QFETCH(bool, visited);
        const QString page =
            writeFile(QStringLiteral("web/shown.htm"), QStringLiteral("<HTML><BODY>SHOWN</BODY></HTML>"));
        w->text->setText(QStringLiteral("<P>unsaved</P>"));
        QVERIFY(w->files->UnsavedChanges());
        showPreview();
        if (visited) {
            QVERIFY(w->view->loadFile(page));
            prompts->answers.enqueue(Answer::No);
        }

        w->button("BT_EditCurrent")->click();

        QCOMPARE(w->TabSet1->currentIndex(), 0);
        QCOMPARE(w->NB_MainWindow->currentIndex(), 0);
        if (visited) {
            QCOMPARE(prompts->messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
            QCOMPARE(w->files->CurrentFile(), page);
            QCOMPARE(w->text->text(), QStringLiteral("<HTML><BODY>SHOWN</BODY></HTML>"));
        } else {
            QVERIFY(prompts->messages().isEmpty());
            QCOMPARE(w->text->text(), QStringLiteral("<P>unsaved</P>"));
        }
    }

    void printingWithoutAPrinterOffersThePrintDialog()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is set up here: the test would print on it");
        QTemporaryDir out;
        w->text->setText(QStringLiteral("<P>print me</P>"));
        showPreview();
        // Cancel: nothing printed, nothing reported.
        prompts->printAnswers.enqueue(std::nullopt);
        // An empty answer stands for a cancelled dialog, which has to end quietly.
        w->button("BT_PrintHTML")->click();
        QVERIFY(prompts->messages().isEmpty());
        // OK: the page goes to the PDF file the dialog chose.
        prompts->printToPdf = out.filePath(QStringLiteral("page.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{});
        w->button("BT_PrintHTML")->click();
        QVERIFY(prompts->messages().isEmpty());
        QProcess pdftotext;
        // The "-" sends the extracted text to standard output. The test needs the pdftotext
        // program: without it the wait below fails.
        pdftotext.start(QStringLiteral("pdftotext"), {prompts->printToPdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(10000));
        QVERIFY(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("print me")));
        QVERIFY(prompts->unexpected.isEmpty());
    }

    void copyTakesTheViewersSelection()
    {
        w->text->setText(QStringLiteral("<P>alpha <SPAN ID=\"c\">COPYME</SPAN> omega</P>"));
        showPreview();
        // Selects the word from within the page, without the mouse. The selection reaches the
        // viewer a little later, so the next check waits for it.
        w->view->evaluateScript(QStringLiteral(
            "var range = document.createRange();"
            "range.selectNodeContents(document.getElementById('c'));"
            "getSelection().removeAllRanges(); getSelection().addRange(range);"));
        QTRY_COMPARE(w->view->selectedText(), QStringLiteral("COPYME"));
        // Emptied first, so that text left on the clipboard from earlier cannot pass for the copy.
        QApplication::clipboard()->clear();
        w->popupItem("PopViewCopy")->trigger();
        QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("COPYME"));
    }

    void aRightClickOnTheViewerOpensItsMenu()
    {
        w->text->setText(QStringLiteral("<P>text</P>"));
        showPreview();
        QWindow *surface = test::renderWindow(*w->view);
        const QPoint inside(20, 20);
        test::moveMouse(surface, inside);
        QTest::mouseClick(surface, Qt::RightButton, {}, inside);
        QTRY_VERIFY(w->preview->POP_HTMLVIEW()->isVisible());
        // An open popup takes the mouse input, so it is closed before the test ends.
        w->preview->POP_HTMLVIEW()->close();
    }

    void thePopupStartsWithBackAndNextDisabled()
    {
        QStringList captions;
        // Adds " (off)" to a disabled item, so that one list checks wording, order and state
        // together.
        for (const QAction *item : w->preview->POP_HTMLVIEW()->actions())
            if (!item->isSeparator())
                captions << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" (off)"));
        QCOMPARE(captions, (QStringList{QStringLiteral("Edit Code"), QStringLiteral("Home / Refresh"),
                                        QStringLiteral("Back (off)"), QStringLiteral("Next (off)"),
                                        QStringLiteral("Copy")}));
    }

    void thePreviewPageHoldsItsButtonsInOrder()
    {
        QStringList seen;
        for (const char *name : {"BT_PrintHTML", "BT_Prev", "BT_Next", "BT_Refresh", "BT_EditCurrent"}) {
            QToolButton *b = w->button(name);
            QVERIFY2(b, name);
            seen << b->text() + QLatin1Char('|') + b->toolTip();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("Print|Print the current document"),
                                    QStringLiteral("Prev|Previous Document"),
                                    QStringLiteral("Next|Next Document"),
                                    QStringLiteral("Home|Go back to current document / Refresh"),
                                    QStringLiteral("Edit|Load the current HTML for edit")}));
        QWidget *page = w->preview->previewToolPage();
        QCOMPARE(page->objectName(), QStringLiteral("Preview"));
        // Index 1 is the number of the preview tab, so the tool page appears together with the
        // viewer.
        QCOMPARE(w->NB_Tools->indexOf(page), 1);
        QList<int> places;
        for (const char *name : {"BT_PrintHTML", "BT_Prev", "BT_Next", "BT_Refresh", "BT_EditCurrent"})
            places << page->layout()->indexOf(w->button(name));
        QCOMPARE(places, (QList<int>{0, 1, 2, 3, 4}));
    }

    void showImagesTogglesTheTickAndThePictures()
    {
        w->preview->MNU_ShowImageClick();
        QVERIFY(!w->MNU_ShowImage->isChecked());
        QVERIFY(!w->view->ViewImages());
        // Triggering a checkable action flips its tick by itself. The tick must end up on, so the
        // handler must not flip it a second time here, while the direct call above has to do so.
        w->MNU_ShowImage->trigger();
        QVERIFY(w->MNU_ShowImage->isChecked());
        QVERIFY(w->view->ViewImages());
    }

    void theSettingsSetTheViewerFonts_data()
    {
        QTest::addColumn<QFont>("labelFont");
        QTest::addColumn<int>("points");
        QFont byPixels(QStringLiteral("Arial"));
        byPixels.setPixelSize(16);
        QTest::newRow("stored font in points") << QFont(QStringLiteral("Arial"), 13) << 13;
        // At 96 dots per inch 16 pixels are 16 * 72 / 96 = 12 points. A font set by pixels reports
        // -1 as its point size, so the size has to be worked out from the pixels.
        QTest::newRow("starting font by pixel height") << byPixels << 12;
    }
    void theSettingsSetTheViewerFonts()
    {
        QFETCH(QFont, labelFont);
        QFETCH(int, points);
        QVERIFY2(w->LB_VFONT->logicalDpiY() == 96, "the pixel row assumes 96 dots per inch");
        w->LB_VFONT->setFont(labelFont);
        QPalette palette = w->LB_VFONT->palette();
        // The viewer's text colour is taken from the text colour of the label.
        palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
        w->LB_VFONT->setPalette(palette);

        w->preview->applyViewerFonts(QStringLiteral("Monospace"));

        QCOMPARE(w->view->DefFontName(), QStringLiteral("Arial"));
        QCOMPARE(w->view->DefFontSize(), points);
        QCOMPARE(w->view->DefFontColor(), QColor(0x80, 0, 0));
        QCOMPARE(w->view->DefPreFontName(), QStringLiteral("Monospace"));
    }

    void theProportionalFontDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void theProportionalFontDialog()
    {
        QFETCH(bool, accepted);
        w->view->setDefFontName(QStringLiteral("Serif"));
        w->view->setDefFontSize(11);
        const QFont chosen(QStringLiteral("Sans"), 14);
        prompts->fontAnswers.enqueue(accepted ? std::optional<QFont>(chosen) : std::nullopt);

        w->preview->ViewerFont1Click();

        QCOMPARE(prompts->fontDialogs.size(), 1);
        // The dialog must open with the fonts the viewer uses now, so that pressing OK without a
        // choice changes nothing.
        QCOMPARE(prompts->fontDialogs.first().family(), QStringLiteral("Serif"));
        QCOMPARE(prompts->fontDialogs.first().pointSize(), 11);
        QCOMPARE(w->view->DefFontName(), accepted ? QStringLiteral("Sans") : QStringLiteral("Serif"));
        QCOMPARE(w->view->DefFontSize(), accepted ? 14 : 11);
        // The label takes the new font only on OK, so it stays in step with the viewer. After
        // Cancel its family must not be Sans.
        QCOMPARE(w->LB_VFONT->font().family() == QStringLiteral("Sans"), accepted);
    }

    void theFixedFontDialogSetsOnlyTheFixedFont()
    {
        w->view->setDefFontName(QStringLiteral("Serif"));
        w->view->setDefFontSize(11);
        w->view->setDefPreFontName(QStringLiteral("Courier New"));
        const QFont labelFont = w->LB_VFONT->font();
        // The chosen size of 20 differs from the viewer's 11. Only the name of the fixed font is
        // taken, so 11 must still be there at the end.
        prompts->fontAnswers.enqueue(QFont(QStringLiteral("Monospace"), 20));

        w->preview->ViewerFontFixed1Click();

        QCOMPARE(prompts->fontDialogs.first().family(), QStringLiteral("Courier New"));
        // The fixed font has no size of its own here: the dialog is given the size of the
        // proportional font.
        QCOMPARE(prompts->fontDialogs.first().pointSize(), 11);
        QCOMPARE(w->view->DefPreFontName(), QStringLiteral("Monospace"));
        // The host is told the name too, so that the choice is known outside the viewer.
        QCOMPARE(w->fixedFont, QStringLiteral("Monospace"));
        QCOMPARE(w->view->DefFontName(), QStringLiteral("Serif"));
        QCOMPARE(w->view->DefFontSize(), 11);
        QCOMPARE(w->LB_VFONT->font(), labelFont);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The include below must
// stay, because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPreviewController)
#include "tst_previewcontroller.moc"
