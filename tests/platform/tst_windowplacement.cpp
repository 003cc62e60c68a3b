/*
 * Checks window placement from two sides: as four keys in a section of a settings text, and as the
 * position of real widgets. Both use one rectangle that includes the window frame, whereas
 * QWidget::geometry() leaves the frame out. Frame and position can arrive some events after
 * show(), so the widget tests poll with the QTRY macros before they compare.
 */
#include "ProfileFile.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace kivo;

// A window's placement as the settings file keeps it: the outer edge of its
// frame, stored under Top, Left, Height and Width.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void readsStoredPlacement_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<QRect>>("placement");
        const QRect design(10, 20, 300, 200);
        // QRect takes x, y, width, height, so the keys change places: Left 6, Top 5, Width 80,
        // Height 70.
        QTest::newRow("all four keys") << QByteArray("[Table]\nTop=5\nLeft=6\nHeight=70\nWidth=80\n")
                                       << std::optional(QRect(6, 5, 80, 70));
        QTest::newRow("missing keys take the design values") << QByteArray("[Table]\nTop=5\n")
                                                             << std::optional(QRect(10, 5, 300, 200));
        // Top alone decides whether a placement is stored; without it the other three keys are not
        // used.
        QTest::newRow("no Top: centred") << QByteArray("[Table]\nLeft=6\nHeight=70\nWidth=80\n")
                                         << std::optional<QRect>();
        QTest::newRow("Top of -5000: centred") << QByteArray("[Table]\nTop=-5000\nLeft=6\n")
                                               << std::optional<QRect>();
    }
    void readsStoredPlacement()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<QRect>, placement);
        const ProfileText text = ProfileText::fromBytes(file);
        QCOMPARE(readWindowPlacement(text, "Table", QRect(10, 20, 300, 200)), placement);
    }

    void writesTheFourKeysInOrder()
    {
        ProfileText text;
        QVERIFY(writeWindowPlacement(text, "UserTag", QRect(6, 5, 80, 70)));
        // The section is created in an empty text, with CRLF line ends.
        QCOMPARE(text.toBytes(), QByteArray("[UserTag]\r\nTop=5\r\nLeft=6\r\nHeight=70\r\nWidth=80\r\n"));
    }

    // The offscreen platform gives shown windows a frame of a few pixels, as
    // a window manager does, and only once they are shown.
    void placementBeforeShowPutsTheFrameThere()
    {
        QWidget window;
        const QRect outer(100, 80, 300, 200);
        setOuterPlacement(window, outer);
        // Must already hold before show(), while the frame's size is still unknown.
        QCOMPARE(outerPlacement(window), outer);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waits for the frame, because without one the next comparison could pass on the bare
        // window.
        QTRY_VERIFY(window.frameGeometry() != window.geometry());
        QTRY_COMPARE(window.frameGeometry(), outer);
        QCOMPARE(outerPlacement(window), outer);
    }

    void placementOfAShownWindowPutsTheFrameThere()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.frameGeometry() != window.geometry());
        const QRect outer(50, 60, 320, 240);
        setOuterPlacement(window, outer);
        QTRY_COMPARE(window.frameGeometry(), outer);
    }

    void maximizedWindowReportsItsNormalPlacement()
    {
        QWidget window;
        const QRect outer(40, 30, 300, 200);
        setOuterPlacement(window, outer);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The normal placement has to settle before maximizing, as it is what must be reported
        // later.
        QTRY_COMPARE(window.frameGeometry(), outer);
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        // Makes sure the maximized size has arrived; otherwise the last check would prove nothing.
        QTRY_VERIFY(window.frameGeometry() != outer);
        QCOMPARE(outerPlacement(window), outer);
    }

    void centredPlacementIsOnTheScreenCentre()
    {
        const QRect placement = centredPlacement(QSize(600, 388));
        QCOMPARE(placement.size(), QSize(600, 388));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Integer centres round, so one pixel over both axes together is allowed.
        QVERIFY((placement.center() - centre).manhattanLength() <= 1);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
