/*
 * Checks that a record written by encodeRecovery comes back from decodeRecovery with the same
 * fields, and that bytes or file names that do not fit the form give no record. Most records come
 * from record(), which fixes the time, process id and program so that a row varies little more
 * than name, format and text. validFile() is a file written out by hand, and several of the
 * refused files are made from it by a single alteration. The header ends at the first blank line
 * and the text follows as UTF-8; decodeRecovery can also be told to read the header alone. The
 * tests share no state, so their order does not matter.
 */
#include "RecoveryRecord.h"

#include <QTest>

using namespace kivo;

// Lets QVariant hold a record, which the data column and QFETCH need. The macro specialises a Qt
// template, so it stands outside any namespace and takes the full name.
Q_DECLARE_METATYPE(kivo::RecoveryRecord)

namespace {

RecoveryRecord record(const QString &fileName, TextFileFormat::Encoding encoding,
                      TextFileFormat::LineBreak lineBreak, const QString &text)
{
    RecoveryRecord r;
    r.fileName = fileName;
    r.format.encoding = encoding;
    r.format.lineBreak = lineBreak;
    // The 250 milliseconds make the round trip fail if the time is written in whole seconds. Being
    // in UTC, it does not depend on the zone the test runs in.
    r.time = QDateTime(QDate(2024, 5, 17), QTime(14, 3, 9, 250), Qt::UTC);
    r.pid = 48211;
    r.program = QStringLiteral("/usr/bin/kivopro");
    r.text = text;
    return r;
}

// Has no line for the program or for the version of the file, yet validFileIsRead expects it to be
// accepted, so a reader has to do without both. The text has no line break at its end.
QByteArray validFile()
{
    return "KivoPro recovery 1\n"
           "file: /home/u/a.htm\n"
           "encoding: utf-8\n"
           "line-break: lf\n"
           "time: 2024-05-17T14:03:09.250Z\n"
           "pid: 77\n"
           "\n"
           "text";
}

} // namespace

// The recovery file's form as pure functions: what is written is read back.
class TestRecoveryRecord : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        using E = TextFileFormat::Encoding;
        using L = TextFileFormat::LineBreak;
        QTest::addColumn<RecoveryRecord>("original");
        QTest::newRow("untitled UTF-8 with CR LF") << record({}, E::Utf8, L::CrLf, QStringLiteral("<P>a</P>\r\n<P>b</P>\r\n"));
        // The format says LF while the text holds a CR LF as well: the line break is a separate
        // field, and the text has to come back as it was, not made uniform.
        QTest::newRow("Windows-1252 with LF, accents in name and text")
            << record(QStringLiteral("/home/zoë/pages/café.htm"), E::Windows1252, L::Lf,
                      QStringLiteral("Caf\u00e9 \u2014 \u00a0na\u00efve\r\n\u20ac 5\n"));
        // The text begins with a line break and repeats the first header line and a pid line.
        // Reading has to stop looking for header fields at the first blank line, or the pid would
        // come back as 3.
        QTest::newRow("lone CR breaks, text that looks like a header")
            << record(QStringLiteral("/tmp/b.htm"), E::Utf8, L::Cr,
                      QStringLiteral("\nKivoPro recovery 1\npid: 3\n\n\rend"));
        // The name holds a colon followed by a blank, the same two characters that part a field's
        // name from its value, so a header line may be split at the first of them only.
        QTest::newRow("name with a percent, a colon and blanks")
            << record(QStringLiteral("/tmp/odd name 100%: x.htm"), E::Utf8, L::CrLf, QStringLiteral("x"));
        RecoveryRecord versioned = record(QStringLiteral("/tmp/v.htm"), E::Utf8, L::Lf, QStringLiteral("v"));
        // The field holds the raw bytes, 32 of them from 64 hex digits. In the other rows it is
        // empty and has to come back empty.
        versioned.fileSha256 = QByteArray::fromHex("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
        QTest::newRow("the version of the file it was made from") << versioned;
        QTest::newRow("empty text") << record(QStringLiteral("/tmp/e.htm"), E::Utf8, L::Lf, QString());
        QTest::newRow("UTF-16 LE page") << record(QStringLiteral("/tmp/w16.htm"), E::Utf16LE, L::CrLf, QStringLiteral("a"));
        QTest::newRow("UTF-16 BE page") << record(QStringLiteral("/tmp/w16.htm"), E::Utf16BE, L::Lf, QStringLiteral("a"));
        QTest::newRow("UTF-32 LE page") << record(QStringLiteral("/tmp/w32.htm"), E::Utf32LE, L::CrLf, QStringLiteral("a"));
        QTest::newRow("UTF-32 BE page") << record(QStringLiteral("/tmp/w32.htm"), E::Utf32BE, L::Cr, QStringLiteral("a"));
        // The character beyond U+FFFF takes two units in a QString but a single sequence of four
        // bytes in UTF-8, so writing the units one by one would spoil it.
        RecoveryRecord withMark = record(QStringLiteral("/tmp/bom.htm"), E::Utf8, L::CrLf,
                                         QStringLiteral("\U0001F600 astral"));
        withMark.format.utf8Bom = true;
        QTest::newRow("UTF-8 with its mark, a character beyond U+FFFF") << withMark;
    }
    void roundTrip()
    {
        QFETCH(RecoveryRecord, original);
        const std::optional<RecoveryRecord> back = decodeRecovery(encodeRecovery(original));
        // Ends the test when nothing was decoded, before the optional is read below.
        QVERIFY(back);
        QCOMPARE(back->fileName, original.fileName);
        QCOMPARE(back->fileSha256, original.fileSha256);
        QCOMPARE(back->format, original.format);
        QCOMPARE(back->time, original.time);
        QCOMPARE(back->pid, original.pid);
        QCOMPARE(back->program, original.program);
        QCOMPARE(back->text, original.text);
    }

    void textIsStoredAsItsUtf8Bytes()
    {
        const QString text = QStringLiteral("a\r\nb\u00e9");
        // The encoding named is Windows-1252, where the accented e would be the one byte E9. The
        // text is still expected to end in C3 A9, its UTF-8 form: the encoding describes the page
        // and not the recovery file.
        const QByteArray bytes = encodeRecovery(record({}, TextFileFormat::Encoding::Windows1252,
                                                       TextFileFormat::LineBreak::CrLf, text));
        QVERIFY(bytes.startsWith("KivoPro recovery 1\n"));
        QVERIFY(bytes.endsWith("\n\na\r\nb\xc3\xa9"));
    }

    void headerAloneFromTheFilesBeginning()
    {
        const QByteArray bytes = encodeRecovery(record(QStringLiteral("/tmp/a.htm"), TextFileFormat::Encoding::Utf8,
                                                       TextFileFormat::LineBreak::Lf, QStringLiteral("long text")));
        // Cuts the bytes right after the blank line; the 2 keeps both line breaks of the header's
        // end. With true as second argument the header alone is enough, and the text stays empty.
        const std::optional<RecoveryRecord> header = decodeRecovery(bytes.left(bytes.indexOf("\n\n") + 2), true);
        QVERIFY(header);
        QCOMPARE(header->fileName, QStringLiteral("/tmp/a.htm"));
        QCOMPARE(header->pid, 48211);
        QVERIFY(header->text.isEmpty());
    }

    void notARecoveryFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray otherVersion = validFile();
        // replace() leaves the bytes as they are when it finds nothing. If validFile() changes and
        // these patterns do not, the rows hold a valid file and the test fails.
        otherVersion.replace("recovery 1", "recovery 2");
        QByteArray noPid = validFile();
        noPid.replace("pid: 77\n", "");
        QByteArray badTime = validFile();
        badTime.replace("2024-05-17T14:03:09.250Z", "yesterday");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("an HTML page") << QByteArray("<HTML></HTML>\r\n");
        QTest::newRow("a later version") << otherVersion;
        QTest::newRow("no process id") << noPid;
        QTest::newRow("a time that is none") << badTime;
        // The first three lines take 19, 20 and 16 bytes, 55 in all, so the cut at 60 falls inside
        // the name of the line-break field and no blank line follows.
        QTest::newRow("header cut before its end") << validFile().left(60);
    }
    void notARecoveryFile()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!decodeRecovery(bytes));
    }

    // A record names the file its text is saved to: only a name that says
    // plainly which file is taken.
    void fileNameMustBeAbsoluteAndClean_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("absolute") << QStringLiteral("/home/u/notes.htm") << true;
        QTest::newRow("accents and blanks") << QStringLiteral(u"/home/zoë/my page.htm") << true;
        // An empty name is no path at all, but it stands for an untitled page and has to be taken.
        QTest::newRow("untitled") << QString() << true;
        QTest::newRow("relative") << QStringLiteral("../x/.bashrc") << false;
        QTest::newRow("bare name") << QStringLiteral("notes.txt") << false;
        // Begins with a slash, yet resolves to /home/u/.bashrc, which is not what the name seems
        // to say at first sight.
        QTest::newRow("dot-dot inside") << QStringLiteral("/home/u/web/../../u/.bashrc") << false;
        QTest::newRow("doubled slash") << QStringLiteral("/home//u/a.htm") << false;
        QTest::newRow("trailing slash") << QStringLiteral("/home/u/") << false;
        QTest::newRow("line break") << QStringLiteral("/tmp/a\nb.htm") << false;
        QTest::newRow("escape character") << QStringLiteral("/tmp/a\x1b[2Jb.htm") << false;
        // U+202E turns the direction of what follows, so the end "mth" is shown as "htm" and the
        // name reads as another file's.
        QTest::newRow("right-to-left override") << QStringLiteral("/tmp/txt.") + QChar(0x202E) + QStringLiteral("mth") << false;
        QTest::newRow("right-to-left isolate") << QStringLiteral("/tmp/") + QChar(0x2067) + QStringLiteral("a.htm") << false;
        QTest::newRow("left-to-right mark") << QStringLiteral("/tmp/") + QChar(0x200E) + QStringLiteral("a.htm") << false;
        QTest::newRow("line separator") << QStringLiteral("/tmp/a") + QChar(0x2028) + QStringLiteral("b.htm") << false;
    }
    void fileNameMustBeAbsoluteAndClean()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        // The rule is checked by itself and then through decodeRecovery in both modes, so that
        // reading the header alone cannot let a name through that a full read refuses.
        QCOMPARE(isCleanRecoveryName(name), taken);
        RecoveryRecord r = record(name, TextFileFormat::Encoding::Utf8, TextFileFormat::LineBreak::Lf, {});
        QCOMPARE(decodeRecovery(encodeRecovery(r)).has_value(), taken);
        QCOMPARE(decodeRecovery(encodeRecovery(r), true).has_value(), taken);
    }

    void validFileIsRead()
    {
        // Also backs notARecoveryFile: if validFile() were not accepted as it stands, the rows
        // altered from it would be refused for the wrong reason.
        const std::optional<RecoveryRecord> read = decodeRecovery(validFile());
        QVERIFY(read);
        QCOMPARE(read->pid, 77);
        QCOMPARE(read->text, QStringLiteral("text"));
        QCOMPARE(read->format.lineBreak, TextFileFormat::LineBreak::Lf);
    }

    void question_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("start");
        QTest::newRow("a file") << QStringLiteral("/home/u/a.htm")
                                << QStringLiteral("Recover unsaved changes to /home/u/a.htm from ");
        QTest::newRow("untitled") << QString() << QStringLiteral("Recover unsaved changes to Untitled from ");
    }
    void question()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, start);
        RecoveryRecord r = record(fileName, TextFileFormat::Encoding::Utf8, TextFileFormat::LineBreak::CrLf, {});
        // The question shows local time in whole seconds, so the expected part is worked out here
        // and not written in the rows. In a UTC zone it reads 2024-05-17 14:03:09.
        const QString local = r.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QCOMPARE(recoveryQuestion(r), start + local + QLatin1Char('?'));
    }
};

QTEST_GUILESS_MAIN(TestRecoveryRecord)
#include "tst_recoveryrecord.moc"
