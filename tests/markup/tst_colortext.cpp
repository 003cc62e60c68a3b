/*
 * Checks how a colour becomes hex text and how a colour picked in a dialog comes back as such
 * text. The data functions supply the rows, and each test function runs once per row. Dialog
 * answers are queued in a scripted prompts object, which is replaced before each row so that the
 * recorded starting colours belong to that row alone.
 */
#include "ColorText.h"

#include "ScriptedPrompts.h"

#include <QTest>

using namespace kivo;

namespace {

// Records the colour each colour dialog starts with.
class ColorRecordingPrompts : public test::ScriptedPrompts {
public:
    QList<QColor> startColors;

    // The starting colour is noted before the scripted answer is fetched, so a cancelled dialog is
    // recorded as well.
    std::optional<QColor> chooseColor(const QColor &initial) override
    {
        startColors << initial;
        return ScriptedPrompts::chooseColor(initial);
    }
};

} // namespace

class TestColorText : public QObject {
    Q_OBJECT

    ColorRecordingPrompts prompts;

private slots:
    void init() { prompts = ColorRecordingPrompts(); }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void colorToHex_data();
    void colorToHex();
    void pickColorHex_data();
    void pickColorHex();
};

void TestColorText::colorToHex_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("expected");

    // Three different bytes make a swapped channel order visible: blue first would read 563412.
    QTest::newRow("red, green, blue in that order") << QColor(0x12, 0x34, 0x56) << "123456";
    QTest::newRow("white") << QColor(Qt::white) << "FFFFFF";
    QTest::newRow("black") << QColor(Qt::black) << "000000";
    QTest::newRow("dark red") << QColor(0x80, 0, 0) << "800000";
    QTest::newRow("pure blue") << QColor(0, 0, 255) << "0000FF";
    QTest::newRow("hex letters are upper case") << QColor(0xab, 0xcd, 0xef) << "ABCDEF";
    QTest::newRow("single digits are padded") << QColor(1, 2, 3) << "010203";
    // Hue 120 at full saturation and value is pure green, so red and blue come out as 00.
    QTest::newRow("colour given as HSV is converted") << QColor::fromHsv(120, 255, 255)
                                                      << "00FF00";
}

void TestColorText::colorToHex()
{
    QFETCH(QColor, color);
    QFETCH(QString, expected);
    QCOMPARE(ColorToHex(color), expected);
}

void TestColorText::pickColorHex_data()
{
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<std::optional<QString>>("expected");

    QTest::newRow("chosen colour") << std::optional<QColor>(QColor(0, 0, 255))
                                   << std::optional<QString>(QStringLiteral("0000FF"));
    // Black must not be mistaken for a cancel: it gives "000000", while a cancel gives no value at
    // all.
    QTest::newRow("black chosen is still a choice")
        << std::optional<QColor>(QColor(Qt::black))
        << std::optional<QString>(QStringLiteral("000000"));
    QTest::newRow("cancelled") << std::optional<QColor>() << std::optional<QString>();
}

void TestColorText::pickColorHex()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(std::optional<QString>, expected);

    prompts.colorAnswers.enqueue(answer);
    QCOMPARE(PickColorHex(prompts), expected);
    // Comparing the whole list also shows that exactly one dialog was asked for.
    QCOMPARE(prompts.startColors, QList<QColor>{QColor(Qt::black)});
    QVERIFY(prompts.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestColorText)
#include "tst_colortext.moc"
