/*
 * Checks how integers, flags, colours and fonts are turned into settings text and back, and what a
 * missing or unreadable value does to the caller's data. Most checks come as a table of rows and a
 * slot that runs once for each row; the writing checks compare the whole output byte for byte. The
 * single-value conversions come first, since the font checks build on them: a font's colour and
 * style are expected in the same text forms. The last check sends a font through a real file in a
 * temporary directory.
 */
#include "SettingsValues.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// A palette whose roles all have different colours, to see which role a
// system colour name takes.
QPalette markedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::All, QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::All, QPalette::ToolTipBase, QColor(7, 8, 9));
    palette.setColor(QPalette::All, QPalette::Highlight, QColor(10, 11, 12));
    // Has to come after the QPalette::All call for Text, which sets the disabled group too. In the
    // other order (1, 2, 3) would replace (13, 14, 15), and clGrayText could not be told from
    // clWindowText.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(13, 14, 15));
    return palette;
}

// The known start for the font checks: 10 points and no style set. Rows of readFontSetting_data
// that expect "Courier New", 10 and "0000" mean that this font was left as it is, so a change here
// has to be made there too.
QFont sampleFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    return font;
}

} // namespace

// Qt Test runs the private slots in the order declared, and pairs a slot with the one of the same
// name ending in _data. A row has to give its values in the order of the addColumn calls, and each
// QFETCH has to name a column with its exact type.
class TestSettingsValues : public QObject {
    Q_OBJECT

private slots:
    void integerFromText_data();
    void integerFromText();
    void readsIntegersAndFlags_data();
    void readsIntegersAndFlags();
    void writesIntegersAndFlags();
    void colourToText_data();
    void colourToText();
    void colourFromText_data();
    void colourFromText();
    void colourFromTextRejectsNonNumbers_data();
    void colourFromTextRejectsNonNumbers();
    void basicColoursRoundTrip();
    void fontStyleToText_data();
    void fontStyleToText();
    void applyFontStyleText_data();
    void applyFontStyleText();
    void writeFontSettingWritesFourKeys_data();
    void writeFontSettingWritesFourKeys();
    void readFontSetting_data();
    void readFontSetting();
    void fontRoundTripsThroughTheFile();
};

void TestSettingsValues::integerFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("expected");

    QTest::newRow("decimal") << "388" << true << 388;
    QTest::newRow("negative decimal") << "-5000" << true << -5000;
    QTest::newRow("hex with 0x") << "0x1F" << true << 31;
    QTest::newRow("hex with 0X") << "0X1f" << true << 31;
    // Hex digits give the bits of the int, so a set top bit makes it negative: 0xFFFFFFFF is
    // 4294967295 unsigned, but -1 here.
    QTest::newRow("hex of all 32 bits") << "0xFFFFFFFF" << true << -1;
    QTest::newRow("0x alone is no number") << "0x" << false << 0;
    // The two hex marks are not interchangeable: integers take 0x, colours take $. The colour
    // tables below hold the opposite case.
    QTest::newRow("$ is not a hex mark for integers") << "$1F" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("digits then letters") << "12abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // This number needs 37 bits. It has to be refused as a whole, not cut down to its low 32 bits.
    QTest::newRow("beyond 32 bits") << "99999999999" << false << 0;
}

void TestSettingsValues::integerFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, expected);
    // Inside the class the slot hides the function of the same name, so the call needs the kivo::
    // in front.
    const std::optional<int> value = kivo::integerFromText(text);
    QCOMPARE(value.has_value(), isNumber);
    // Reading an empty optional is undefined, so the number is compared only where one is due. The
    // 0 in the other rows just fills the column.
    if (isNumber)
        QCOMPARE(*value, expected);
}

// Each file text is read as an integer and twice as a flag, with opposite defaults. Where the two
// flag columns agree, the stored number decided; where they differ, the default was taken.
void TestSettingsValues::readsIntegersAndFlags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("flagWithDefaultOn");
    QTest::addColumn<bool>("flagWithDefaultOff");

    QTest::newRow("missing key gives the default") << QByteArray("[S]\n") << -5000 << true << false;
    QTest::newRow("no number gives the default") << QByteArray("[S]\nK=abc\n") << -5000 << true << false;
    QTest::newRow("hex 0x1F") << QByteArray("[S]\nK=0x1F\n") << 31 << true << true;
    QTest::newRow("zero is false") << QByteArray("[S]\nK=0\n") << 0 << false << false;
    QTest::newRow("hex zero is false") << QByteArray("[S]\nK=0x0\n") << 0 << false << false;
    QTest::newRow("one is true") << QByteArray("[S]\nK=1\n") << 1 << true << true;
    QTest::newRow("any other integer is true") << QByteArray("[S]\nK=-2\n") << -2 << true << true;
    QTest::newRow("empty value gives the default") << QByteArray("[S]\nK=\n") << -5000 << true << false;
}

void TestSettingsValues::readsIntegersAndFlags()
{
    QFETCH(QByteArray, file);
    QFETCH(int, integer);
    QFETCH(bool, flagWithDefaultOn);
    QFETCH(bool, flagWithDefaultOff);

    const ProfileText text = ProfileText::fromBytes(file);
    // The default -5000 is not stored in any row, so a result of -5000 can only be the fallback.
    QCOMPARE(readInteger(text, "S", "K", -5000), integer);
    QCOMPARE(readFlag(text, "S", "K", true), flagWithDefaultOn);
    QCOMPARE(readFlag(text, "S", "K", false), flagWithDefaultOff);
}

void TestSettingsValues::writesIntegersAndFlags()
{
    ProfileText text;
    QVERIFY(writeInteger(text, "Table", "Top", -5000));
    QVERIFY(writeFlag(text, "Editor", "WordWrap", true));
    QVERIFY(writeFlag(text, "Editor", "ShowDir", false));
    QVERIFY(writeText(text, "PREVIEW", "Browser", "/usr/bin/firefox"));
    // Comparing all bytes fixes more than the values: sections and keys stand in the order of
    // writing, ShowDir joins the section WordWrap opened, flags are stored as 1 and 0, and lines
    // end in CR LF.
    QCOMPARE(text.toBytes(), QByteArray("[Table]\r\nTop=-5000\r\n"
                                        "[Editor]\r\nWordWrap=1\r\nShowDir=0\r\n"
                                        "[PREVIEW]\r\nBrowser=/usr/bin/firefox\r\n"));
    // The section exists here but the key does not, which is enough for the fallback.
    QCOMPARE(readText(text, "PREVIEW", "Missing", "fallback"), QString("fallback"));
}

void TestSettingsValues::colourToText_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");

    QTest::newRow("basic colour by name") << QColor(255, 0, 0) << "clRed";
    QTest::newRow("maroon by name") << QColor(128, 0, 0) << "clMaroon";
    // The digits run blue, green, red after a leading 00, the reverse of QColor's arguments: red
    // 0x12 becomes the last pair, blue 0x56 the first after the zeros.
    QTest::newRow("other colour, lowest byte red") << QColor(0x12, 0x34, 0x56) << "$00563412";
    // A name is given only for an exact match. Red 254 is one short of clRed and is written as FE
    // in the lowest byte.
    QTest::newRow("near a basic colour is a number") << QColor(254, 0, 0) << "$000000FE";
    QTest::newRow("uppercase digits") << QColor(0xab, 0xcd, 0xef) << "$00EFCDAB";
    QTest::newRow("alpha left out") << QColor(255, 255, 255, 10) << "clWhite";
    QTest::newRow("invalid colour") << QColor() << "clNone";
}

void TestSettingsValues::colourToText()
{
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    QCOMPARE(kivo::colourToText(colour), expected);
}

void TestSettingsValues::colourFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("basic name") << "clNavy" << QColor(0, 0, 128);
    QTest::newRow("name in other case") << "CLRED" << QColor(255, 0, 0);
    QTest::newRow("hex number, lowest byte red") << "$00563412" << QColor(0x12, 0x34, 0x56);
    // Missing leading digits count as zero, so $FF is 0x0000FF: the red byte full, green and blue
    // empty.
    QTest::newRow("short hex number") << "$FF" << QColor(255, 0, 0);
    // 65280 is 0xFF00, which fills only the middle byte, green.
    QTest::newRow("decimal number") << "65280" << QColor(0, 255, 0);
    QTest::newRow("high byte ignored") << "$02563412" << QColor(0x12, 0x34, 0x56);
    // An invalid QColor inside a filled optional: clNone is readable text that names no colour.
    // Unreadable text gives an empty optional instead, and callers have to tell the two apart.
    QTest::newRow("clNone is no colour") << "clNone" << QColor();
    QTest::newRow("window text from the palette") << "clWindowText" << QColor(1, 2, 3);
    QTest::newRow("button face from the palette") << "clBtnFace" << QColor(4, 5, 6);
    QTest::newRow("info background from the palette") << "clInfoBk" << QColor(7, 8, 9);
    QTest::newRow("highlight from the palette") << "clHighlight" << QColor(10, 11, 12);
    QTest::newRow("gray text is disabled text") << "clGrayText" << QColor(13, 14, 15);
}

void TestSettingsValues::colourFromText()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    QString error;
    const std::optional<QColor> colour = kivo::colourFromText(text, &error, markedPalette());
    // A failed QVERIFY leaves the slot, so the next line never reads an empty optional.
    QVERIFY(colour.has_value());
    QCOMPARE(*colour, expected);
    QVERIFY(error.isEmpty());
}

void TestSettingsValues::colourFromTextRejectsNonNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown colour name") << "clPink";
    QTest::newRow("0x is not the colour hex mark") << "0x10";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("empty text") << "";
}

void TestSettingsValues::colourFromTextRejectsNonNumbers()
{
    QFETCH(QString, text);
    QString error;
    QCOMPARE(kivo::colourFromText(text, &error), std::nullopt);
    // The message quotes the text as it was passed in; for empty text the two quote marks stand
    // side by side.
    QCOMPARE(error, QStringLiteral("'%1' is not a valid integer value").arg(text));
    QCOMPARE(kivo::colourFromText(text), std::nullopt);  // no message wanted
}

// Goes from name to colour to name, so it fails if two of the names share one colour or if a name
// is read but written back as a number.
void TestSettingsValues::basicColoursRoundTrip()
{
    const QStringList names = {"clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple",
                               "clTeal", "clGray", "clSilver", "clRed", "clLime", "clYellow",
                               "clBlue", "clFuchsia", "clAqua", "clWhite"};
    for (const QString &name : names) {
        const std::optional<QColor> colour = kivo::colourFromText(name);
        // A value alone is not enough, as clNone gives one too. The name is put in the message
        // because the loop has no row name to show which colour failed.
        QVERIFY2(colour && colour->isValid(), qPrintable(name));
        QCOMPARE(kivo::colourToText(*colour), name);
    }
}

// One digit for each style, in the order of the columns: bold, italic, underline, strike-out.
// Italic with underline is therefore 0110.
void TestSettingsValues::fontStyleToText_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << false << false << false << false << "0000";
    QTest::newRow("bold") << true << false << false << false << "1000";
    QTest::newRow("italic and underline") << false << true << true << false << "0110";
    QTest::newRow("strike-out") << false << false << false << true << "0001";
    QTest::newRow("all four") << true << true << true << true << "1111";
}

void TestSettingsValues::fontStyleToText()
{
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(QString, expected);
    QFont font = sampleFont();
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    QCOMPARE(kivo::fontStyleToText(font), expected);
}

void TestSettingsValues::applyFontStyleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // as fontStyleToText gives it afterwards

    QTest::newRow("bold") << "1000" << "1000";
    QTest::newRow("italic and underline") << "0110" << "0110";
    // The first four characters are 0001, so only strike-out is on; the four 1s after them have no
    // effect.
    QTest::newRow("only the first four count") << "00011111" << "0001";
    QTest::newRow("short text: the rest off") << "1" << "1000";
    // Each character counts by its position, and other characters are not skipped: in x1y1 the
    // second and fourth are 1, giving italic and strike-out.
    QTest::newRow("only 1 switches on") << "x1y1" << "0101";
    QTest::newRow("digits other than 1 are off") << "2222" << "0000";
    QTest::newRow("empty text switches all off") << "" << "0000";
}

void TestSettingsValues::applyFontStyleText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFont font = sampleFont();
    // The font starts as 1001. The row 0110 thus has to clear two styles as well as set two, and
    // the empty text has to clear both.
    font.setBold(true);
    font.setStrikeOut(true);  // the text replaces the styles the font had
    kivo::applyFontStyleText(font, text);
    QCOMPARE(kivo::fontStyleToText(font), expected);
}

void TestSettingsValues::writeFontSettingWritesFourKeys_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QByteArray>("expected");

    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(12);
    bold.setBold(true);
    QTest::newRow("bold Arial in red")
        << bold << QColor(Qt::red)
        << QByteArray("[Editor]\r\nTEXT Name=Arial\r\nTEXT Size=12\r\nTEXT Color=clRed\r\nTEXT Style=1000\r\n");

    QFont pixels(QStringLiteral("Arial"));
    // QFont::pointSize() is -1 for a font sized in pixels, so that number cannot be stored as it
    // is. At 96 dots per inch 12 pixels are 12 * 72 / 96 = 9 points.
    pixels.setPixelSize(12);
    QTest::newRow("size in pixels stored in points")
        << pixels << QColor(0x12, 0x34, 0x56)
        << QByteArray("[Editor]\r\nTEXT Name=Arial\r\nTEXT Size=9\r\nTEXT Color=$00563412\r\nTEXT Style=0000\r\n");

    QFont fractional(QStringLiteral("Arial"));
    // The stored size is a whole number and a half goes up: 10.5 becomes 11.
    fractional.setPointSizeF(10.5);
    QTest::newRow("fractional size rounded")
        << fractional << QColor(Qt::black)
        << QByteArray("[Editor]\r\nTEXT Name=Arial\r\nTEXT Size=11\r\nTEXT Color=clBlack\r\nTEXT Style=0000\r\n");

    // 100 letters go in and 80 are expected in the file; the three keys after the name must still
    // follow unharmed.
    QFont longName(QString(100, QLatin1Char('F')));
    longName.setPointSize(8);
    QTest::newRow("name cut to 80 characters")
        << longName << QColor(Qt::black)
        << QByteArray("[Editor]\r\nTEXT Name=" + QByteArray(80, 'F')
                      + "\r\nTEXT Size=8\r\nTEXT Color=clBlack\r\nTEXT Style=0000\r\n");
}

void TestSettingsValues::writeFontSettingWritesFourKeys()
{
    QFETCH(QFont, font);
    QFETCH(QColor, colour);
    QFETCH(QByteArray, expected);
    ProfileText text;
    QVERIFY(WriteFontSetting(text, font, colour, "Editor", "TEXT"));
    QCOMPARE(text.toBytes(), expected);
}

void TestSettingsValues::readFontSetting_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("colourError");

    // Has to be the colour readFontSetting starts with, or the rows expecting an unchanged colour
    // fail.
    const QColor before(Qt::darkGreen);  // the colour the caller had
    QTest::newRow("all four keys")
        << QByteArray("[E]\nF Name=Arial\nF Size=14\nF Color=$00563412\nF Style=0110\n") << true << "Arial"
        << 14 << QColor(0x12, 0x34, 0x56) << "0110" << "";
    QTest::newRow("empty name: nothing changes although the rest is there")
        << QByteArray("[E]\nF Name=\nF Size=14\nF Color=clRed\nF Style=1111\n") << false << "Courier New"
        << 10 << before << "0000" << "";
    QTest::newRow("name of one blank counts as empty")
        << QByteArray("[E]\nF Name=\" \"\nF Size=14\n") << false << "Courier New" << 10 << before << "0000" << "";
    // The name is refused as a whole; the tab is not trimmed away to leave Arial.
    QTest::newRow("name starting with a tab counts as empty")
        << QByteArray("[E]\nF Name=\"\tArial\"\nF Size=14\n") << false << "Courier New" << 10 << before << "0000"
        << "";
    QTest::newRow("no name key") << QByteArray("[E]\nF Size=14\n") << false << "Courier New" << 10 << before
                                 << "0000" << "";
    QTest::newRow("only the name: the rest stays")
        << QByteArray("[E]\nF Name=Arial\n") << true << "Arial" << 10 << before << "0000" << "";
    // Only the name decides the return value. A bad size is passed over, and the call still
    // reports true.
    QTest::newRow("size that is no number stays")
        << QByteArray("[E]\nF Name=Arial\nF Size=big\n") << true << "Arial" << 10 << before << "0000" << "";
    QTest::newRow("size of zero stays")
        << QByteArray("[E]\nF Name=Arial\nF Size=0\n") << true << "Arial" << 10 << before << "0000" << "";
    // A bad colour does not stop the reading: the style after it is applied and the result is
    // true, so the message is the only sign of the failure.
    QTest::newRow("unknown colour: no colour stored, message given")
        << QByteArray("[E]\nF Name=Arial\nF Color=clPink\nF Style=1000\n") << true << "Arial" << 10 << before
        << "1000" << "'clPink' is not a valid integer value";
    // clNone can be read, so there is no message, but it holds no valid colour to store.
    QTest::newRow("clNone keeps the colour")
        << QByteArray("[E]\nF Name=Arial\nF Color=clNone\n") << true << "Arial" << 10 << before << "0000" << "";
    // The prefix is part of the key name: a search for "F Name" must not find "TEXT Name".
    QTest::newRow("other prefix not read")
        << QByteArray("[E]\nTEXT Name=Arial\n") << false << "Courier New" << 10 << before << "0000" << "";
}

void TestSettingsValues::readFontSetting()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, applied);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(QColor, colour);
    QFETCH(QString, style);
    QFETCH(QString, colourError);

    QFont font = sampleFont();
    QColor fontColour(Qt::darkGreen);
    QString error;
    // The font, colour and message are checked after a false result too, since a refused name has
    // to leave all three untouched.
    QCOMPARE(ReadFontSetting(ProfileText::fromBytes(file), font, fontColour, "E", "F", &error), applied);
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSize(), pointSize);
    QCOMPARE(fontColour, colour);
    QCOMPARE(kivo::fontStyleToText(font), style);
    QCOMPARE(error, colourError);
}

void TestSettingsValues::fontRoundTripsThroughTheFile()
{
    QTemporaryDir dir;
    // Declared after the directory, so it is destroyed first, before QTemporaryDir removes the
    // directory and what is in it.
    ProfileFile file(dir.filePath("KIVO.INI"));
    QFont written(QStringLiteral("DejaVu Sans Mono"));
    written.setPointSize(13);
    written.setItalic(true);
    written.setStrikeOut(true);
    QVERIFY(WriteFontSetting(file, written, QColor(0x20, 0x40, 0x60), "PREVIEW", "TEXT"));
    QCOMPARE(file.keys("PREVIEW"), QStringList({"TEXT Name", "TEXT Size", "TEXT Color", "TEXT Style"}));

    // Family, size and style all differ from the written font, and the colour starts invalid, so a
    // value that was not read shows up below.
    QFont read = sampleFont();
    QColor colour;
    // The section was written as PREVIEW; reading it as preview shows that case does not matter in
    // section names.
    QVERIFY(ReadFontSetting(file, read, colour, "preview", "TEXT"));
    QCOMPARE(read.family(), written.family());
    QCOMPARE(read.pointSize(), 13);
    QCOMPARE(colour, QColor(0x20, 0x40, 0x60));
    QCOMPARE(kivo::fontStyleToText(read), QString("0101"));
}

// Fonts, colours and palettes are used as plain values here and no window is made, so a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSettingsValues)
#include "tst_settingsvalues.moc"
