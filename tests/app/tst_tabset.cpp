/*
 * Renders the tab bar of the main window to an image and judges it by its pixels. The active tab
 * must be filled with the palette's highlight colour and the other one with its button colour. The
 * label in each tab must have nearly equal space above and below. Light and dark palettes go
 * through the same steps, each with a window of its own.
 */
#include "Mainfrm.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

Q_DECLARE_METATYPE(QPalette)

namespace {

QPalette darkPalette()
{
    QPalette dark;
    // Setting a role without a colour group sets it for all groups, so the lookups in the Active
    // group further down find these values.
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Mid, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7f, 0xd6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The rows of `rect` that hold anything but `background`.
std::pair<int, int> inkRows(const QImage &image, const QRect &rect, const QColor &background)
{
    // Top keeps the first row with ink and bottom moves on to the latest one, so blank rows inside
    // a label do no harm. Ink on rows 5 to 14 gives {5, 14}; no ink leaves {-1, -1}.
    int top = -1;
    int bottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // Three columns at either side are left out, so that the tab's side edges do not count as
        // label.
        for (int x = rect.left() + 3; x <= rect.right() - 3; ++x) {
            // The comparison is exact, so even a faintly smoothed edge of a letter counts as ink.
            if (image.pixelColor(x, y) != background) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

} // namespace

// The "HTML Document" / "Preview Screen" tab set as the main window shows it:
// the active tab stands out, and the labels sit in the middle of their tabs.
class TestTabSet : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }

    void activeTabStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<int>("activeTab");
        QTest::newRow("light style, document tab") << QApplication::style()->standardPalette() << 0;
        QTest::newRow("light style, preview tab") << QApplication::style()->standardPalette() << 1;
        QTest::newRow("dark style, document tab") << darkPalette() << 0;
    }
    void activeTabStandsOut()
    {
        QFETCH(QPalette, palette);
        QFETCH(int, activeTab);
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        TFM_MainForm window(prompts, options);
        auto *tabs = window.findChild<QTabBar *>(QStringLiteral("TabSet1"));
        QVERIFY(tabs);
        tabs->setPalette(palette);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Choosing the tab that is already current would change nothing, so only a real switch is
        // made. It is then waited for until the bar is enabled again, since a disabled bar would
        // be drawn in other colours.
        if (activeTab != tabs->currentIndex()) {
            tabs->setCurrentIndex(activeTab);
            QTRY_COMPARE(tabs->currentIndex(), activeTab);
            QTRY_VERIFY(tabs->isEnabled());
        }
        QVERIFY(tabs->font().bold());

        // The tab rectangles serve directly as pixel positions in this image, which holds at a
        // device pixel ratio of 1.
        const QImage image = tabs->grab().toImage();
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor button = palette.color(QPalette::Active, QPalette::Button);
        // With two tabs, 1 - 0 = 1 and 1 - 1 = 0 give the other one.
        const int inactiveTab = 1 - activeTab;
        const QRect active = tabs->tabRect(activeTab);
        const QRect inactive = tabs->tabRect(inactiveTab);
        // Sampled just inside the left edge, clear of the label.
        QCOMPARE(image.pixelColor(active.left() + 3, active.center().y()), highlight);
        QCOMPARE(image.pixelColor(inactive.left() + 3, inactive.center().y()), button);

        for (const auto &[index, background] : {std::pair{activeTab, highlight}, std::pair{inactiveTab, button}}) {
            // The outermost row at top and bottom is cut off, so that a border line is not taken
            // for the label.
            const QRect rect = tabs->tabRect(index).adjusted(0, 1, 0, -1);
            const auto [top, bottom] = inkRows(image, rect, background);
            QVERIFY2(top >= 0, qPrintable(tabs->tabText(index) + QStringLiteral(" shows no label")));
            // With the rectangle on rows 1 to 22 and ink on rows 6 to 16, there are 5 rows above
            // and 6 below. The difference of 1 is within the 2 allowed.
            const int above = top - rect.top();
            const int below = rect.bottom() - bottom;
            QVERIFY2(qAbs(above - below) <= 2,
                     qPrintable(QStringLiteral("%1: %2 px above the label, %3 below")
                                    .arg(tabs->tabText(index)).arg(above).arg(below)));
        }
    }
};

QTEST_MAIN(TestTabSet)
#include "tst_tabset.moc"
