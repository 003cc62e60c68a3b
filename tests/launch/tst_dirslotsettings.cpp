/*
 * Checks how WriteDirSlots and ReadDirSlots turn the slot table into lines of the [Directory]
 * section and back, comparing raw bytes for writing and whole slots for reading. The tests share
 * one temporary folder, and init removes the settings file before each of them.
 */
#include "DirSlotSettings.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The directory bar's slots in the settings file: all seven written, only
// values of exactly three fields read back.
class TestDirSlotSettings : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString ini() const { return home.filePath(QStringLiteral("KIVO.INI")); }

private slots:
    // On the first run there is nothing to remove, and the failed removal is ignored.
    void init() { QFile::remove(ini()); }

    void allSevenAreWrittenEmptyOnesAsCommas()
    {
        // The section already there must survive, with the new one added behind it.
        test::writeBytes(ini(), "[Editor]\r\nShowDir=0\r\n");
        DirSlots table;
        table[0] = {QStringLiteral("Home"), QStringLiteral("start.htm"), true};
        table[3] = {QStringLiteral("Web"), QStringLiteral("/srv/web/a.htm"), false};
        QVERIFY(WriteDirSlots(ini(), table));
        QCOMPARE(test::readBytes(ini()),
                 QByteArray("[Editor]\r\nShowDir=0\r\n"
                            "[Directory]\r\n"
                            "Button0=start.htm,Home,1\r\n"
                            "Button1=,,0\r\nButton2=,,0\r\n"
                            "Button3=/srv/web/a.htm,Web,0\r\n"
                            "Button4=,,0\r\nButton5=,,0\r\nButton6=,,0\r\n"));
    }

    void writtenSlotsReadBack()
    {
        DirSlots table;
        table[1] = {QStringLiteral("Later"), QString(), false};
        // The blanks guard against trimming: captions and files have to come back exactly as they
        // were given.
        table[6] = {QStringLiteral(" Spaced "), QStringLiteral(" a b.htm"), true};
        QVERIFY(WriteDirSlots(ini(), table));
        const DirSlots read = ReadDirSlots(ini());
        QVERIFY(read == table);
    }

    void onlyValuesOfThreeFieldsAreTaken()
    {
        // Button1 has four fields and Button2 has one, so both stay empty. The lower-case button5
        // is still matched, and Button7 lies beyond the last slot, 6.
        test::writeBytes(ini(), "[Directory]\r\n"
                                "Button0=a.htm,A,1\r\n"
                                "Button1=b.htm,B,C,0\r\n"
                                "Button2=c.htm\r\n"
                                "Button3=,,0\r\n"
                                "button5=f.htm,F,0\r\n"
                                "Button7=h.htm,H,0\r\n");
        const DirSlots read = ReadDirSlots(ini());
        QVERIFY(read[0] == (DirSlot{QStringLiteral("A"), QStringLiteral("a.htm"), true}));
        QVERIFY(read[1] == DirSlot{});
        QVERIFY(read[2] == DirSlot{});
        QVERIFY(read[3] == DirSlot{});
        QVERIFY(read[4] == DirSlot{});
        QVERIFY(read[5] == (DirSlot{QStringLiteral("F"), QStringLiteral("f.htm"), false}));
        QVERIFY(read[6] == DirSlot{});
    }

    void noFileGivesEmptySlots()
    {
        // A missing file is not an error here and yields default slots.
        for (const DirSlot &slot : ReadDirSlots(ini()))
            QVERIFY(slot == DirSlot{});
    }

    void aFailedWriteSaysWhy()
    {
        // A plain file where the settings file's folder should be.
        test::writeBytes(home.filePath(QStringLiteral("blocker")), "x");
        QString error;
        QVERIFY(!WriteDirSlots(home.filePath(QStringLiteral("blocker/KIVO.INI")), DirSlots{}, &error));
        QVERIFY(!error.isEmpty());
    }
};

// No widgets are involved, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestDirSlotSettings)
#include "tst_dirslotsettings.moc"
