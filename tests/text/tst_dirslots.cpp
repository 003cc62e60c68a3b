/*
 * Checks the value functions behind the directory bar, from the stored string to the pixel
 * positions of its buttons. A slot is read from and written to a comma-separated string, and the
 * dialog's input becomes a slot through appliedDirSlot. The storable check guards the separators
 * that string relies on. Captions then decide which buttons show and where the configuration
 * button goes. The functions work on plain values, so no widget is created and the tests do not
 * depend on each other.
 */
#include "DirSlots.h"

#include <QTest>

using namespace kivo;

// Lets whole slots be used as data columns in the tests below.
Q_DECLARE_METATYPE(kivo::DirSlot)

namespace {

// The file is the same for any caption, as only the caption matters to the tests of the bar's
// layout.
DirSlot shown(const char *caption)
{
    return {QString::fromLatin1(caption), QStringLiteral("a.htm"), false};
}

} // namespace

// The directory bar's slots as plain values: their stored form, their hints,
// the dialog's fields and the bar's geometry.
class TestDirSlots : public QObject {
    Q_OBJECT
private slots:
    // The stored order is file, caption, flag, while DirSlot is initialised as caption, file,
    // flag. Any number of fields other than three gives a default slot, so a damaged value is
    // never taken over in part.
    void readStoredForm_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<DirSlot>("slot");
        QTest::newRow("three fields, local")
            << QStringLiteral("start.htm,Home,1") << DirSlot{"Home", "start.htm", true};
        QTest::newRow("three fields, not local")
            << QStringLiteral("/home/u/web/a.htm,Pages,0")
            << DirSlot{"Pages", "/home/u/web/a.htm", false};
        QTest::newRow("Windows path")
            << QStringLiteral("c:\\web\\a.htm,Web,0") << DirSlot{"Web", "c:\\web\\a.htm", false};
        QTest::newRow("empty slot as written") << QStringLiteral(",,0") << DirSlot{};
        QTest::newRow("captioned slot without a file")
            << QStringLiteral(",Later,0") << DirSlot{"Later", "", false};
        QTest::newRow("only 1 is the local flag")
            << QStringLiteral("a.htm,A,2") << DirSlot{"A", "a.htm", false};
        QTest::newRow("local flag blank") << QStringLiteral("a.htm,A,") << DirSlot{"A", "a.htm", false};
        QTest::newRow("four fields are ignored") << QStringLiteral("a.htm,A,B,1") << DirSlot{};
        // The text splits into "a.htm", "Home", " sweet" and "1". Quoting is not supported, which
        // is why fields are tested for commas before they are stored.
        QTest::newRow("a comma in the caption makes four fields")
            << QStringLiteral("a.htm,Home, sweet,1") << DirSlot{};
        QTest::newRow("two fields are ignored") << QStringLiteral("a.htm,A") << DirSlot{};
        QTest::newRow("one field is ignored") << QStringLiteral("a.htm") << DirSlot{};
        QTest::newRow("empty value") << QString() << DirSlot{};
        QTest::newRow("single blank") << QStringLiteral(" ") << DirSlot{};
        // This value has three proper fields, yet the tab in front makes the whole of it count as
        // empty.
        QTest::newRow("leading tab counts as empty") << QStringLiteral("\ta.htm,A,1") << DirSlot{};
    }
    void readStoredForm()
    {
        QFETCH(QString, value);
        QFETCH(DirSlot, slot);
        const DirSlot read = dirSlotFromStored(value);
        // The fields are compared one by one so that a failure names the one that differs.
        QCOMPARE(read.caption, slot.caption);
        QCOMPARE(read.file, slot.file);
        QCOMPARE(read.local, slot.local);
    }

    void writeStoredForm_data()
    {
        QTest::addColumn<DirSlot>("slot");
        QTest::addColumn<QString>("value");
        QTest::newRow("empty slot") << DirSlot{} << QStringLiteral(",,0");
        QTest::newRow("local") << DirSlot{"Home", "start.htm", true} << QStringLiteral("start.htm,Home,1");
        QTest::newRow("not local")
            << DirSlot{"Web", "c:\\web\\a.htm", false} << QStringLiteral("c:\\web\\a.htm,Web,0");
        QTest::newRow("caption without file") << DirSlot{"Later", "", false} << QStringLiteral(",Later,0");
    }
    void writeStoredForm()
    {
        QFETCH(DirSlot, slot);
        QFETCH(QString, value);
        QCOMPARE(storedDirSlot(slot), value);
        // Reading the written text back must give an equal slot, which ties the writer to the
        // reader's field order.
        QVERIFY(dirSlotFromStored(value) == slot);
    }

    void hintNamesTheFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("hint");
        QTest::newRow("path") << QStringLiteral("/home/u/a.htm") << QStringLiteral("Open \"/home/u/a.htm\"");
        QTest::newRow("no file") << QString() << QStringLiteral("Open \"\"");
        // A file name may contain "%1". It must come out unchanged and not be taken for a
        // placeholder when the hint is put together.
        QTest::newRow("percent sign kept") << QStringLiteral("100%1.htm") << QStringLiteral("Open \"100%1.htm\"");
    }
    void hintNamesTheFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, hint);
        QCOMPARE(dirSlotHint({QStringLiteral("X"), file, false}), hint);
    }

    // A local file keeps only what follows the last backslash, slash or colon, on any platform:
    // "c:start.htm" becomes "start.htm". Without the local flag the path stays whole.
    void applyCutsALocalFileToItsName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Windows path, local") << QStringLiteral("c:\\web\\start.htm") << true << QStringLiteral("start.htm");
        QTest::newRow("drive and name, local") << QStringLiteral("c:start.htm") << true << QStringLiteral("start.htm");
        QTest::newRow("POSIX path, local") << QStringLiteral("/home/u/web/start.htm") << true << QStringLiteral("start.htm");
        QTest::newRow("bare name, local") << QStringLiteral("start.htm") << true << QStringLiteral("start.htm");
        QTest::newRow("path kept when not local")
            << QStringLiteral("c:\\web\\start.htm") << false << QStringLiteral("c:\\web\\start.htm");
    }
    void applyCutsALocalFileToItsName()
    {
        QFETCH(QString, file);
        QFETCH(bool, local);
        QFETCH(QString, stored);
        const DirSlot slot = appliedDirSlot(QStringLiteral("Cap"), file, local);
        QCOMPARE(slot.file, stored);
        QCOMPARE(slot.caption, QStringLiteral("Cap"));
        QCOMPARE(slot.local, local);
    }

    // A comma would shift the fields of the stored form, and a line break would end the entry in a
    // line-based settings file. Blanks and an empty text do no harm.
    void storableFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storable");
        QTest::newRow("plain") << QStringLiteral("/home/u/a b.htm") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("comma") << QStringLiteral("/home/u/a,b.htm") << false;
        QTest::newRow("line break") << QStringLiteral("a\nb") << false;
    }
    void storableFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, storable);
        QCOMPARE(storableDirField(text), storable);
    }

    // The position depends on how many buttons show, not on their slot numbers: 10 + 95 for each
    // visible one. Slots 0 and 2 give 10 + 2 * 95 = 200, so a hidden slot leaves no gap.
    void configButtonBehindTheVisibleButtons_data()
    {
        QTest::addColumn<QList<int>>("captioned");
        QTest::addColumn<int>("left");
        QTest::newRow("slots 0, 1 and 2") << QList<int>{0, 1, 2} << 295;
        QTest::newRow("slot 1 without caption between 0 and 2") << QList<int>{0, 2} << 200;
        QTest::newRow("no slot") << QList<int>{} << 10;
        QTest::newRow("all seven") << QList<int>{0, 1, 2, 3, 4, 5, 6} << 675;
    }
    void configButtonBehindTheVisibleButtons()
    {
        QFETCH(QList<int>, captioned);
        QFETCH(int, left);
        // A slot with a file but a blank caption shows no button.
        DirSlots table;
        // Hidden slots get a single blank as caption and still have a file, so the test would fail
        // if a file or a merely non-empty caption were enough to show a button.
        for (int i = 0; i < DirSlotCount; ++i)
            table[i] = captioned.contains(i) ? shown("Cap") : DirSlot{" ", "hidden.htm", false};
        QCOMPARE(dirConfigButtonLeft(table), left);
    }

    // Buttons lie 95 pixels apart, starting at 5: number 6 is at 5 + 6 * 95 = 575.
    void buttonLefts()
    {
        QCOMPARE(dirButtonLeft(0), 5);
        QCOMPARE(dirButtonLeft(1), 100);
        QCOMPARE(dirButtonLeft(2), 195);
        QCOMPARE(dirButtonLeft(6), 575);
    }

    // The rows fit (dialogWidth - 15) / 7 in whole numbers: 490 / 7 is exactly 70, 496 / 7 is cut
    // to 70, and 497 / 7 is 71.
    void dialogButtonWidth_data()
    {
        QTest::addColumn<int>("dialogWidth");
        QTest::addColumn<int>("width");
        QTest::newRow("exact") << 505 << 70;
        QTest::newRow("rounded down") << 511 << 70;
        QTest::newRow("next") << 512 << 71;
    }
    void dialogButtonWidth()
    {
        QFETCH(int, dialogWidth);
        QFETCH(int, width);
        QCOMPARE(dirDialogButtonWidth(dialogWidth), width);
    }
};

QTEST_GUILESS_MAIN(TestDirSlots)
#include "tst_dirslots.moc"
