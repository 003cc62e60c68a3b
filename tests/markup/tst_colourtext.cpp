/*
 * Checks how a colour becomes six hex digits and how the colour dialog's answer is passed on as
 * such text. The conversion is tested by itself with a table of colours. The picking test queues
 * an answer, lets PickColorHex() fetch it through the prompts, and then looks at both the result
 * and the colour the dialog started with.
 */
#include "ColourText.h"

#include "ScriptedPrompts.h"

#include <QTest>

using namespace kivo;

namespace {

// Records the colour each colour dialog starts with.
class ColourRecordingPrompts : public test::ScriptedPrompts {
public:
    QList<QColor> startColours;

    // Notes the start colour, then lets the base class give the queued answer, so recording does
    // not change the outcome.
    std::optional<QColor> chooseColour(const QColor &initial) override
    {
        startColours << initial;
        return ScriptedPrompts::chooseColour(initial);
    }
};

} // namespace

class TestColourText : public QObject {
    Q_OBJECT

    ColourRecordingPrompts prompts;

private slots:
    // Runs before each data row. Without a new object startColours would keep the entries of
    // earlier rows, and the comparison with a list of exactly one colour would fail.
    void init() { prompts = ColourRecordingPrompts(); }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void colorToHex_data();
    void colorToHex();
    void pickColorHex_data();
    void pickColorHex();
};

void TestColourText::colorToHex_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");

    QTest::newRow("red, green, blue in that order") << QColor(0x12, 0x34, 0x56) << "123456";
    QTest::newRow("white") << QColor(Qt::white) << "FFFFFF";
    QTest::newRow("black") << QColor(Qt::black) << "000000";
    QTest::newRow("dark red") << QColor(0x80, 0, 0) << "800000";
    QTest::newRow("pure blue") << QColor(0, 0, 255) << "0000FF";
    QTest::newRow("hex letters are upper case") << QColor(0xab, 0xcd, 0xef) << "ABCDEF";
    QTest::newRow("single digits are padded") << QColor(1, 2, 3) << "010203";
    // Hue 120 at full saturation and value is pure green, hence 00FF00.
    QTest::newRow("colour given as HSV is converted") << QColor::fromHsv(120, 255, 255)
                                                      << "00FF00";
}

void TestColourText::colorToHex()
{
    QFETCH(QColor, colour);
    QFETCH(QString, expected);
    QCOMPARE(ColorToHex(colour), expected);
}

void TestColourText::pickColorHex_data()
{
    // The rows spell out the optional types because QTest checks that a value has exactly the type
    // of its column.
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<std::optional<QString>>("expected");

    QTest::newRow("chosen colour") << std::optional<QColor>(QColor(0, 0, 255))
                                   << std::optional<QString>(QStringLiteral("0000FF"));
    // Black is also the colour the dialog starts with, so a cancelled dialog has to be told apart
    // by the empty optional and not by the colour.
    QTest::newRow("black chosen is still a choice")
        << std::optional<QColor>(QColor(Qt::black))
        << std::optional<QString>(QStringLiteral("000000"));
    QTest::newRow("cancelled") << std::optional<QColor>() << std::optional<QString>();
}

void TestColourText::pickColorHex()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(std::optional<QString>, expected);

    prompts.colourAnswers.enqueue(answer);
    QCOMPARE(PickColorHex(prompts), expected);
    QCOMPARE(prompts.startColours, QList<QColor>{QColor(Qt::black)});
    QVERIFY(prompts.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestColourText)
#include "tst_colourtext.moc"
