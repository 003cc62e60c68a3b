/*
 * Checks how the main window turns the bytes of its settings file into its look and behaviour, and
 * which bytes it writes back. A typical test puts a file in place with writeIni(), builds a window
 * with makeWindow(), looks at its state, changes it through menu actions, saves, and reads the
 * result with readIni() or builds another window from it. The file is read while the window is
 * built, so it has to be written first. init() gives each test and data row a new folder and new
 * prompts, so no settings carry over. Inner blocks end one window before the next one starts, as
 * in a real restart.
 */
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "TagCommands.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace kivo;

// The main window's settings in KIVO.INI: read at start-up, written by
// "Save Settings" and at exit.
class TestWindowSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    test::ScriptedPrompts prompts;

    QString iniPath() const { return home->filePath(QStringLiteral("KIVO.INI")); }

    // The settings are in effect when this returns, so many tests check the window without showing
    // it. The prompts are handed over by reference and must outlive the window.
    std::unique_ptr<TFM_MainForm> makeWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        return std::make_unique<TFM_MainForm>(prompts, options);
    }

    // Opening with WriteOnly empties the file, so nothing of an earlier save is left. Text mode is
    // not set, so the line ends reach the disk as given, and the file is closed on return, before
    // a window reads it.
    void writeIni(const QByteArray &bytes)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readIni() const
    {
        return test::readBytes(iniPath());
    }

private slots:
    // The windows are local to the tests and already destroyed here, so messages raised while they
    // closed are counted too.
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void init()
    {
        // Assigning the new folder deletes the previous one with its contents.
        home = std::make_unique<QTemporaryDir>();
        qputenv("KIVO_HOME", home->path().toUtf8());
        // No window exists at this point, so none is left using the prompts that are replaced.
        prompts = test::ScriptedPrompts();
    }

    void withoutAFileTheDesignValuesStay()
    {
        auto window = makeWindow();
        QCOMPARE(window->size(), QSize(600, 388));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // The sum of both offsets may be 2 pixels, which leaves room for rounding when sizes are
        // halved.
        QVERIFY((window->geometry().center() - screenCentre).manhattanLength() <= 2);
        QVERIFY(window->wordWrap());
        QVERIFY(window->menuAction(QStringLiteral("MNU_ShowImage"))->isChecked());
        QVERIFY(window->menuAction(QStringLiteral("MNU_DirBtn"))->isChecked());
        QVERIFY(window->menuAction(QStringLiteral("MNU_Colouring"))->isChecked());
        QVERIFY(window->HTML_WINDOW->colouring());
        QVERIFY(window->menuAction(QStringLiteral("MNU_AutoSave"))->isChecked());
        QVERIFY(window->BrowserPath().isEmpty());
        // Building a window on the built-in values must not create the file by itself.
        QVERIFY(!QFile::exists(iniPath()));
    }

    void ticksSurviveARestart()
    {
        {
            auto window = makeWindow();
            // Each trigger flips a tick: automatic line breaks go from off to on, word wrap from
            // on to off. Both differ from the built-in values, so the second window can have them
            // just from the file.
            window->menuAction(QStringLiteral("MNU_AutoBR"))->trigger();
            window->menuAction(QStringLiteral("MNU_WordWrap"))->trigger();
            window->menuAction(QStringLiteral("Mnu_SaveSettings"))->trigger();
            QVERIFY(prompts.messages().isEmpty());
        }
        auto again = makeWindow();
        QVERIFY(again->menuAction(QStringLiteral("MNU_AutoBR"))->isChecked());
        QVERIFY(again->tagCommands().autoLineBreak());
        QVERIFY(!again->wordWrap());
        QCOMPARE(again->HTML_WINDOW->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    // "Syntax Colouring" in the Options menu: ticked and colouring without a
    // file and for an older file without the key; its tick switches the text
    // control's colouring, is saved as [Editor] Colouring after ShowDir, and
    // comes back at the next start.
    void colouringItemAndSetting()
    {
        {
            auto window = makeWindow();
            QAction *item = window->menuAction(QStringLiteral("MNU_Colouring"));
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("Syntax &Colouring"));
            QVERIFY(window->findChild<QMenu *>(QStringLiteral("MNU_Options"))->actions().contains(item));
            QVERIFY(item->isCheckable());
            QVERIFY(item->isChecked());
            QVERIFY(window->HTML_WINDOW->colouring());

            item->trigger();
            QVERIFY(!item->isChecked());
            QVERIFY(!window->HTML_WINDOW->colouring());
            window->menuAction(QStringLiteral("Mnu_SaveSettings"))->trigger();
            QVERIFY(prompts.messages().isEmpty());
            // The run of keys is compared as a whole, so a key added or moved between ShowDir and
            // the text font settings has to be changed here as well. The file content is the
            // message if the check fails.
            QVERIFY2(readIni().contains("ShowDir=1\r\nColouring=0\r\nCloseTags=1\r\nMatchTag=1\r\nCompletion=1\r\nLineNumbers=1\r\nTEXT Name="), readIni().constData());
        }
        {
            auto again = makeWindow();
            QVERIFY(!again->menuAction(QStringLiteral("MNU_Colouring"))->isChecked());
            QVERIFY(!again->HTML_WINDOW->colouring());
            // Back from off to on, to show that a stored 0 is replaced by 1 and not kept.
            again->menuAction(QStringLiteral("MNU_Colouring"))->trigger();
            QVERIFY(again->HTML_WINDOW->colouring());
            QVERIFY(again->SaveSettings());
        }
        QVERIFY(readIni().contains("ShowDir=1\r\nColouring=1\r\n"));
        // This replaces the saved file, so the Colouring key is gone and the window has to fall
        // back to on.
        writeIni("[Editor]\r\nShowDir=1\r\n");
        auto older = makeWindow();
        QVERIFY(older->menuAction(QStringLiteral("MNU_Colouring"))->isChecked());
        QVERIFY(older->HTML_WINDOW->colouring());
    }

    // "Show Matching Tag" and "Line Numbers" in the Options menu, after
    // "Syntax Colouring": ticked and on without a file and for an older file
    // without the keys; each tick switches its feature of the text control,
    // is saved as [Editor] MatchTag / LineNumbers after Colouring, and comes
    // back at the next start.
    void matchTagAndLineNumbersItemsAndSettings()
    {
        {
            auto window = makeWindow();
            QAction *match = window->menuAction(QStringLiteral("MNU_MatchTag"));
            QAction *numbers = window->menuAction(QStringLiteral("MNU_LineNumbers"));
            QVERIFY(match && numbers);
            const QList<QAction *> options = window->findChild<QMenu *>(QStringLiteral("MNU_Options"))->actions();
            const qsizetype colouring = options.indexOf(window->menuAction(QStringLiteral("MNU_Colouring")));
            // The offsets 2 and 4 leave one action behind the colouring item and one between these
            // two. Another item put in there shifts them and fails the check.
            QCOMPARE(options.indexOf(match), colouring + 2);
            QCOMPARE(options.indexOf(numbers), colouring + 4);
            for (QAction *item : {match, numbers}) {
                QVERIFY(item->isCheckable());
                QVERIFY(item->isChecked());
            }
            QVERIFY(window->HTML_WINDOW->matchTag());
            QVERIFY(window->HTML_WINDOW->lineNumbers());

            match->trigger();
            QVERIFY(!match->isChecked());
            QVERIFY(!window->HTML_WINDOW->matchTag());
            // Line numbers must stay on when the other tick changes, so the two actions do not
            // share a switch.
            QVERIFY(window->HTML_WINDOW->lineNumbers());
            window->menuAction(QStringLiteral("Mnu_SaveSettings"))->trigger();
            QVERIFY(readIni().contains("Colouring=1\r\nCloseTags=1\r\nMatchTag=0\r\nCompletion=1\r\nLineNumbers=1\r\nTEXT Name="));
        }
        {
            auto again = makeWindow();
            QVERIFY(!again->menuAction(QStringLiteral("MNU_MatchTag"))->isChecked());
            QVERIFY(!again->HTML_WINDOW->matchTag());
            // Both ticks now change in opposite directions, one back on and the other off, so a
            // mix-up of the two keys would show in the saved file.
            again->menuAction(QStringLiteral("MNU_MatchTag"))->trigger();
            again->menuAction(QStringLiteral("MNU_LineNumbers"))->trigger();
            QVERIFY(again->HTML_WINDOW->matchTag());
            QVERIFY(!again->HTML_WINDOW->lineNumbers());
            QVERIFY(again->SaveSettings());
        }
        QVERIFY(readIni().contains("Colouring=1\r\nCloseTags=1\r\nMatchTag=1\r\nCompletion=1\r\nLineNumbers=0\r\n"));
        {
            auto third = makeWindow();
            QVERIFY(!third->menuAction(QStringLiteral("MNU_LineNumbers"))->isChecked());
            QVERIFY(!third->HTML_WINDOW->lineNumbers());
            // When switched off, the number area is not there at all, rather than present and
            // empty.
            QVERIFY(!third->HTML_WINDOW->lineNumberArea());
        }
        // Colouring is in this file but the two later keys are not: a missing key means on, even
        // when its neighbour is present.
        writeIni("[Editor]\r\nShowDir=1\r\nColouring=1\r\n");
        auto older = makeWindow();
        QVERIFY(older->menuAction(QStringLiteral("MNU_MatchTag"))->isChecked());
        QVERIFY(older->menuAction(QStringLiteral("MNU_LineNumbers"))->isChecked());
        QVERIFY(older->HTML_WINDOW->matchTag());
        QVERIFY(older->HTML_WINDOW->lineNumbers());
    }

    void typingHelpItemsAndSettings_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        // The key is kept as bytes, because it is searched for in the raw content of the file.
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("closing tags") << "MNU_CloseTags" << "Close &Tags as Typed" << QByteArray("CloseTags");
        QTest::newRow("completion") << "MNU_Completion" << "Tag and Attribute &Hints" << QByteArray("Completion");
    }

    // The typing help's items in the Options menu, after "Syntax Colouring":
    // ticked and on without a file and for an older file without the key;
    // the tick switches the text control's help, is saved in [Editor] after
    // Colouring (CloseTags before Completion), and comes back at the next start.
    void typingHelpItemsAndSettings()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QByteArray, key);
        // Any item but MNU_CloseTags is taken to be the completion, so a further data row needs a
        // branch of its own here.
        const auto helpOn = [&item](const TFM_MainForm &window) {
            return item == QLatin1String("MNU_CloseTags") ? window.HTML_WINDOW->closeTags()
                                                          : window.HTML_WINDOW->completion();
        };
        {
            auto window = makeWindow();
            QAction *action = window->menuAction(item);
            QVERIFY(action);
            QCOMPARE(action->text(), text);
            const QList<QAction *> options = window->findChild<QMenu *>(QStringLiteral("MNU_Options"))->actions();
            const qsizetype colouring = options.indexOf(window->menuAction(QStringLiteral("MNU_Colouring")));
            // indexOf() gives -1 for a missing action. Without this check, a missing colouring
            // item would let the comparison below pass for any action that is found.
            QVERIFY(colouring >= 0);
            QVERIFY(options.indexOf(window->menuAction(QStringLiteral("MNU_CloseTags"))) > colouring);
            QVERIFY(options.indexOf(window->menuAction(QStringLiteral("MNU_Completion")))
                    > options.indexOf(window->menuAction(QStringLiteral("MNU_CloseTags"))));
            QVERIFY(action->isCheckable());
            QVERIFY(action->isChecked());
            QVERIFY(helpOn(*window));

            action->trigger();
            QVERIFY(!action->isChecked());
            QVERIFY(!helpOn(*window));
            QVERIFY(window->SaveSettings());
            const QByteArray ini = readIni();
            // The line ends on both sides make this match a whole line, not the tail of a longer
            // key or the start of a longer value.
            QVERIFY2(ini.contains("\r\n" + key + "=0\r\n"), ini.constData());
            const qsizetype colouringKey = ini.indexOf("\r\nColouring=1\r\n");
            // As with the menu, a position of -1 has to be ruled out before the order of the keys
            // means anything.
            QVERIFY(colouringKey >= 0);
            QVERIFY(ini.indexOf("\r\nCloseTags=") > colouringKey);
            QVERIFY(ini.indexOf("\r\nCompletion=") > ini.indexOf("\r\nCloseTags="));
            QVERIFY(ini.indexOf("TEXT Name=") > ini.indexOf("\r\nCompletion="));
        }
        {
            auto again = makeWindow();
            QVERIFY(!again->menuAction(item)->isChecked());
            QVERIFY(!helpOn(*again));
            // The second trigger turns the help on again, so that both directions are saved and
            // read once.
            again->menuAction(item)->trigger();
            QVERIFY(helpOn(*again));
            QVERIFY(again->SaveSettings());
        }
        QVERIFY(readIni().contains("\r\n" + key + "=1\r\n"));
        writeIni("[Editor]\r\nShowDir=1\r\nColouring=1\r\n");
        auto older = makeWindow();
        QVERIFY(older->menuAction(item)->isChecked());
        QVERIFY(helpOn(*older));
    }

    // In the window, "<p>" typed gets its end tag while the item is ticked
    // and only the keys typed once it is not.
    void closeTagsItemSwitchesTyping()
    {
        auto window = makeWindow();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<p>"));
        QCOMPARE(window->HTML_WINDOW->document()->toRawText(), QStringLiteral("<p></p>"));
        window->menuAction(QStringLiteral("MNU_CloseTags"))->trigger();
        // The text is emptied after the item is unticked, so the second comparison sees just what
        // is typed from now on.
        window->HTML_WINDOW->clear();
        QTest::keyClicks(window->HTML_WINDOW, QStringLiteral("<p>"));
        QCOMPARE(window->HTML_WINDOW->document()->toRawText(), QStringLiteral("<p>"));
    }

    void aFileWithoutWordWrapKeyTurnsWrapOff()
    {
        // A file that exists without the key means no wrap, while no file at all means wrap, as
        // withoutAFileTheDesignValuesStay() checks. A change to the default has to keep these two
        // cases apart.
        writeIni("[Windows]\r\nWinState=0\r\n");
        auto window = makeWindow();
        QVERIFY(!window->wordWrap());
    }

    void handWrittenFileKeepsWhatWasNotTouched()
    {
        // Section and key names are in mixed case here on purpose of the checks below: "TOP" and
        // "left" must be found as Top and Left, which gives the position 30, 40.
        const QByteArray original =
            "; written by hand\r\n"
            "[windows]\r\nTOP=40\r\nleft=30\r\nHeight=300\r\nwidth=500\r\nwinstate=0\r\n"
            "\r\n[Other Tool]\r\nKeep=this value\r\n"
            "[EDITOR]\r\nautolinebreak=1\r\nwordwrap=0\r\nSetExe=0\r\n";
        writeIni(original);
        auto window = makeWindow();
        QCOMPARE(window->pos(), QPoint(30, 40));
        QCOMPARE(window->size(), QSize(500, 300));
        QVERIFY(window->menuAction(QStringLiteral("MNU_AutoBR"))->isChecked());
        QVERIFY(!window->wordWrap());
        // The window is not shown, and isVisible() would be false for any of its children, so
        // isHidden() is asked. It tells whether the button itself was hidden, here by SetExe=0.
        QVERIFY(window->BT_Preview->isHidden());
        QVERIFY(window->BT_PullDownAppList->isHidden());
        QVERIFY(!window->menuAction(QStringLiteral("MNU_SetBrowser"))->isVisible());

        // Saving has to work inside the existing text: the comment at the top and the section of
        // another tool must come through unchanged.
        QVERIFY(window->SaveSettings());
        const QByteArray saved = readIni();
        QVERIFY(saved.startsWith("; written by hand\r\n"));
        QVERIFY(saved.contains("\r\n[Other Tool]\r\nKeep=this value\r\n"));
        // One match means the key was neither dropped nor written a second time.
        QCOMPARE(saved.count("SetExe=0\r\n"), 1);
        // Equal counts show that no line ends in a bare line feed.
        QCOMPARE(saved.count("\n"), saved.count("\r\n"));
        // Lower case is used for the count, so a second section that differs in case alone would
        // be noticed.
        QCOMPARE(saved.toLower().count("[windows]"), 1);
    }

    // A window started by "New Kivo Window" reads the same placement as the
    // window that started it, and moves clear of it when that is taken.
    void newWindowMovesClearOfTheStartingWindow_data()
    {
        QTest::addColumn<QByteArray>("starter");
        QTest::addColumn<QPoint>("expected");
        // The starter holds left, top, width and height. Its corner 100, 80 equals the stored one,
        // so the new window moves by 30 each way to 130, 110.
        QTest::newRow("started from a window at the stored place") << QByteArray("100,80,500,300") << QPoint(130, 110);
        // The starter's corner is at 300, 200, so the stored place is free and is used as it
        // stands.
        QTest::newRow("started from a window elsewhere") << QByteArray("300,200,500,300") << QPoint(100, 80);
        QTest::newRow("started otherwise") << QByteArray() << QPoint(100, 80);
    }
    void newWindowMovesClearOfTheStartingWindow()
    {
        QFETCH(QByteArray, starter);
        QFETCH(QPoint, expected);
        writeIni("[Windows]\r\nTop=80\r\nLeft=100\r\nHeight=300\r\nWidth=500\r\nWinState=0\r\n");
        // For the empty row the variable stays unset, which is the case of a window started in
        // some other way.
        if (!starter.isEmpty())
            qputenv("KIVO_STARTED_FROM", starter);
        auto window = makeWindow();
        QCOMPARE(window->pos(), expected);
        QCOMPARE(window->size(), QSize(500, 300));
        // The window must remove the variable once it has read it. Otherwise the next window built
        // in this process would move aside as well.
        QVERIFY(!qEnvironmentVariableIsSet("KIVO_STARTED_FROM"));
    }

    void maximizedStateIgnoresPlacement()
    {
        writeIni("[Windows]\r\nTop=5\r\nLeft=5\r\nHeight=100\r\nWidth=100\r\nWinState=2\r\n");
        auto window = makeWindow();
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        // The size is compared with the stored 100 by 100, which must not be applied while the
        // window is maximized.
        QVERIFY(window->size() != QSize(100, 100));
    }

    void leavingMaximizedGivesTheDesignPlacement_data()
    {
        QTest::addColumn<int>("winState");
        QTest::newRow("minimized") << 1;
        QTest::newRow("maximized") << 2;
    }
    void leavingMaximizedGivesTheDesignPlacement()
    {
        QFETCH(int, winState);
        // The stored place and size are small and near the corner, so they cannot be confused with
        // the built-in 600 by 388 in the centre that is expected below.
        writeIni("[Windows]\r\nTop=5\r\nLeft=5\r\nHeight=100\r\nWidth=100\r\nWinState="
                 + QByteArray::number(winState) + "\r\n");
        auto window = makeWindow();
        window->show();
        // The wait runs in both cases, but its result counts for the maximized window alone, since
        // a minimized one need not be exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()) || winState == 1);
        window->showNormal();
        // The change of state may take effect later than showNormal() returns, so the size is
        // polled. The centre is read after it has settled.
        QTRY_COMPARE(window->frameGeometry().size(), QSize(600, 388));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((window->frameGeometry().center() - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("frame centre %1,%2").arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())));
    }

    void formatSelectionOpensAtTheWindowCentre()
    {
        writeIni("[Windows]\r\nTop=40\r\nLeft=300\r\nHeight=200\r\nWidth=400\r\nWinState=0\r\n");
        auto window = makeWindow();
        QCOMPARE(window->frameGeometry(), QRect(300, 40, 400, 200));
        window->menuAction(QStringLiteral("MNU_FmtLine"))->trigger();
        // The trigger returns while the pop-up is open or about to open, so the test can wait for
        // it here and needs no dialog driver.
        QTRY_VERIFY(window->PopHTML->isVisible());
        // The centre of the window is 300 + 400 / 2 = 500 across and 40 + 200 / 2 = 140 down.
        QCOMPARE(window->PopHTML->pos(), QPoint(500, 140));
        window->PopHTML->hide();
    }

    // Opening a file writes the recent files; when that makes the settings
    // file, the next start must still look like this one.
    void firstWriteOfTheFileKeepsTheLookOfNoFile()
    {
        const QString page = home->filePath(QStringLiteral("page.htm"));
        test::writeBytes(page, "<P>Hello</P>\r\n");
        auto first = makeWindow();
        // Opening the page is what creates the file here. If it held just the history, the next
        // window would find no WordWrap key and turn wrap off, as
        // aFileWithoutWordWrapKeyTurnsWrapOff() shows.
        QVERIFY(first->fileCommands().OpenDocument(page) == FileCommands::OpenResult::Opened);
        QVERIFY(QFile::exists(iniPath()));
        QVERIFY(readIni().contains("[History]\r\nH0="));

        auto next = makeWindow();
        QVERIFY(next->wordWrap());
        QCOMPARE(next->HTML_WINDOW->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(next->frameGeometry(), first->frameGeometry());
        QCOMPARE(next->windowState(), first->windowState());
        // The ticks are compared with those of the first window, not with fixed values, so this
        // test need not change with the defaults.
        for (const char *tick : {"MNU_ShowImage", "MNU_DirBtn", "MNU_AutoSave", "MNU_AutoBR"})
            QCOMPARE(next->menuAction(QLatin1String(tick))->isChecked(),
                     first->menuAction(QLatin1String(tick))->isChecked());
        const QList<std::pair<const QWidget *, const QWidget *>> fontCarriers{
            {first->HTML_WINDOW, next->HTML_WINDOW}, {first->LB_VFONT, next->LB_VFONT}};
        for (const auto &[was, is] : fontCarriers) {
            QCOMPARE(is->font().family(), was->font().family());
            // QFontInfo gives the size really used, so a font set in pixels and one read back in
            // points still compare as equal.
            QCOMPARE(QFontInfo(is->font()).pixelSize(), QFontInfo(was->font()).pixelSize());
            QCOMPARE(is->font().bold(), was->font().bold());
        }
        QCOMPARE(next->HTML_WINDOW->palette().color(QPalette::Text),
                 first->HTML_WINDOW->palette().color(QPalette::Text));
        // Besides the look, the entry written by the first window must come back as the one recent
        // file.
        QCOMPARE(next->fileCommands().recentFiles().HistoryList(), QStringList{page});
        QVERIFY(prompts.messages().isEmpty());
    }

    void hiddenConfigButton()
    {
        writeIni("[Editor]\r\nHIDECFGBTN=1\r\nShowDir=0\r\n");
        auto window = makeWindow();
        QVERIFY(window->BT_CfgDirBtn->isHidden());
        QVERIFY(window->PA_DIRBTN->isHidden());
        QVERIFY(!window->menuAction(QStringLiteral("MNU_DirBtn"))->isChecked());
        QVERIFY(window->SaveSettings());
        // The saved file must not contain the opposite value, which would bring the button back at
        // the next start.
        QVERIFY(!readIni().contains("HIDECFGBTN=0"));
    }

    void editorFontIsApplied()
    {
        // The size is in points, the colour name stands for red 0, green 0, blue 128, and the
        // style 0110 must give italic and underline without bold.
        writeIni("[Editor]\r\nTEXT Name=DejaVu Sans Mono\r\nTEXT Size=14\r\nTEXT Color=clNavy\r\nTEXT Style=0110\r\n");
        auto window = makeWindow();
        const QFont font = window->HTML_WINDOW->font();
        // family() returns the name that was asked for, so this check does not depend on the font
        // being installed.
        QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(font.pointSize(), 14);
        QVERIFY(font.italic());
        QVERIFY(font.underline());
        QVERIFY(!font.bold());
        QCOMPARE(window->HTML_WINDOW->palette().color(QPalette::Text), QColor(0, 0, 0x80));
    }

    void unwritableFileIsReported()
    {
        // The program folder is a plain file: nothing can be written in it.
        QFile blocker(home->filePath(QStringLiteral("not-a-folder")));
        // A path below a plain file cannot be created even by a user whom file permissions do not
        // stop, so the save fails for such users too.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Replaces the folder set in init(), and has to come before the window is built.
        qputenv("KIVO_HOME", blocker.fileName().toUtf8());
        auto window = makeWindow();
        const QString settingsFile = blocker.fileName() + QStringLiteral("/KIVO.INI");
        QCOMPARE(window->SettingsFile(), settingsFile);
        window->menuAction(QStringLiteral("Mnu_SaveSettings"))->trigger();
        // The whole list is compared, so the failed save must be reported once, with the full
        // path.
        QCOMPARE(prompts.messageTexts(), QStringList{QStringLiteral("Unable to write to ") + settingsFile});
    }

    void exitSavesOnlyWithAutoSaveTicked()
    {
        {
            auto window = makeWindow();
            // The tick is on by default, so one trigger turns it off.
            window->menuAction(QStringLiteral("MNU_AutoSave"))->trigger();   // untick
            QVERIFY(!window->menuAction(QStringLiteral("MNU_AutoSave"))->isChecked());
            window->show();
            QVERIFY(window->close());
        }
        // Since nothing was written, the unticking is not remembered either: the next window
        // starts with the tick on again.
        QVERIFY(!QFile::exists(iniPath()));
        {
            auto window = makeWindow();
            window->show();
            QVERIFY(window->close());
        }
        // The second window was closed without a change, so the file comes from the exit alone.
        QVERIFY(readIni().contains("AutoSave=1"));
    }
};

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
