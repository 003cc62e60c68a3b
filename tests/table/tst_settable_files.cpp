/*
 * Clicks the Import and Export buttons of the table dialog and checks the outcome against real
 * files in a temporary folder. A test queues the answer for a file dialog in m_prompts before the
 * click; afterwards it reads what the dialog asked for from saveDialogs or openDialogs, and errors
 * from messageTexts(). Exports are compared byte by byte or read back through a second dialog,
 * imports by the counts and cells they leave in the grid. The folder and the prompts are shared by
 * the tests, so file names must not clash: "missing.txt" in particular has to stay unwritten.
 */
#include "Settable.h"

#include "FileFilter.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// An unreadable file yields a marker instead of an empty array, so a file that was not written
// cannot pass for an empty one. Opening without the Text flag keeps CR LF as it stands on disk.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Opening with WriteOnly cuts off old content, which matters because the import test reuses
// "in.txt" for each of its data rows. Empty input still creates the file: write() returns 0, which
// equals the size. The file is closed on return, before the import reads it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TstSetTableFiles : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, while m_dir itself lives as long as the test
    // object. The settings path is therefore the same for every dialog built here.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_settingsFile = m_dir.filePath(QStringLiteral("KIVO.INI"));
    }
    void cleanup()
    {
        // Verifying has to come before clearing, or there would be nothing left to verify.
        // Clearing matters as well: the failure tests expect exactly one message, and one left
        // from an earlier test would make it two.
        m_prompts.verifyNoUnexpectedMessages();
        m_prompts.clearMessages();
    }

    void exportOfTheInitialTable()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        const QString path = m_dir.filePath(QStringLiteral("empty.txt"));
        m_prompts.saveAnswers.enqueue(path);
        dialog.BT_Export->click();
        // The untouched grid has three columns and three rows, so nine fields come out. Empty
        // cells are quoted too, and the last row ends in CR LF like the others.
        QCOMPARE(readBytes(path), QByteArray("\"\",\"\",\"\"\r\n\"\",\"\",\"\"\r\n\"\",\"\",\"\"\r\n"));
        QCOMPARE(m_prompts.saveDialogs.last().defaultExt, QStringLiteral("TXT"));
    }

    // Text files first; comma-separated files, as spreadsheets name them,
    // and every file too, in both dialogs.
    void bothDialogsOfferTextAndCommaSeparatedFiles()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // std::nullopt stands for a cancelled dialog. The request is still recorded, so its filter
        // can be checked without touching a file.
        m_prompts.saveAnswers.enqueue(std::nullopt);
        dialog.BT_Export->click();
        m_prompts.openAnswers.enqueue(std::nullopt);
        dialog.BT_Import->click();
        const QString shown = QStringLiteral(
            "Text Files (*.TXT *.txt);;Comma-Separated Files (*.csv *.CSV);;All Files (*)");
        QCOMPARE(toQtFilter(m_prompts.saveDialogs.last().filter), shown);
        QCOMPARE(toQtFilter(m_prompts.openDialogs.last().filter), shown);
        QCOMPARE(m_prompts.saveDialogs.last().filterIndex, 1);
        QCOMPARE(m_prompts.openDialogs.last().filterIndex, 1);
    }

    void exportedCommaSeparatedFileImportsBack()
    {
        // The price holds a comma, which would split it into two fields if export did not quote it
        // or import did not honour the quotes.
        const QString path = m_dir.filePath(QStringLiteral("prices.csv"));
        {
            // The first dialog is gone before the second is built, so the cells compared below
            // must have come through the file.
            TFM_SetTable dialog(m_prompts, m_settingsFile);
            dialog.SG1->setCell(1, 1, QStringLiteral("tea"));
            dialog.SG1->setCell(2, 1, QStringLiteral("2,50"));
            m_prompts.saveAnswers.enqueue(path);
            dialog.BT_Export->click();
        }
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        m_prompts.openAnswers.enqueue(path);
        dialog.BT_Import->click();
        // Three rows were exported, and the break behind the last of them must not count as a
        // fourth.
        QCOMPARE(dialog.SROW->value(), 3);
        QCOMPARE(dialog.SG1->cell(1, 1), QStringLiteral("tea"));
        QCOMPARE(dialog.SG1->cell(2, 1), QStringLiteral("2,50"));
    }

    void exportThenImportGivesTheCellsBack()
    {
        const QString path = m_dir.filePath(QStringLiteral("cells.txt"));
        {
            TFM_SetTable dialog(m_prompts, m_settingsFile);
            // The counts are set first, so that the export has two fields in each of two lines.
            // Cells are addressed as column, then row: (2, 1) is the second field of the first
            // line.
            dialog.SCOL->setValue(2);
            dialog.SROW->setValue(2);
            dialog.SG1->setCell(1, 1, QStringLiteral("a, b"));
            dialog.SG1->setCell(2, 1, QStringLiteral("café"));
            dialog.SG1->setCell(1, 2, QStringLiteral("say \"hi\""));
            m_prompts.saveAnswers.enqueue(path);
            dialog.BT_Export->click();
        }
        // Export writes UTF-8: the é becomes the two bytes C3 A9. The cell (2, 2) was left unset
        // and comes out as an empty pair of quotes.
        QCOMPARE(readBytes(path),
                 QByteArray("\"a, b\",\"caf\xC3\xA9\"\r\n\"say \"\"hi\"\"\",\"\"\r\n"));
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        m_prompts.openAnswers.enqueue(path);
        dialog.BT_Import->click();
        QCOMPARE(m_prompts.openDialogs.last().fileName, QStringLiteral("*.TXT"));
        QCOMPARE(dialog.SCOL->value(), 3);   // the initial grid never shrinks
        // Unlike the columns, the rows follow the file: the new dialog starts with three and ends
        // with two.
        QCOMPARE(dialog.SROW->value(), 2);
        QCOMPARE(dialog.SG1->cell(1, 1), QStringLiteral("a, b"));
        QCOMPARE(dialog.SG1->cell(2, 1), QStringLiteral("café"));
        // A quote in a cell is written doubled, as spreadsheets do, and read back.
        QCOMPARE(dialog.SG1->cell(1, 2), QStringLiteral("say \"hi\""));
    }

    void importSetsCounts_data()
    {
        // The test puts "old" into the third cell of row 1 before importing. Where it shows up in
        // firstRow, the file gave no field for that cell and the import left it alone.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("firstRow");
        QTest::newRow("two lines of five fields")
            << QByteArray("1,2,3,4,5\r\n6,7,8,9,10\r\n") << 5 << 2
            << QStringList{"1", "2", "3", "4", "5"};
        // The line gives two fields, x and y. Had the trailing comma made a third, empty one,
        // "old" would have been overwritten.
        QTest::newRow("a trailing comma adds no field") << QByteArray("x,y,\r\n") << 3 << 1
                                                        << QStringList{"x", "y", "old"};
        QTest::newRow("a leading comma gives an empty first cell")
            << QByteArray(",x") << 3 << 1 << QStringList{"", "x", "old"};
        // The byte E9 followed by a comma is not valid UTF-8, so the text has to be read as
        // Windows-1252, where 80 is the euro sign. The export test above covers UTF-8 input.
        QTest::newRow("Windows-1252 bytes") << QByteArray("caf\xE9,\x80\r\n") << 3 << 1
                                            << QStringList{"café", "€", "old"};
        // The row count drops to one and the three columns stay. Here "old" is wiped, in contrast
        // to a line that is merely too short.
        QTest::newRow("an empty file gives one empty row")
            << QByteArray() << 3 << 1 << QStringList{"", "", ""};
    }
    void importSetsCounts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QStringList, firstRow);
        const QString path = m_dir.filePath(QStringLiteral("in.txt"));
        QVERIFY(writeBytes(path, bytes));
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.SG1->setCell(3, 1, QStringLiteral("old"));
        m_prompts.openAnswers.enqueue(path);
        dialog.BT_Import->click();
        QCOMPARE(dialog.SCOL->value(), columns);
        QCOMPARE(dialog.SROW->value(), rows);
        // The grid has one more column and row than the counts say, because index 0 is not a table
        // cell. The loop below starts at 1 for the same reason.
        QCOMPARE(dialog.SG1->colCount(), columns + 1);
        QCOMPARE(dialog.SG1->rowCount(), rows + 1);
        QStringList shown;
        for (int c = 1; c <= columns; ++c)
            shown << dialog.SG1->cell(c, 1);
        QCOMPARE(shown, firstRow);
    }

    void importFailureNamesTheFileAndKeepsTheGrid()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.SG1->setCell(1, 1, QStringLiteral("kept"));
        // BuildTable() is taken before the failed import and compared afterwards, which also
        // covers settings and cells that are not checked one by one.
        const QStringList before = dialog.BuildTable();
        const QString path = m_dir.filePath(QStringLiteral("missing.txt"));
        m_prompts.openAnswers.enqueue(path);
        dialog.BT_Import->click();
        const QStringList texts = m_prompts.messageTexts();
        QCOMPARE(texts.size(), 1);
        // What follows the line break is left unchecked; the test depends on the leading text and
        // the path alone.
        QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot open file ") + path + u'\n'),
                 qPrintable(texts.first()));
        QCOMPARE(m_prompts.messages().first().kind, MessageKind::Error);
        QCOMPARE(dialog.SG1->cell(1, 1), QStringLiteral("kept"));
        QCOMPARE(dialog.SCOL->value(), 3);
        QCOMPARE(dialog.SROW->value(), 3);
        QCOMPARE(dialog.BuildTable(), before);
    }

    void exportFailureNamesTheFile()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        // The folder is not created, so the file cannot be either.
        const QString path = m_dir.filePath(QStringLiteral("no-such-folder/out.txt"));
        m_prompts.saveAnswers.enqueue(path);
        dialog.BT_Export->click();
        const QStringList texts = m_prompts.messageTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().startsWith(QStringLiteral("Cannot create file ") + path + u'\n'),
                 qPrintable(texts.first()));
        QVERIFY(!QFile::exists(path));
    }

    void cancelledDialogsDoNothing()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        dialog.SG1->setCell(1, 1, QStringLiteral("kept"));
        // Listed after the dialog is built, so that the comparison covers just the two cancelled
        // clicks.
        const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
        m_prompts.openAnswers.enqueue(std::nullopt);
        m_prompts.saveAnswers.enqueue(std::nullopt);
        dialog.BT_Import->click();
        dialog.BT_Export->click();
        QCOMPARE(dialog.SG1->cell(1, 1), QStringLiteral("kept"));
        QCOMPARE(m_prompts.messageTexts(), QStringList());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore);
    }

private:
    QTemporaryDir m_dir;
    QString m_settingsFile;
    // Handed to each dialog, so the queues and records survive the dialogs and can be read after a
    // click.
    test::ScriptedPrompts m_prompts;
};

QTEST_MAIN(TstSetTableFiles)
#include "tst_settable_files.moc"
