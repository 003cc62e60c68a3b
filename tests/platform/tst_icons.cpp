/*
 * Checks where command icons come from: the named desktop theme if it has the picture, otherwise
 * the program's own drawing. Two small themes holding a plain red square are written to a
 * temporary folder, so a red pixel identifies a theme picture. The tests draw icons to images and
 * compare pixels, and cleanup() sets a theme name that does not exist before the next test. The
 * last tests cover DeferredIconEngine, which makes its icon on first drawing.
 */
#include "DeferredIconEngine.h"
#include "Icons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

QImage pictureOf(const QIcon &icon, int side = 16, QIcon::Mode mode = QIcon::Normal)
{
    // The pixel ratio is fixed at 1.0 so that the result does not depend on the screen. One common
    // format lets two images be compared by their pixels.
    return icon.pixmap(QSize(side, side), 1.0, mode).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

bool hasVisiblePixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// An icon theme in `folder` named `name` that holds one picture, a red
// square named `iconName`.
void writeTheme(const QString &folder, const QString &name, const QString &iconName)
{
    // The index lists this one directory with a fixed size of 16, so the picture has to be stored
    // under exactly this path to be found. A failed check in here ends only this function, not the
    // test that called it.
    QDir(folder).mkpath(name + QStringLiteral("/16x16/actions"));
    QFile index(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8()
                + "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing writes out the buffered text, so the index is complete before a theme is looked up.
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(folder + QLatin1Char('/') + name + QStringLiteral("/16x16/actions/") + iconName
                     + QStringLiteral(".png")));
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

    QTemporaryDir themes;

private slots:
    void initTestCase()
    {
        QVERIFY(themes.isValid());
        writeTheme(themes.path(), QStringLiteral("kivotest"), QStringLiteral("document-print"));
        writeTheme(themes.path(), QStringLiteral("hicolor"), QStringLiteral("document-print"));
        // Only the temporary folder is searched, which keeps themes installed on the machine from
        // changing the results.
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setFallbackThemeName(QStringLiteral("kivo-no-such-theme"));
    }

    // The theme name is global to the program, so one chosen by a test would carry over into the
    // next.
    void cleanup() { QIcon::setThemeName(QStringLiteral("kivo-no-such-theme")); }

    void everyOwnPictureDrawsSomething()
    {
        const QStringList names = ownIconNames();
        QVERIFY(names.size() >= 28);
        for (const QString &name : names) {
            const QIcon icon = ownIcon(name);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            QVERIFY2(hasVisiblePixels(pictureOf(icon)), qPrintable(name));
            // The larger size is drawn as well, because a picture could work at 16 and come out
            // empty at 48.
            QVERIFY2(hasVisiblePixels(pictureOf(icon, 48)), qPrintable(name));
        }
    }

    // Compares each pair once, 378 pairs for 28 names, and names both pictures when they match.
    void noTwoOwnPicturesAreAlike()
    {
        const QStringList names = ownIconNames();
        for (int i = 0; i < names.size(); ++i)
            for (int j = i + 1; j < names.size(); ++j)
                QVERIFY2(pictureOf(ownIcon(names[i]), 24) != pictureOf(ownIcon(names[j]), 24),
                         qPrintable(names[i] + QStringLiteral(" looks like ") + names[j]));
    }

    void disabledPictureIsDrawnDifferently()
    {
        const QIcon icon = ownIcon(QStringLiteral("print"));
        const QImage disabled = pictureOf(icon, 16, QIcon::Disabled);
        QVERIFY(hasVisiblePixels(disabled));
        QVERIFY(disabled != pictureOf(icon));
    }

    void themePictureIsTakenWhenTheThemeHasIt()
    {
        QIcon::setThemeName(QStringLiteral("kivotest"));
        const QIcon print = themedIcon(QStringLiteral("document-print"), QStringLiteral("print"));
        QCOMPARE(print.name(), QStringLiteral("document-print"));
        // The middle of the 16 x 16 square is red only if the theme's picture was drawn.
        QCOMPARE(pictureOf(print).pixelColor(8, 8), QColor(Qt::red));
    }

    // The kivotest theme has a document-print picture but no go-home, so the choice is made for
    // each icon and not once for the whole theme.
    void ownPictureIsTakenWhenTheThemeLacksIt()
    {
        QIcon::setThemeName(QStringLiteral("kivotest"));
        const QIcon home = themedIcon(QStringLiteral("go-home"), QStringLiteral("home"));
        QCOMPARE(pictureOf(home), pictureOf(ownIcon(QStringLiteral("home"))));
    }

    void ownPictureIsTakenWithoutAnyTheme()
    {
        const QIcon print = themedIcon(QStringLiteral("document-print"), QStringLiteral("print"));
        QCOMPARE(pictureOf(print), pictureOf(ownIcon(QStringLiteral("print"))));
    }

    // Qt's stand-in when the desktop names no theme holds programs' pictures.
    void fallbackThemeIsNotSearchedForCommands()
    {
        // hicolor does hold a document-print picture here, so a plain theme lookup would find the
        // red square. The own drawing must win all the same.
        QIcon::setThemeName(QStringLiteral("hicolor"));
        const QIcon print = themedIcon(QStringLiteral("document-print"), QStringLiteral("print"));
        QCOMPARE(pictureOf(print), pictureOf(ownIcon(QStringLiteral("print"))));
    }

    void deferredIconIsMadeWhenFirstDrawn()
    {
        int made = 0;
        const QIcon icon(new DeferredIconEngine([&made] {
            ++made;
            return ownIcon(QStringLiteral("clock"));
        }));
        // The copy shares the engine with the original, so drawing either one makes the icon for
        // both, and the count must stop at 1.
        const QIcon copy = icon;
        // Asking whether the icon is null must not make it, as the count of 0 on the next line
        // confirms.
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 0);
        QVERIFY(hasVisiblePixels(pictureOf(copy)));
        QCOMPARE(made, 1);
        QCOMPARE(pictureOf(icon, 24), pictureOf(ownIcon(QStringLiteral("clock")), 24));
        QCOMPARE(made, 1);
    }

    void deferredIconFollowsTheIconItMakes()
    {
        const QIcon empty(new DeferredIconEngine([] { return QIcon(); }));
        // Drawing comes first on purpose: until then the engine has made nothing and cannot know
        // that its icon is empty.
        QVERIFY(empty.pixmap(16).isNull());
        QVERIFY(empty.isNull());
    }
};

// Pixmaps need a GUI application, so this test cannot use the guiless main.
QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
