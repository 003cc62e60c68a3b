/*
 * Checks two helpers with tables of values and no window. One picks a place for a new window that
 * does not cover the one it was started from. The other two directions of text conversion carry a
 * frame as four numbers and must reverse each other for valid text.
 */
#include "WindowCascade.h"

#include <QTest>

using namespace kivo;

Q_DECLARE_METATYPE(std::optional<QRect>)

// Where a window started by "New Kivo Window" goes, and how the starting
// window's frame travels to it.
class TestWindowCascade : public QObject {
    Q_OBJECT

private slots:
    void placeClearOf_data()
    {
        QTest::addColumn<QRect>("planned");
        QTest::addColumn<QRect>("starter");
        QTest::addColumn<QPoint>("expected");
        const QRect starter(200, 100, 600, 388);
        QTest::newRow("the starter's very place: one step down and right")
            << QRect(200, 100, 600, 388) << starter << QPoint(230, 130);
        // The planned place is 10 off on both axes and still counts as taken. The step of 30 is
        // added to the starter's place, giving 230, 130, and not to the planned one, which would
        // give 240, 120.
        QTest::newRow("a few pixels off the starter's place counts as taken")
            << QRect(210, 90, 600, 388) << starter << QPoint(230, 130);
        // A distance of 30 on one axis is enough, so the planned place is kept.
        QTest::newRow("a step away on one axis is free")
            << QRect(200, 130, 600, 388) << starter << QPoint(200, 130);
        QTest::newRow("elsewhere on the screen is free")
            << QRect(0, 0, 600, 388) << starter << QPoint(0, 0);
        // 660 + 30 + 600 is 1290, past the width of 1280, so the left side goes to 0. The step
        // down still applies.
        QTest::newRow("at the right edge: back to the left edge")
            << QRect(660, 100, 600, 388) << QRect(660, 100, 600, 388) << QPoint(0, 130);
        // 500 + 30 + 388 is 918, past the height of 900, so the top alone goes to 0.
        QTest::newRow("at the bottom edge: back to the top edge")
            << QRect(200, 500, 600, 388) << QRect(200, 500, 600, 388) << QPoint(230, 0);
        QTest::newRow("in the corner: back to the top left")
            << QRect(680, 512, 600, 388) << QRect(680, 512, 600, 388) << QPoint(0, 0);
    }
    void placeClearOf()
    {
        QFETCH(QRect, planned);
        QFETCH(QRect, starter);
        QFETCH(QPoint, expected);
        const QRect screen(0, 0, 1280, 900);
        const QPoint place = kivo::placeClearOf(planned, starter, screen);
        QCOMPARE(place, expected);
        // Whatever place is picked, the whole window must fit on the screen.
        QVERIFY(screen.contains(QRect(place, planned.size())));
    }

    void frameText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QRect>>("frame");
        // The order is left, top, width, height.
        QTest::newRow("a frame") << "120,80,600,388" << std::optional(QRect(120, 80, 600, 388));
        QTest::newRow("left of the primary screen") << "-1400,-20,600,388"
                                                    << std::optional(QRect(-1400, -20, 600, 388));
        QTest::newRow("nothing") << "" << std::optional<QRect>();
        QTest::newRow("three numbers") << "1,2,3" << std::optional<QRect>();
        QTest::newRow("not a number") << "1,2,x,4" << std::optional<QRect>();
        // Four readable numbers are not enough: a width of 0 gives no frame.
        QTest::newRow("no size") << "1,2,0,4" << std::optional<QRect>();
    }
    void frameText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QRect>, frame);
        QCOMPARE(frameFromText(text), frame);
        // Only rows with a valid frame can be turned back into text.
        if (frame)
            QCOMPARE(kivo::frameText(*frame), text);
    }
};

QTEST_GUILESS_MAIN(TestWindowCascade)
#include "tst_windowcascade.moc"
