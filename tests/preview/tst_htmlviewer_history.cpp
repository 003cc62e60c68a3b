/*
 * Checks the list of visited files on its own, with no viewer around it. Each test builds a list
 * through historyOf, which takes names oldest first, then moves, trims, extends or clears it and
 * compares what is left. Index 0 is the newest entry and larger indexes are older, so going back
 * means a higher index.
 */
#include "ViewerHistory.h"

#include <QTest>

using namespace kivo;

// The viewer's list of visited files.
class TestHtmlViewerHistory : public QObject {
    Q_OBJECT

    static ViewerHistory historyOf(const QStringList &oldestFirst, int maxCount = 8)
    {
        ViewerHistory history;
        // Set before the first add, so the limit already applies while the list is being filled.
        history.setMaxCount(maxCount);
        for (const QString &file : oldestFirst)
            history.add(file);
        return history;
    }

private slots:
    void addPutsNewestFirst()
    {
        const ViewerHistory history = historyOf({"a", "b", "c"});
        QCOMPARE(history.files(), QStringList({"c", "b", "a"}));
        QCOMPARE(history.index(), 0);
    }

    void addDropsEntriesBeforeTheCurrentOne()
    {
        ViewerHistory history = historyOf({"a", "b", "c"});
        // Index 2 is "a", the oldest. Adding from there drops the newer "c" and "b", so c, b, a
        // becomes d, a.
        history.moveTo(2);
        history.add("d");
        QCOMPARE(history.files(), QStringList({"d", "a"}));
        QCOMPARE(history.index(), 0);
    }

    void listIsCutToMaxCount_data()
    {
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("no history") << 0 << QStringList();
        QTest::newRow("two kept") << 2 << QStringList({"c", "b"});
        QTest::newRow("all fit") << 8 << QStringList({"c", "b", "a"});
    }
    void listIsCutToMaxCount()
    {
        QFETCH(int, maxCount);
        QFETCH(QStringList, files);
        QCOMPARE(historyOf({"a", "b", "c"}, maxCount).files(), files);
    }

    void loweringMaxCountKeepsIndexInRange()
    {
        ViewerHistory history = historyOf({"a", "b", "c"});
        history.moveTo(2);
        // The cut removes "a", the current entry, so the index falls from 2 to 1, the last one
        // left.
        history.setMaxCount(2);
        QCOMPARE(history.files(), QStringList({"c", "b"}));
        QCOMPARE(history.index(), 1);
    }

    void moveToAcceptsOnlyOtherEntries_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("older entry") << 2 << true;
        QTest::newRow("current entry") << 0 << false;
        QTest::newRow("past the oldest") << 3 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void moveToAcceptsOnlyOtherEntries()
    {
        QFETCH(int, index);
        QFETCH(bool, accepted);
        ViewerHistory history = historyOf({"a", "b", "c"});
        QCOMPARE(history.canMoveTo(index), accepted);
        history.moveTo(index);
        // A refused move must leave the index at 0, where the adds put it.
        QCOMPARE(history.index(), accepted ? index : 0);
    }

    void eachEntryKeepsItsPlace()
    {
        ViewerHistory history = historyOf({"a", "b"});
        history.setCurrentPosition(120);
        history.moveTo(1);
        history.setCurrentPosition(45);
        QCOMPARE(history.positionAt(0), 120);
        QCOMPARE(history.positionAt(1), 45);
        QCOMPARE(history.fileAt(1), QStringLiteral("a"));
        // Added from index 1, "c" replaces "b" at index 0 and must not inherit its place of 120.
        history.add("c");
        QCOMPARE(history.positionAt(0), 0);
    }

    void clearEmptiesTheList()
    {
        ViewerHistory history = historyOf({"a", "b"});
        history.moveTo(1);
        history.clear();
        QCOMPARE(history.size(), 0);
        QCOMPARE(history.index(), 0);
        QVERIFY(!history.canMoveTo(0));
    }
};

QTEST_GUILESS_MAIN(TestHtmlViewerHistory)
#include "tst_htmlviewer_history.moc"
