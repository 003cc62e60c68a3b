/*
 * Checks that a window's outer rectangle is read, written, fitted to the screen and applied so
 * that the frame, not the client area, ends up where asked. The reading, writing and fitting
 * checks work on plain values. The window checks show real widgets and have to wait, since the
 * frame appears only after showing: they first wait until the frame differs from the client area
 * and then compare positions.
 */
#include "ProfileFile.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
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
        // The same rectangle is passed as the design placement in readsStoredPlacement; the two
        // have to be changed together.
        const QRect design(10, 20, 300, 200);
        // The keys run Top, Left, Height, Width, but QRect takes x, y, width, height: Top=5 and
        // Left=6 become QRect(6, 5, ...).
        QTest::newRow("all four keys") << QByteArray("[Table]\nTop=5\nLeft=6\nHeight=70\nWidth=80\n")
                                       << std::optional(QRect(6, 5, 80, 70));
        QTest::newRow("missing keys take the design values") << QByteArray("[Table]\nTop=5\n")
                                                             << std::optional(QRect(10, 5, 300, 200));
        // Without Top the other keys do not count, even if all are there. The empty optional tells
        // the caller to centre the window.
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
        QCOMPARE(text.toBytes(), QByteArray("[UserTag]\r\nTop=5\r\nLeft=6\r\nHeight=70\r\nWidth=80\r\n"));
    }

    // The offscreen platform gives shown windows a frame of a few pixels, as
    // a window manager does, and only once they are shown.
    void placementBeforeShowPutsTheFrameThere()
    {
        QWidget window;
        const QRect outer(100, 80, 300, 200);
        setOuterPlacement(window, outer);
        // The window has no frame yet, but the placement asked for must already be reported.
        QCOMPARE(outerPlacement(window), outer);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without a frame both rectangles are equal and the next comparison would prove nothing
        // about the frame.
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
        QTRY_COMPARE(window.frameGeometry(), outer);
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        // Waits until the maximized size has really arrived; before that, the old frame would
        // still match and the last check would pass for the wrong reason.
        QTRY_VERIFY(window.frameGeometry() != outer);
        QCOMPARE(outerPlacement(window), outer);
    }

    void fittedSizeKeepsTheLeastAndTheScreen_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("least");
        QTest::addColumn<QSize>("fitted");
        const QSize screen(1024, 768);
        QTest::newRow("design size that fits") << QSize(600, 396) << QSize(400, 300) << QSize(600, 396);
        // Each direction is taken by itself: the width grows from 560 to the least 700, the height
        // 420 is above 300 and stays.
        QTest::newRow("layout needs more than the design") << QSize(560, 420) << QSize(700, 300) << QSize(700, 420);
        QTest::newRow("larger than the screen") << QSize(1469, 839) << QSize(700, 300) << screen;
        // The least size is stronger than the screen limit: the width becomes 1100 although the
        // screen has 1024.
        QTest::newRow("least larger than the screen wins") << QSize(600, 400) << QSize(1100, 300) << QSize(1100, 400);
    }
    void fittedSizeKeepsTheLeastAndTheScreen()
    {
        QFETCH(QSize, wanted);
        QFETCH(QSize, least);
        QFETCH(QSize, fitted);
        QCOMPARE(fittedSize(wanted, least, QSize(1024, 768)), fitted);
    }

    void keptInsideMovesOntoTheArea_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("kept");
        QTest::newRow("inside stays") << QRect(10, 40, 300, 200) << QRect(10, 40, 300, 200);
        // The area spans 0 to 1024 across and 24 to 768 down, so the window moves to 1024 - 300 =
        // 724 and 768 - 200 = 568.
        QTest::newRow("past the right and bottom edges") << QRect(900, 700, 300, 200) << QRect(724, 568, 300, 200);
        QTest::newRow("above and left of the area") << QRect(-50, -20, 300, 200) << QRect(0, 24, 300, 200);
        // It cannot fit, so the size stays and the top left corner is kept visible.
        QTest::newRow("larger than the area: top left inside") << QRect(200, 100, 1100, 800) << QRect(0, 24, 1100, 800);
    }
    void keptInsideMovesOntoTheArea()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, kept);
        QCOMPARE(keptInside(outer, QRect(0, 24, 1024, 744)), kept);
    }

    // The window's least size is known only from its layout: a design size
    // too small for it is not where the window ends up.
    void centreOnScreenCentresTheSizeTheLayoutNeeds()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // Made without a parent; addWidget gives it to the window, which deletes it together with
        // the layout.
        auto *wide = new QWidget;
        wide->setMinimumSize(500, 120);
        layout->addWidget(wide);
        // The width 300 is below the 500 the inner widget needs, while the height 200 leaves room
        // for its 120.
        window.resize(300, 200);
        centreOnScreen(window);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(outerPlacement(window).width(), window.minimumWidth());
        // Centres are whole pixels, so rounding may shift them by one.
        QVERIFY((outerPlacement(window).center() - available.center()).manhattanLength() <= 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The position can still change while the placement is pending, so the frame is read only
        // afterwards.
        QTRY_VERIFY(!isPlacementPending(window));
        const QRect frame = window.frameGeometry();
        QVERIFY(frame != window.geometry());
        // The height is that of the whole frame, so the client area has to be smaller than the 200
        // set before showing.
        QCOMPARE(frame.height(), 200);
        QVERIFY2((frame.center() - available.center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    }

    void centredPlacementIsOnTheScreenCentre()
    {
        const QRect placement = centredPlacement(QSize(600, 388));
        QCOMPARE(placement.size(), QSize(600, 388));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((placement.center() - centre).manhattanLength() <= 1);
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
