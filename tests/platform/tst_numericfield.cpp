/*
 * Sends simulated keys to a NumericField and checks its text, its value and its signals. Each test
 * first sets a range and the value 7, then selects the old text in the inner QLineEdit so that the
 * next key replaces it. The first test looks at the state while typing, the last at what Return
 * makes of a lone sign.
 */
#include "NumericField.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <climits>

using namespace kivo;

// The whole-number field as the user types into it: below its minimum or
// emptied it shows the minimum at once; a lone sign waits for its digits.
class TestNumericField : public QObject {
    Q_OBJECT

private slots:
    void typedTextShows_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("a number in range") << 1 << "12" << "12" << 12;
        QTest::newRow("below the minimum") << 1 << "0" << "1" << 1;
        QTest::newRow("negative, minimum 1") << 1 << "-3" << "1" << 1;
        QTest::newRow("negative, minimum 0") << 0 << "-3" << "0" << 0;
        QTest::newRow("negative, no lower limit") << INT_MIN << "-3" << "-3" << -3;
        QTest::newRow("emptied, minimum 1") << 1 << "" << "1" << 1;
        QTest::newRow("emptied, no lower limit: reads as 0") << INT_MIN << "" << "0" << 0;
        // The value is the 1 that clearing the field gave; a lone sign is no number yet and does
        // not change it.
        QTest::newRow("a lone minus sign waits") << 1 << "-" << "-" << 1;
        QTest::newRow("letters are refused") << 0 << "4x2" << "42" << 42;
        QTest::newRow("a digit past the maximum is refused") << 0 << "123" << "12" << 12;
    }
    void typedTextShows()
    {
        QFETCH(int, minimum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        NumericField field;
        // A negative minimum goes with no upper limit, while the others end at 99: typing "123"
        // reaches 12, and the 3 is refused because 123 is too large.
        field.setRange(minimum, minimum < 0 ? INT_MAX : 99);
        field.setValue(7);
        auto *edit = field.findChild<QLineEdit *>();
        edit->selectAll();
        // Clearing shows the minimum at once and selected, so the first digit replaces it: with
        // minimum 1, typing "12" gives 12 and not 112.
        QTest::keyClick(&field, Qt::Key_Delete);
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.value(), value);
    }

    void emptiedFieldSignalsItsMinimumOnce()
    {
        NumericField field;
        field.setRange(1, 99);
        field.setValue(7);
        // Set up after setValue(7), so it counts only what the key causes: one change from 7 to 1.
        // A passing 0 would make it two.
        QSignalSpy changes(&field, &QSpinBox::valueChanged);
        field.findChild<QLineEdit *>()->selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toInt(), 1);
        QCOMPARE(field.findChild<QLineEdit *>()->selectedText(), QStringLiteral("1"));
    }

    void loneSignLeftAloneReadsAsZero_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minimum 1") << 1 << "1";
        QTest::newRow("no lower limit") << INT_MIN << "0";
    }
    void loneSignLeftAloneReadsAsZero()
    {
        QFETCH(int, minimum);
        QFETCH(QString, shown);
        NumericField field;
        field.setRange(minimum, 99);
        field.setValue(7);
        field.findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(&field, QStringLiteral("-"));
        // Return ends the editing, so the sign counts as 0; a minimum of 1 raises that to 1.
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.value(), shown.toInt());
    }
};

QTEST_MAIN(TestNumericField)
#include "tst_numericfield.moc"
