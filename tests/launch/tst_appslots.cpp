/*
 * Checks the text form in which a launch slot is stored and the command lines made from it, by
 * comparing values only; no process is started. Qt Test runs a method once for each row that its
 * _data partner adds, and QFETCH picks the row's columns by name. Reading is compared field by
 * field, writing also as a round trip, and a start command by splitting it back into words.
 */
#include "AppSlots.h"

#include <QProcess>
#include <QTest>

using namespace kivo;

// addColumn and QFETCH need a metatype for AppSlot before it can be a table column.
Q_DECLARE_METATYPE(AppSlot)

// The launch bar's stored slot form and its command lines, without windows.
class TestAppSlots : public QObject {
    Q_OBJECT

private slots:
    void readsStoredForm_data();
    void readsStoredForm();
    void ignoresValuesThatAreNoSlot_data();
    void ignoresValuesThatAreNoSlot();
    void writesStoredForm_data();
    void writesStoredForm();
    void startCommandKeepsProgramOneWord_data();
    void startCommandKeepsProgramOneWord();
    void commandTextIsProgramBlankParameter();
};

void TestAppSlots::readsStoredForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<AppSlot>("expected");

    // The stored order is flag, program, parameter.
    QTest::newRow("pass flag on") << "1,/usr/bin/tidy,-m" << AppSlot{true, "/usr/bin/tidy", "-m"};
    QTest::newRow("pass flag off") << "0,/usr/bin/tidy,-m" << AppSlot{false, "/usr/bin/tidy", "-m"};
    QTest::newRow("only 1 switches the flag on") << "2,/usr/bin/tidy," << AppSlot{false, "/usr/bin/tidy", ""};
    QTest::newRow("Windows path and empty parameter")
        << "1,C:\\EDIT.EXE," << AppSlot{true, "C:\\EDIT.EXE", ""};
    QTest::newRow("blanks inside fields kept")
        << "0,/opt/My Tools/tool, -n " << AppSlot{false, "/opt/My Tools/tool", " -n "};
    // A comma always ends a field: here there are five, the third gives the parameter "a", and "b"
    // and "c" are dropped.
    QTest::newRow("further fields ignored: a comma in the parameter is lost")
        << "0,/bin/tool,a,b,c" << AppSlot{false, "/bin/tool", "a"};
    QTest::newRow("hand-edited, two fields: parameter empty")
        << "1,/bin/tool" << AppSlot{true, "/bin/tool", ""};
    QTest::newRow("hand-edited, one field and a comma: program empty") << "1," << AppSlot{true, "", ""};
    QTest::newRow("only a comma") << "," << AppSlot{false, "", ""};
}

void TestAppSlots::readsStoredForm()
{
    QFETCH(QString, stored);
    QFETCH(AppSlot, expected);
    const std::optional<AppSlot> read = appSlotFromStored(stored);
    // QVERIFY leaves the method on failure, so read is dereferenced below only when it holds a
    // slot.
    QVERIFY(read.has_value());
    QCOMPARE(read->passFile, expected.passFile);
    QCOMPARE(read->program, expected.program);
    QCOMPARE(read->parameter, expected.parameter);
}

void TestAppSlots::ignoresValuesThatAreNoSlot_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("no comma") << "C:\\EDIT.EXE";
    QTest::newRow("empty") << "";
    QTest::newRow("one blank") << " ";
    // This row has commas enough for a slot; the leading tab alone must make it refused.
    QTest::newRow("starts with a tab, comma after") << "\t1,/bin/tool,";
}

void TestAppSlots::ignoresValuesThatAreNoSlot()
{
    QFETCH(QString, stored);
    QVERIFY(!appSlotFromStored(stored).has_value());
}

void TestAppSlots::writesStoredForm_data()
{
    QTest::addColumn<AppSlot>("slot");
    QTest::addColumn<QString>("stored");
    QTest::newRow("pass flag on") << AppSlot{true, "/usr/bin/tidy", "-m"} << "1,/usr/bin/tidy,-m";
    QTest::newRow("pass flag off, no parameter") << AppSlot{false, "/opt/My Tools/tool", ""}
                                                 << "0,/opt/My Tools/tool,";
}

void TestAppSlots::writesStoredForm()
{
    QFETCH(AppSlot, slot);
    QFETCH(QString, stored);
    QCOMPARE(appSlotToStored(slot), stored);
    // The way back holds only for slots without a comma in program or parameter, as in these rows.
    QCOMPARE(appSlotFromStored(stored), std::optional<AppSlot>(slot));
}

void TestAppSlots::startCommandKeepsProgramOneWord_data()
{
    QTest::addColumn<AppSlot>("slot");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("program path with blanks")
        << AppSlot{false, "/opt/My Tools/tool", "-n"} << QStringList{"/opt/My Tools/tool", "-n"};
    QTest::newRow("empty parameter adds no argument")
        << AppSlot{false, "/opt/My Tools/tool", ""} << QStringList{"/opt/My Tools/tool"};
    // splitCommand takes a lone double quote as grouping and three in a row as a literal one, so
    // the path's own quotes have to be escaped in the command.
    QTest::newRow("double quote in the program path")
        << AppSlot{false, "/opt/say \"hi\"/tool", ""} << QStringList{"/opt/say \"hi\"/tool"};
    QTest::newRow("parameter split like any command line")
        << AppSlot{false, "/bin/tool", "-a \"b c\"  d"} << QStringList{"/bin/tool", "-a", "b c", "d"};
    QTest::newRow("shell characters are plain words")
        << AppSlot{false, "/bin/tool", "$(rm x);|"} << QStringList{"/bin/tool", "$(rm", "x);|"};
    // splitCommand gives single quotes no meaning, so appSlotStartCommand must itself turn such a
    // group into one word.
    QTest::newRow("single quotes group the parameter's words")
        << AppSlot{false, "/bin/tool", "-x 'two words'"} << QStringList{"/bin/tool", "-x", "two words"};
    QTest::newRow("double quote inside single quotes")
        << AppSlot{false, "/bin/tool", "'say \"hi\"'"} << QStringList{"/bin/tool", "say \"hi\""};
}

void TestAppSlots::startCommandKeepsProgramOneWord()
{
    QFETCH(AppSlot, slot);
    QFETCH(QStringList, words);
    // Comparing words instead of the command text leaves the way of quoting free, as long as the
    // split gives the same list.
    QCOMPARE(QProcess::splitCommand(appSlotStartCommand(slot)), words);
}

void TestAppSlots::commandTextIsProgramBlankParameter()
{
    QCOMPARE(appSlotCommandText(AppSlot{true, "/opt/My Tools/tool", "-n"}), QString("/opt/My Tools/tool -n"));
    // The text is unquoted, and the blank stays even when no parameter follows it.
    QCOMPARE(appSlotCommandText(AppSlot{true, "/gone/tool", ""}), QString("/gone/tool "));
}

QTEST_GUILESS_MAIN(TestAppSlots)
#include "tst_appslots.moc"
