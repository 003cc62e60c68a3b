/*
 * Checks how a chosen picture becomes HTML: imageReference turns the picked file's name into the
 * text for the tag, and BuildImageTag sets such a text and the dialog-like options into an IMG or
 * BODY tag. Both tests are tables. Qt Test runs the slot ending in _data first, then the slot of
 * the same name once for each row, which fetches its columns by name and compares one string.
 * Whole strings are compared, so the order of attributes, the blanks and the letter case all
 * count.
 */
#include "ImageTag.h"

#include <QTest>

using namespace kivo;

// Lets the options travel through a test table column. The macro specialises a Qt template, so it
// has to stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(kivo::ImageTagOptions)

namespace {

// Leaves backgroundMode at its start value, so a row that needs it must set it afterwards. The
// rows below fix the align numbers: 0 LEFT, 1 RIGHT, 2 TOP, 3 BOTTOM, 4 MIDDLE, and 5 for no ALIGN
// attribute.
ImageTagOptions options(int align, bool ismap, int width, int height, const QString &alt)
{
    ImageTagOptions result;
    result.align = align;
    result.ismap = ismap;
    result.width = width;
    result.height = height;
    result.alt = alt;
    return result;
}

} // namespace

class TestImageTag : public QObject {
    Q_OBJECT
private slots:
    void buildImageTag_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<ImageTagOptions>("settings");
        QTest::addColumn<QString>("tag");
        QTest::newRow("logo aligned left with ALT text")
            << "logo.gif" << options(0, false, 120, 60, "Our logo")
            << R"(<IMG ALIGN=LEFT SRC="logo.gif" WIDTH=120 HEIGHT=60 ALT="Our logo">)";
        // SRC is written even when it is empty, while untouched options add no other attribute.
        QTest::newRow("no file, start values")
            << "" << ImageTagOptions() << R"(<IMG SRC="">)";
        QTest::newRow("right") << "a.gif" << options(1, false, 1, 2, "")
                               << R"(<IMG ALIGN=RIGHT SRC="a.gif" WIDTH=1 HEIGHT=2>)";
        QTest::newRow("top") << "a.gif" << options(2, false, 1, 2, "")
                             << R"(<IMG ALIGN=TOP SRC="a.gif" WIDTH=1 HEIGHT=2>)";
        QTest::newRow("bottom") << "a.gif" << options(3, false, 1, 2, "")
                                << R"(<IMG ALIGN=BOTTOM SRC="a.gif" WIDTH=1 HEIGHT=2>)";
        QTest::newRow("middle") << "a.gif" << options(4, false, 1, 2, "")
                                << R"(<IMG ALIGN=MIDDLE SRC="a.gif" WIDTH=1 HEIGHT=2>)";
        QTest::newRow("ISMAP after the source")
            << "map.gif" << options(5, true, 10, 20, "Map")
            << R"(<IMG SRC="map.gif" ISMAP WIDTH=10 HEIGHT=20 ALT="Map">)";
        // Rules out a plain "is the trimmed text empty" test for ALT: trimming would drop the two
        // blanks that the next row keeps, and would keep the tab followed by x that the row after
        // it drops.
        QTest::newRow("ALT of one blank: none") << "a.gif" << options(5, false, 0, 0, " ")
                                                << R"(<IMG SRC="a.gif">)";
        QTest::newRow("ALT of two blanks: kept") << "a.gif" << options(5, false, 0, 0, "  ")
                                                 << R"(<IMG SRC="a.gif" ALT="  ">)";
        QTest::newRow("ALT beginning with a tab: none")
            << "a.gif" << options(5, false, 0, 0, "\tx") << R"(<IMG SRC="a.gif">)";
        // Zero alone means an unknown size. A negative number and one above 65535 are written as
        // they stand, so the options must not be narrowed to 16 bits.
        QTest::newRow("negative size typed in")
            << "a.gif" << options(5, false, -3, 70000, "")
            << R"(<IMG SRC="a.gif" WIDTH=-3 HEIGHT=70000>)";
        QTest::newRow("width unknown: no WIDTH")
            << "a.png" << options(4, true, 0, 60, "x")
            << R"(<IMG ALIGN=MIDDLE SRC="a.png" ISMAP HEIGHT=60 ALT="x">)";
        QTest::newRow("height unknown: no HEIGHT")
            << "a.png" << options(5, false, 90, 0, "") << R"(<IMG SRC="a.png" WIDTH=90>)";
        // Every other option is filled in on purpose: in background mode alignment, ISMAP, sizes
        // and ALT must all stay out of the BODY tag.
        ImageTagOptions background = options(0, true, 5, 5, "x");
        background.backgroundMode = true;
        QTest::newRow("background mode")
            << "c:\\pics\\bg.gif" << background << R"(<BODY BACKGROUND="c:\pics\bg.gif">)";
    }
    void buildImageTag()
    {
        QFETCH(QString, source);
        QFETCH(ImageTagOptions, settings);
        QFETCH(QString, tag);
        QCOMPARE(BuildImageTag(source, settings), tag);
    }

    void imageReference_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("excludePath");
        QTest::addColumn<bool>("backgroundMode");
        QTest::addColumn<QString>("reference");
        QTest::newRow("Windows: subfolder, lower-cased")
            << "C:\\Web\\Images\\Logo.GIF" << "c:\\web\\index.htm" << false << false
            << "images/logo.gif";
        QTest::newRow("Windows: other drive")
            << "D:\\Pics\\B.GIF" << "c:\\web\\index.htm" << false << false
            << "file:///d|/pics/b.gif";
        QTest::newRow("Windows: unsaved document")
            << "C:\\Pics\\Logo.GIF" << "" << false << false << "file:///c|/pics/logo.gif";
        QTest::newRow("Windows: file name only")
            << "C:\\Pics\\Logo.GIF" << "c:\\web\\index.htm" << true << false << "logo.gif";
        // Background mode wins over the relative form: the document is on the same drive, yet the
        // full name comes back, with its backslashes.
        QTest::newRow("Windows: background, full name lower-cased")
            << "C:\\Pics\\Logo.GIF" << "c:\\web\\index.htm" << false << true << "c:\\pics\\logo.gif";
        QTest::newRow("POSIX: subfolder keeps its case")
            << "/home/u/web/Images/Logo.GIF" << "/home/u/web/index.htm" << false << false
            << "Images/Logo.GIF";
        QTest::newRow("POSIX: folder above")
            << "/home/u/Pics/Logo.GIF" << "/home/u/web/index.htm" << false << false
            << "../Pics/Logo.GIF";
        QTest::newRow("POSIX: unsaved document")
            << "/home/u/Pics/Logo.GIF" << "" << false << false << "file:///home/u/Pics/Logo.GIF";
        QTest::newRow("POSIX: file name only keeps its case")
            << "/home/u/Pics/Logo.GIF" << "/home/u/web/index.htm" << true << false << "Logo.GIF";
        QTest::newRow("POSIX: background keeps the full name")
            << "/home/u/Pics/Bg.JPG" << "/home/u/web/index.htm" << false << true
            << "/home/u/Pics/Bg.JPG";
        QTest::newRow("no file picked") << "" << "/home/u/web/index.htm" << false << false << "";
    }
    void imageReference()
    {
        QFETCH(QString, picked);
        QFETCH(QString, document);
        QFETCH(bool, excludePath);
        QFETCH(bool, backgroundMode);
        QFETCH(QString, reference);
        // The slot has the same name and hides the free function inside the class, so the call
        // needs the namespace in front.
        QCOMPARE(kivo::imageReference(picked, document, excludePath, backgroundMode), reference);
    }
};

QTEST_GUILESS_MAIN(TestImageTag)
#include "tst_imagetag.moc"
