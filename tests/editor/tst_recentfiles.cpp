/*
 * Runs the recent-file list against a real QMenu and a settings file in a temporary folder. A test
 * builds the menu, hands it to RecentFiles with the file's path, calls start() so that the stored
 * paths become menu items, and compares the list, the captions and the signal a chosen item sends.
 * The folder is shared by the tests, so the settings file is removed before each of them.
 */
#include "RecentFiles.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The recent-file list on its own: the settings file's section and the
// items at the end of a menu.
class TestRecentFiles : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;

    QString settingsFile() const { return home.filePath(QStringLiteral("KIVO.INI")); }

private slots:
    void init() { QFile::remove(settingsFile()); }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }

    void startTakesTheMenusItemsAndTheStoredList()
    {
        QMenu menu;
        for (const char *caption : {"&New", "&Open", "E&xit"})
            menu.addAction(QString::fromLatin1(caption));
        test::writeBytes(settingsFile(), "[History]\r\nH0=/web/b.htm\r\nH1=/web/a & b.htm\r\n");
        RecentFiles recent(&menu, settingsFile(), prompts);

        recent.start();

        QCOMPARE(recent.FileMenuBaseCount(), 3);
        QCOMPARE(recent.HistoryList(), QStringList({QStringLiteral("/web/b.htm"), QStringLiteral("/web/a & b.htm")}));
        const QList<QAction *> items = menu.actions();
        // Three items of the menu's own, one separator and two stored paths.
        QCOMPARE(items.size(), 6);
        QVERIFY(items.at(3)->isSeparator());
        QCOMPARE(items.at(4)->objectName(), QStringLiteral("History1"));
        QCOMPARE(items.at(5)->text(), QStringLiteral("&2 /web/a && b.htm"));
        QSignalSpy chosen(&recent, &RecentFiles::fileChosen);
        // The signal carries the stored path with its one ampersand, not the caption, where it is
        // doubled.
        items.at(5)->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("/web/a & b.htm"));
    }

    void addToHistoryKeepsTheNewestFive()
    {
        QMenu menu;
        RecentFiles recent(&menu, settingsFile(), prompts);
        recent.start();
        // Six names for five places push /1.htm out and leave 6, 5, 4, 3, 2; adding /3.htm again
        // moves it to the front instead of storing it twice.
        for (const char *name : {"/1.htm", "/2.htm", "/3.htm", "/4.htm", "/5.htm", "/6.htm", "/3.htm"})
            recent.AddToHistory(QString::fromLatin1(name));
        const QStringList expected{QStringLiteral("/3.htm"), QStringLiteral("/6.htm"), QStringLiteral("/5.htm"),
                                   QStringLiteral("/4.htm"), QStringLiteral("/2.htm")};
        QCOMPARE(recent.HistoryList(), expected);
        recent.RebuildHistoryMenu();   // reads back what was stored
        QCOMPARE(recent.HistoryList(), expected);
    }

    void historyCaptionShowsEveryAmpersand_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no ampersand") << "/home/u/a.htm" << "&1 /home/u/a.htm";
        QTest::newRow("ampersand between blanks") << "/w/café & x.htm" << "&1 /w/café && x.htm";
        QTest::newRow("ampersand inside a word") << "/w/tom&jerry.htm" << "&1 /w/tom&&jerry.htm";
        // Both ampersands are doubled, which makes four; the one before the digit stays single,
        // because it marks the menu's access key.
        QTest::newRow("two ampersands") << "c:\\web\\&&.htm" << "&1 c:\\web\\&&&&.htm";
    }
    void historyCaptionShowsEveryAmpersand()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, caption);
        QCOMPARE(RecentFiles::historyCaption(1, fileName), caption);
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
