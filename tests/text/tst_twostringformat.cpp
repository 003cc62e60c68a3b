/*
 * Checks that FillTwoStrings puts its two values into the first two %s slots of a format, from
 * left to right, and copies the rest unchanged.
 */
#include "TwoStringFormat.h"

#include <QTest>

using namespace kivo;

class TestTwoStringFormat : public QObject {
    Q_OBJECT

private slots:
    void fillTwoStrings_data();
    void fillTwoStrings();
};

void TestTwoStringFormat::fillTwoStrings_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two slots") << "<%s|%s>" << "<one|two>";
    QTest::newRow("slots side by side") << "%s%s" << "onetwo";
    QTest::newRow("one slot drops the second value") << "[%s]" << "[one]";
    QTest::newRow("no slot") << "plain" << "plain";
    // Only two values exist, so a further %s remains as text.
    QTest::newRow("third slot stays") << "%s %s %s" << "one two %s";
    // %d takes no value, so the first %s still receives "one".
    QTest::newRow("other percent forms stay") << "%d %1 %s 100%" << "%d %1 one 100%";
}

void TestTwoStringFormat::fillTwoStrings()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(FillTwoStrings(format, "one", "two"), expected);
}

QTEST_GUILESS_MAIN(TestTwoStringFormat)
#include "tst_twostringformat.moc"
