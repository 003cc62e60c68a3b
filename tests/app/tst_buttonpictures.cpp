// With no icon theme on the desktop, every button of the main window shows a
// picture of the program's own set that fits its command.
#include "Icons.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "Splash.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace kivo;

namespace {

// A fixed size, pixel ratio and pixel format make two pictures comparable pixel by pixel and byte
// by byte.
QImage pictureOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

// A copy of the pixels for use as a hash key. With 32 bits per pixel the rows have no padding, so
// equal pictures give equal bytes.
QByteArray bytesOf(const QImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

// Tells a picture from a fully transparent one, which is not null and would pass an isNull() test.
bool hasVisiblePixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Each button that shows a picture, and the picture of our set it shows.
const QList<std::pair<const char *, const char *>> buttonPictures = {
    {"BT_NEW", "new"},           {"BT_LOADHTML", "open"},     {"BT_Toggle", "preview"},
    {"BT_Copy", "copy"},         {"BT_Paste", "paste"},       {"BT_InsertFile", "insert-file"},
    {"BT_Save", "save"},         {"BT_Print", "print"},       {"BT_CUT", "cut"},
    {"BT_SaveBlock", "save-selection"},                       {"BT_Header", "header"},
    {"BT_Font", "font"},         {"BT_Format", "format"},     {"BT_Link", "link"},
    {"BT_Image", "image"},       {"BT_Table", "table"},       {"BT_FORM", "form"},
    {"BT_UserTag", "user-tags"}, {"BT_Preview", "web-browser"},
    {"BT_EXIT", "exit"},         {"BT_PullDownAppList", "pull-down"},
    {"BT_CfgDirBtn", "configure"},                            {"BT_Clock", "clock"},
    {"BT_PrintHTML", "print"},   {"BT_Prev", "back"},         {"BT_Next", "forward"},
    {"BT_Refresh", "home"},      {"BT_EditCurrent", "edit"},
};

} // namespace

// Uses one main window for all its tests; it is never shown, since the icons can be read from the
// buttons directly.
class TestButtonPictures : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Declared before the window, so it outlives it even if cleanupTestCase() did not run.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    // Searches the whole widget tree by object name; null when there is no such button, so callers
    // verify the result first.
    QToolButton *button(const QString &name) const
    {
        return window->findChild<QToolButton *>(name);
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        // Both theme settings come before the window is built, so its buttons are created with no
        // desktop theme to draw from.
        QIcon::setThemeSearchPaths({});
        QIcon::setThemeName(QStringLiteral("kivo-no-such-theme"));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void cleanupTestCase() { window.reset(); }

    void buttonShowsItsOwnPicture_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("pictureName");
        // One data row per table entry, named after the button, so that a failure names it.
        for (const auto &[buttonName, pictureName] : buttonPictures)
            QTest::newRow(buttonName) << QString::fromLatin1(buttonName)
                                      << QString::fromLatin1(pictureName);
    }
    void buttonShowsItsOwnPicture()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, pictureName);
        QToolButton *shown = button(buttonName);
        QVERIFY(shown);
        QVERIFY(!shown->icon().isNull());
        const QImage picture = pictureOf(shown->icon());
        QVERIFY(hasVisiblePixels(picture));
        QCOMPARE(picture, pictureOf(ownIcon(pictureName)));
        // The disabled look is a separate rendering of the icon; here it only has to be visible,
        // not equal to a given picture.
        QVERIFY(hasVisiblePixels(pictureOf(shown->icon(), QIcon::Disabled)));
    }

    // Only the home-page link is a button of text alone.
    void everyOtherButtonHasAPicture()
    {
        QStringList known;
        for (const auto &entry : buttonPictures)
            known << QString::fromLatin1(entry.first);
        // Checks the table from the window's side: a tool button added without an entry in
        // `buttonPictures` fails here, by name.
        for (QToolButton *each : window->findChildren<QToolButton *>()) {
            // Qt's own: the tab bar's scroll buttons, the menu bar's extension.
            if (qobject_cast<QTabBar *>(each->parent()) || qobject_cast<QMenuBar *>(each->parent()))
                continue;
            if (each->objectName() == QLatin1String("BT_KivoLink")) {
                QVERIFY(each->icon().isNull());
                continue;
            }
            QVERIFY2(known.contains(each->objectName()), qPrintable(each->objectName()));
        }
    }

    // The two print buttons print; every other command has a picture of its own.
    void commandsHaveDistinctPictures()
    {
        // Groups the buttons by the pixels they show, so two picture names with the same drawing
        // count as one.
        QHash<QByteArray, QStringList> buttonsByPicture;
        for (const auto &entry : buttonPictures) {
            QToolButton *shown = button(QString::fromLatin1(entry.first));
            QVERIFY(shown);
            buttonsByPicture[bytesOf(pictureOf(shown->icon()))] << shown->objectName();
        }
        for (const QStringList &sharing : std::as_const(buttonsByPicture)) {
            // The hash has no fixed order, but each list is filled in table order, which puts
            // BT_Print before BT_PrintHTML.
            if (sharing.size() > 1)
                QCOMPARE(sharing, QStringList({QStringLiteral("BT_Print"), QStringLiteral("BT_PrintHTML")}));
        }
        // The one shared picture makes one group fewer than buttons: 28 entries give 27 pictures.
        // The loop above would also pass if the print buttons differed; this line would not.
        QCOMPARE(buttonsByPicture.size(), buttonPictures.size() - 1);
    }

    void aboutWindowShowsTheProgramPicture()
    {
        TFM_Splash about;
        QWidget *picture = about.findChild<QWidget *>(QStringLiteral("ProgramIcon"));
        QVERIFY(picture);
        about.show();
        // The window has to be on screen with its layout done before the picture is grabbed and
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QImage shown = picture->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QRect area(0, 0, 64, 64);
        // The 64-pixel picture is expected in the middle of its widget: in one 100 pixels wide it
        // would start at x = 18.
        area.moveCenter(picture->rect().center());
        const QImage expected = ownIcon(QStringLiteral("program"))
                                    .pixmap(QSize(64, 64), 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The picture is drawn over the panel's colour: compare where it is opaque.
        int compared = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (qAlpha(expected.pixel(x, y)) == 255) {
                    // Shifts by the area's corner, as `shown` covers the whole widget and
                    // `expected` just the picture.
                    QCOMPARE(shown.pixel(area.x() + x, area.y() + y), expected.pixel(x, y));
                    ++compared;
                }
        // Without this count the test would pass on a picture with no opaque pixel, where nothing
        // is compared. More than 500 of the 4096 pixels must have matched.
        QVERIFY(compared > 500);
    }
};

QTEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
