/*
 * Follows a colour from its HTML text to the contrast figures shown for a BODY tag. The first test
 * covers parsing, the second feeds parsed colours into contrastRatio and the 4.5:1 limit, and the
 * third checks bodyContrast, which gives one result for the text and one for the links. An
 * unreadable colour is an empty optional when parsed and a message without a ratio in the body
 * result.
 */
#include "BodyContrast.h"
#include "ContrastRatio.h"

#include <QTest>

using namespace kivo;

// Needed for the optional colour to travel through a test data column. An empty optional is the
// expected value for text that is no colour.
Q_DECLARE_METATYPE(std::optional<kivo::Rgb>)

// The WCAG 2 contrast figure the body code generator shows.
class TestContrastRatio : public QObject {
    Q_OBJECT

private slots:
    void parseColour_data();
    void parseColour();
    void ratio_data();
    void ratio();
    void bodyFigures_data();
    void bodyFigures();
};

void TestContrastRatio::parseColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Rgb>>("colour");
    QTest::newRow("hash and six digits") << "#FF8000" << std::optional<Rgb>(Rgb{255, 128, 0});
    QTest::newRow("lower-case digits") << "#ff8000" << std::optional<Rgb>(Rgb{255, 128, 0});
    QTest::newRow("six digits without hash") << "123456" << std::optional<Rgb>(Rgb{0x12, 0x34, 0x56});
    // Short-form digits are doubled: f becomes FF (255), c becomes CC (204) and 0 becomes 00.
    QTest::newRow("short form") << "#fc0" << std::optional<Rgb>(Rgb{255, 204, 0});
    QTest::newRow("colour name in any case") << "Navy" << std::optional<Rgb>(Rgb{0, 0, 128});
    QTest::newRow("blanks around") << " white " << std::optional<Rgb>(Rgb{255, 255, 255});
    QTest::newRow("not a hex digit") << "#GG0000" << std::optional<Rgb>();
    QTest::newRow("wrong length") << "#12345" << std::optional<Rgb>();
    // Six digits may come without "#", three may not.
    QTest::newRow("short form needs its hash") << "abc" << std::optional<Rgb>();
    QTest::newRow("unknown name") << "reddish" << std::optional<Rgb>();
    QTest::newRow("empty") << "" << std::optional<Rgb>();
}

void TestContrastRatio::parseColour()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Rgb>, colour);
    QCOMPARE(parseHtmlColour(text), colour);
}

void TestContrastRatio::ratio_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("passes");
    QTest::newRow("black on white") << "#000000" << "#FFFFFF" << 21.0 << true;
    QTest::newRow("white on black, order does not matter") << "#FFFFFF" << "#000000" << 21.0 << true;
    QTest::newRow("#777777 on white just fails") << "#777777" << "#FFFFFF" << 4.478 << false;
    QTest::newRow("#767676 on white just passes") << "#767676" << "#FFFFFF" << 4.542 << true;
    QTest::newRow("same colour") << "#808080" << "#808080" << 1.0 << false;
    QTest::newRow("pure blue on white") << "#0000FF" << "#FFFFFF" << 8.592 << true;
    QTest::newRow("yellow on white") << "#FFFF00" << "#FFFFFF" << 1.074 << false;
}

void TestContrastRatio::ratio()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(double, ratio);
    QFETCH(bool, passes);
    // Dereferencing needs colours that parse, so a row with an unreadable colour does not belong
    // in this table.
    const double got = contrastRatio(*parseHtmlColour(foreground), *parseHtmlColour(background));
    // The expected values have three decimals, hence the tolerance. On failure the computed ratio
    // is printed.
    QVERIFY2(qAbs(got - ratio) < 0.001, qPrintable(QString::number(got, 'f', 4)));
    QCOMPARE(meetsNormalTextContrast(got), passes);
}

void TestContrastRatio::bodyFigures_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::newRow("nothing set: black text, #0000EE links on white")
        << "<BODY>" << "Text: 21.00:1, passes 4.5:1" << "Link: 9.39:1, passes 4.5:1";
    // The figure is cut, not rounded: 4.478 shows as 4.47. In this way a value just under the
    // limit, such as 4.499, cannot be shown as 4.50 and still fail.
    QTest::newRow("grey text on the assumed white background")
        << "<BODY TEXT=\"#777777\" LINK=\"#000000\">" << "Text: 4.47:1, fails 4.5:1"
        << "Link: 21.00:1, passes 4.5:1";
    QTest::newRow("background colour counts")
        << "<BODY TEXT=\"#FFFFFF\" BGCOLOR=\"#000000\" LINK=\"#FFFF00\">"
        << "Text: 21.00:1, passes 4.5:1" << "Link: 19.55:1, passes 4.5:1";
    QTest::newRow("typed lower-case attributes and names count")
        << "<body bgcolor=black text=white link=navy>" << "Text: 21.00:1, passes 4.5:1"
        << "Link: 1.31:1, fails 4.5:1";
    // A bad text colour affects only the text figure. The link is still measured, with its default
    // colour.
    QTest::newRow("a colour that cannot be read")
        << "<BODY TEXT=\"#12\" BGCOLOR=\"#FFFFFF\">" << "Text: colour \"#12\" not understood"
        << "Link: 9.39:1, passes 4.5:1";
    // Both figures need the background, so both report it, quoting the background's value and not
    // their own colour.
    QTest::newRow("a background that cannot be read")
        << "<BODY BGCOLOR=\"sky\">" << "Text: colour \"sky\" not understood"
        << "Link: colour \"sky\" not understood";
}

void TestContrastRatio::bodyFigures()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(QString, link);
    const BodyContrast contrast = bodyContrast(tag);
    QCOMPARE(contrast.text.text, text);
    QCOMPARE(contrast.link.text, link);
    // The ratio must be absent exactly when the message says the colour was not understood.
    QCOMPARE(contrast.text.ratio.has_value(), !text.contains(QLatin1String("not understood")));
}

QTEST_GUILESS_MAIN(TestContrastRatio)
#include "tst_contrastratio.moc"
