// Opening and saving a document, next to QPlainTextEdit::setPlainText of the
// same text, for a typical page (65,000 characters, 1,500 lines), a 5 MB one
// and 16 M characters in short and in long lines; and the cost of syncing a save.
#include "AtomicFile.h"
#include "DocumentFile.h"
#include "HtmlEdit.h"
#include "TextControl.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

QByteArray makeFile(int targetLength, int lineLength)
{
    QByteArray line = "<TR><TD>Some text of the page</TD><TD>caf\xC3\xA9</TD></TR>";
    while (line.size() < lineLength - 2)
        line += line;
    line.truncate(lineLength - 2);
    QByteArray bytes;
    while (bytes.size() < targetLength)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace

class BenchFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString writeFixture(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::number(bytes.size()) + QStringLiteral(".htm"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    void addSizes()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("65,000 characters, 1,500 lines") << makeFile(65'000, 43);
        QTest::newRow("5 MB") << makeFile(5'000'000, 50);
    }

    void addLineCounts()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("16 M characters, 1.6 M lines of 10") << makeFile(16'000'000, 10);
        QTest::newRow("16 M characters, 16,000 lines of 1,000") << makeFile(16'000'000, 1000);
    }

    // Not a slot: Qt Test would run it as a benchmark of its own, without data.
    void loadEditAndSave()
    {
        QFETCH(QByteArray, bytes);
        const QString path = writeFixture(bytes);
        HtmlEdit edit;
        TextControl control(&edit);
        DocumentFile file;
        QString error;
        QVERIFY(file.LoadTextFile(control, path, &error));
        control.setCaret(0);
        control.ReplaceSelection(QStringLiteral("x"));
        const QString out = dir.filePath(QStringLiteral("out.htm"));
        QBENCHMARK {
            QVERIFY(file.SaveTextFile(control, out, &error));
            control.setCaret(0);
            control.ReplaceSelection(QStringLiteral("y"));   // keep it edited for the next round
        }
    }

private slots:
    void openIntoTheTextControl_data() { addSizes(); }
    void openIntoTheTextControl()
    {
        QFETCH(QByteArray, bytes);
        const QString path = writeFixture(bytes);
        HtmlEdit edit;
        TextControl control(&edit);
        DocumentFile file;
        QString error;
        QBENCHMARK {
            QVERIFY(file.LoadTextFile(control, path, &error));
        }
    }

    void bareSetPlainText_data() { addSizes(); }
    void bareSetPlainText()
    {
        QFETCH(QByteArray, bytes);
        const QString text = QString::fromUtf8(bytes);
        QPlainTextEdit edit;
        QBENCHMARK {
            edit.setPlainText(text);
        }
    }

    void saveEdited_data() { addSizes(); }
    void saveEdited() { loadEditAndSave(); }

    // Saving must take time in proportion to the text, however many lines it has.
    void saveEditedShortLines_data() { addLineCounts(); }
    void saveEditedShortLines() { loadEditAndSave(); }

    // The cost of syncing the new file to the disk before it replaces the
    // old one: a 5 MB save, next to the same save through QSaveFile alone.
    // The folder is on the build's disk, not in a RAM file system.
    void saveFiveMegabytes_data()
    {
        QTest::addColumn<bool>("synced");
        QTest::newRow("synced to the disk (saveFileAtomically)") << true;
        QTest::newRow("not synced (QSaveFile alone)") << false;
    }
    void saveFiveMegabytes()
    {
        QFETCH(bool, synced);
        QTemporaryDir here(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
        QVERIFY(here.isValid());
        const QByteArray bytes = makeFile(5'000'000, 50);
        const QString path = here.filePath(QStringLiteral("page.htm"));
        QBENCHMARK {
            if (synced) {
                QVERIFY(saveFileAtomically(path, bytes));
            } else {
                QSaveFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QVERIFY(writeFully(file, bytes));
                QVERIFY(file.commit());
            }
        }
    }

};

QTEST_MAIN(BenchFiles)
#include "bench_files.moc"
