/*
 * Checks reading and writing of the document's file: encodings, byte-order marks, line breaks,
 * size limits and failures. Most tests load a fixture or a file written by hand into a real text
 * control, perhaps edit it there, save it to a temporary folder and compare the bytes. The control
 * shows every break as CR LF, while DocumentFile remembers the form the file had; that state is
 * set by a successful load, dropped by reset() and must outlive a failed load. The tests of
 * failures therefore look at the control's text and at the files on disk as well as at the
 * message. readFileLines() is tested beside it as the way to read a file as a list of lines.
 */
#include "DocumentFile.h"
#include "FileSizeLimit.h"
#include "HtmlEdit.h"
#include "TestFiles.h"
#include "TextControl.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
#ifdef Q_OS_UNIX
using kivo::test::FileSizeLimit;
using kivo::test::readBytes;
using kivo::test::runUnprivileged;
#include <sys/stat.h>
#endif

namespace {

// With KIVO_TEST_DATA unset this gives a path below /formats, which initTestCase() catches before
// any test uses it.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("KIVO_TEST_DATA") + QStringLiteral("/formats/") + name;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // flush() is part of the result because QFile buffers: a write that fails only on its way to
    // the disk would otherwise look like success.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QStringList entries(const QString &folder)
{
    // Hidden entries are listed too, so that a temporary file left behind by a save shows up.
    // Sorting by name makes the list comparable.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// The bytes 0x80-0x9F of the Windows-1252 fixture, as they stand in it.
QByteArray highControls()
{
    QByteArray bytes;
    // The counter is an int, as a signed char could not count through 0x80 to 0x9F. The result
    // holds 32 bytes.
    for (int b = 0x80; b < 0xA0; ++b)
        bytes.append(char(b));
    return bytes;
}

// The Windows-1252 fixture from its fourth byte on (behind "<p>").
QByteArray windows1252Tail()
{
    // The literal is split after \xA0 because a hex escape takes in every hex digit that follows,
    // and the c of "crème" is one.
    return QByteArray("caf\xE9 \xA0" "cr\xE8me</p>\r\n<p>") + highControls() + "</p>\r\n";
}

// Their characters, the five undefined bytes as C1 controls.
const QString highControlText = QStringLiteral(
    u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
    u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");

// `text` (BMP characters, plus U+1F600 written as its surrogate pair) as
// UTF-16 or UTF-32 bytes in the given byte order, after its byte-order mark;
// written out by hand so that the test does not lean on the code under test.
QByteArray wideBytes(const QString &text, int unitSize, bool bigEndian)
{
    // One entry for each unit to be written. For UTF-32 a surrogate pair is joined first, so D83D
    // DE00 becomes the single code 1F600; for UTF-16 the two halves stay separate entries.
    QList<char32_t> codes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (unitSize == 4 && c.isHighSurrogate() && i + 1 < text.size())
            codes << QChar::surrogateToUcs4(c, text.at(++i));
        else
            codes << c.unicode();
    }
    QByteArray bytes;
    const auto put = [&](char32_t unit) {
        for (int k = 0; k < unitSize; ++k) {
            // Picks the byte to write next: the highest first for big endian, the lowest first for
            // little endian. U+00E9 in two bytes uses the shifts 8 and 0 and gives 00 E9 in big
            // endian, but E9 00 in little endian.
            const int shift = 8 * (bigEndian ? unitSize - 1 - k : k);
            bytes.append(char((unit >> shift) & 0xFF));
        }
    };
    // The mark goes through the same function as the text, so its bytes follow the chosen form: FE
    // FF for UTF-16 BE, FF FE for UTF-16 LE, FF FE 00 00 for UTF-32 LE.
    put(0xFEFF);
    for (const char32_t code : codes)
        put(code);
    return bytes;
}

} // namespace

// Opening and saving the document's file through the real text control: an
// unedited file goes back byte for byte, an edited one in the form it was
// read in, and a failure leaves both the control and the old file alone.
class TestDocumentFile : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    // Belongs to edit, its parent, and is deleted with it; that is why cleanup() does not name it.
    TextControl *control = nullptr;
    DocumentFile *file = nullptr;
    QTemporaryDir *dir = nullptr;

    QString temp(const QString &name) const { return dir->filePath(name); }

private slots:
    // Runs once before all tests. When it fails, Qt Test skips the rest, so a missing fixture
    // folder gives one clear message instead of many failed loads.
    void initTestCase() { QVERIFY2(QFile::exists(fixture(QStringLiteral("crlf.htm"))), "KIVO_TEST_DATA is not set"); }

    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        file = new DocumentFile;
        dir = new QTemporaryDir;
        // Without a usable folder the later paths would point nowhere, so the test stops here.
        QVERIFY(dir->isValid());
    }
    void cleanup()
    {
        delete dir;
        delete file;
        delete edit;
    }

    void unchangedDocumentSavesTheSameBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("UTF-8 with accents") << QStringLiteral("utf8-accents.htm");
        QTest::newRow("Windows-1252 with 0x80-0x9F") << QStringLiteral("windows1252.htm");
        QTest::newRow("LF only") << QStringLiteral("lf-only.htm");
        QTest::newRow("CR LF") << QStringLiteral("crlf.htm");
        QTest::newRow("lone CR only") << QStringLiteral("cr-only.htm");
        // The hardest row for the line breaks: the control shows them all as CR LF, so the saved
        // file can only match if the original breaks were remembered.
        QTest::newRow("mixed CR LF, LF and lone CR") << QStringLiteral("mixed-breaks.htm");
        QTest::newRow("no final line break") << QStringLiteral("no-final-break.htm");
        QTest::newRow("UTF-8 with BOM") << QStringLiteral("utf8-bom.htm");
        QTest::newRow("UTF-8 starting with two BOMs") << QStringLiteral("utf8-double-bom.htm");
        QTest::newRow("empty file") << QStringLiteral("empty.htm");
    }
    void unchangedDocumentSavesTheSameBytes()
    {
        QFETCH(QString, name);
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(name), &error), qPrintable(error));
        const QString saved = temp(QStringLiteral("saved.htm"));
        // Saves to another path than the one loaded. The fixture stays untouched, and the file's
        // form is shown to belong to the document and not to the target.
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        QCOMPARE(readBytes(saved), readBytes(fixture(name)));
    }

    void loadedText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 accents and a no-break space")
            << QStringLiteral("utf8-accents.htm")
            << QStringLiteral(u"<p>Café crème, naïve Ångström, déjà\u00A0vu</p>\r\n<p>Ελληνικά</p>\r\n");
        // The fixture has all 32 bytes from 0x80 to 0x9F; the five that Windows-1252 leaves
        // undefined must come through as characters too, or they could not be saved back.
        QTest::newRow("Windows-1252 accents, no-break space and 0x80-0x9F")
            << QStringLiteral("windows1252.htm")
            << QStringLiteral(u"<p>café \u00A0crème</p>\r\n<p>") + highControlText + QStringLiteral("</p>\r\n");
        QTest::newRow("LF breaks count as CR LF")
            << QStringLiteral("lf-only.htm") << QStringLiteral("<html>\r\n<body>\r\n<p>one</p>\r\n</body>\r\n</html>\r\n");
        QTest::newRow("lone CR breaks count as CR LF")
            << QStringLiteral("cr-only.htm") << QStringLiteral("<p>one</p>\r\n<p>two</p>\r\n");
        QTest::newRow("mixed breaks all count as CR LF")
            << QStringLiteral("mixed-breaks.htm")
            << QStringLiteral("<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n<p>four</p>\r\n");
        QTest::newRow("BOM is not text") << QStringLiteral("utf8-bom.htm") << QStringLiteral(u"<p>Grüße</p>\r\n");
        // Only the first mark is taken off. The second arrives as the character U+FEFF and takes
        // up a position in the text.
        QTest::newRow("a second BOM is text")
            << QStringLiteral("utf8-double-bom.htm") << QStringLiteral(u"\uFEFF<p>x</p>\r\n");
        QTest::newRow("empty file") << QStringLiteral("empty.htm") << QString();
    }
    void loadedText()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // Text is put in beforehand so that the row with the empty file shows something: loading
        // it has to clear the control.
        control->setText(QStringLiteral("old text"));
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(name), &error), qPrintable(error));
        QCOMPARE(control->text(), text);
    }

    void editedDocumentKeepsTheFileFormat_data()
    {
        QTest::addColumn<QString>("name");
        // Offsets count characters in the control, where each break takes two, and not bytes in
        // the file.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray w1252Tail = windows1252Tail();

        QTest::newRow("Windows-1252 stays Windows-1252")
            << QStringLiteral("windows1252.htm") << 3 << QStringLiteral(u"ü") << QByteArray("<p>\xFC") + w1252Tail;
        // The arrow U+2192 has no byte in Windows-1252, so it is written as its decimal number,
        // 8594, and the file keeps its encoding.
        QTest::newRow("Windows-1252 writes an arrow as a character reference")
            << QStringLiteral("windows1252.htm") << 3 << QStringLiteral(u"→") << QByteArray("<p>&#8594;") + w1252Tail;
        // The emoji is two units in a QString but one character, U+1F600 or 128512. Two
        // references, one for each half, would be wrong.
        QTest::newRow("Windows-1252 writes a character outside the BMP as one reference")
            << QStringLiteral("windows1252.htm") << 3 << QStringLiteral(u"😀") << QByteArray("<p>&#128512;") + w1252Tail;
        QTest::newRow("UTF-8 stays UTF-8, arrow and emoji too")
            << QStringLiteral("utf8-accents.htm") << 3 << QStringLiteral(u"ü→😀")
            << QByteArray("<p>\xC3\xBC\xE2\x86\x92\xF0\x9F\x98\x80" "Caf\xC3\xA9 cr\xC3\xA8me, na\xC3\xAFve "
                          "\xC3\x85ngstr\xC3\xB6m, d\xC3\xA9j\xC3\xA0\xC2\xA0vu</p>\r\n"
                          "<p>\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC</p>\r\n");
        // Offset 16 is the start of the third line in the control: 6 + 2 for "<html>" and its
        // break, 6 + 2 for "<body>". In the file the same place is byte 14.
        QTest::newRow("LF stays LF, an inserted break too")
            << QStringLiteral("lf-only.htm") << 16 << QStringLiteral("<p>new</p>\r\n")
            << QByteArray("<html>\n<body>\n<p>new</p>\n<p>one</p>\n</body>\n</html>\n");
        QTest::newRow("CR LF stays CR LF")
            << QStringLiteral("crlf.htm") << 16 << QStringLiteral("<p>new</p>\r\n")
            << QByteArray("<html>\r\n<body>\r\n<p>new</p>\r\n<p>one</p>\r\n</body>\r\n</html>\r\n");
        QTest::newRow("lone CR stays lone CR")
            << QStringLiteral("cr-only.htm") << 0 << QStringLiteral("<hr>\r\n")
            << QByteArray("<hr>\r<p>one</p>\r<p>two</p>\r");
        // After an edit the breaks are no longer kept one by one; the whole file takes the kind
        // found first, here CR LF, even though the edit touched no break.
        QTest::newRow("mixed breaks all take the first one")
            << QStringLiteral("mixed-breaks.htm") << 0 << QStringLiteral("x")
            << QByteArray("x<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n<p>four</p>\r\n");
        // Offset 22 is the very end: 10 characters, a break of 2 and 10 more. The save must not
        // add a break after the inserted text.
        QTest::newRow("no final break stays without one")
            << QStringLiteral("no-final-break.htm") << 22 << QStringLiteral("!")
            << QByteArray("<p>one</p>\r\n<p>two</p>!");
        QTest::newRow("BOM kept")
            << QStringLiteral("utf8-bom.htm") << 3 << QStringLiteral(u"ä")
            << QByteArray("\xEF\xBB\xBF<p>\xC3\xA4Gr\xC3\xBC\xC3\x9F" "e</p>\r\n");
        // Offset 4 and not 3, because the second mark stands in the text as one character before
        // "<p>".
        QTest::newRow("second BOM kept behind the first")
            << QStringLiteral("utf8-double-bom.htm") << 4 << QStringLiteral(u"ä")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF<p>\xC3\xA4x</p>\r\n");
        // An empty file has neither an encoding nor a break to go by, so it gets the same form as
        // a new document.
        QTest::newRow("empty file becomes UTF-8 with CR LF")
            << QStringLiteral("empty.htm") << 0 << QStringLiteral(u"é\r\n") << QByteArray("\xC3\xA9\r\n");
    }
    void editedDocumentKeepsTheFileFormat()
    {
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(QString, inserted);
        QFETCH(QByteArray, expected);
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(name), &error), qPrintable(error));
        control->setCaret(offset);
        // Makes sure that the caret went where it was sent; otherwise a wrong position would show
        // up later as a puzzling difference in the bytes.
        QCOMPARE(control->SelectionStart(), offset);
        control->ReplaceSelection(inserted);
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        QCOMPARE(readBytes(saved), expected);
        // Saved again without an edit: the same bytes.
        const QString again = temp(QStringLiteral("again.htm"));
        // Guards against a save that changes the remembered form, for example one that handles the
        // breaks differently the second time.
        QVERIFY2(file->SaveTextFile(*control, again, &error), qPrintable(error));
        QCOMPARE(readBytes(again), expected);
    }

    void selectionReplacedInWindows1252File()
    {
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(QStringLiteral("windows1252.htm")), &error),
                 qPrintable(error));
        // The arguments are start and length: four characters from offset 3, just behind "<p>".
        control->select(3, 4); // "café"
        QCOMPARE(control->SelectedText(), QStringLiteral(u"café"));
        control->ReplaceSelection(QStringLiteral(u"“thé”"));
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        // The curly quotes do have bytes in Windows-1252, 0x93 and 0x94, so they are written as
        // such and not as character references.
        QCOMPARE(readBytes(saved),
                 QByteArray("<p>\x93th\xE9\x94 \xA0" "cr\xE8me</p>\r\n<p>") + highControls() + "</p>\r\n");
    }

    void editTakenBackKeepsMixedBreaks()
    {
        QString error;
        const QString name = fixture(QStringLiteral("mixed-breaks.htm"));
        QVERIFY2(file->LoadTextFile(*control, name, &error), qPrintable(error));
        control->setCaret(0);
        control->ReplaceSelection(QStringLiteral("x"));
        // The text equals the loaded one again, so the save must give back the mixed breaks. Had
        // the x stayed, all of them would have become CR LF.
        control->undo();
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        QCOMPARE(readBytes(saved), readBytes(name));
    }

    void newDocumentIsUtf8WithCrLf()
    {
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(QStringLiteral("lf-only.htm")), &error), qPrintable(error));
        // Drops the form of the LF file loaded just before. Without it the new text would be saved
        // with LF breaks.
        file->reset();
        control->setText(QStringLiteral(u"é\r\nb\r\n"));
        const QString saved = temp(QStringLiteral("new.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        QCOMPARE(readBytes(saved), QByteArray("\xC3\xA9\r\nb\r\n"));
    }

    void missingFileCannotBeOpened()
    {
        control->setText(QStringLiteral("kept\r\n"));
        const QString path = temp(QStringLiteral("missing.htm"));
        QString error;
        // The control holds text from before, and the failed load must leave it there instead of
        // clearing it first.
        QVERIFY(!file->LoadTextFile(*control, path, &error));
        QCOMPARE(error, QStringLiteral("Cannot open file ") + path + QStringLiteral("\nNo such file or directory"));
        QCOMPARE(control->text(), QStringLiteral("kept\r\n"));
    }

    void fileWithNulByteIsRefused()
    {
        QString error;
        QVERIFY2(file->LoadTextFile(*control, fixture(QStringLiteral("windows1252.htm")), &error), qPrintable(error));
        // A Windows-1252 document is open when the second load fails, so the test can see that
        // both its text and its encoding survive.
        const QString before = control->text();
        const QString path = fixture(QStringLiteral("nul-byte.htm"));
        QVERIFY(!file->LoadTextFile(*control, path, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Cannot open file ") + path), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("NUL")), qPrintable(error));
        QCOMPARE(control->text(), before);
        // The document is still tied to the file it came from.
        control->setCaret(3);
        control->ReplaceSelection(QStringLiteral(u"ü"));
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        // The ü as the single byte FC proves that the encoding is still that of the first file; in
        // UTF-8 it would be C3 BC.
        QCOMPARE(readBytes(saved), QByteArray("<p>\xFC") + windows1252Tail());
    }

    // Pages that begin with a UTF-16 or UTF-32 byte-order mark open in that
    // encoding and are saved back in it, mark and line breaks kept.
    void wideEncodings_data()
    {
        QTest::addColumn<int>("unitSize");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QString>("lineBreak");
        // Two unit sizes, two byte orders and two kinds of break make eight rows.
        for (const int unitSize : {2, 4}) {
            for (const bool bigEndian : {false, true}) {
                for (const char *lineBreak : {"\r\n", "\n"}) {
                    // The first character is enough to tell the breaks apart, since CR LF begins
                    // with CR.
                    const QByteArray row = "UTF-" + QByteArray::number(unitSize * 8)
                        + (bigEndian ? " BE" : " LE") + (lineBreak[0] == '\n' ? ", LF" : ", CR LF");
                    QTest::newRow(row.constData()) << unitSize << bigEndian << QString::fromLatin1(lineBreak);
                }
            }
        }
    }
    void wideEncodings()
    {
        QFETCH(int, unitSize);
        QFETCH(bool, bigEndian);
        QFETCH(QString, lineBreak);
        // One call of arg() fills both places marked %1, so the page has the same break twice.
        const QString page = QStringLiteral(u"<p>café 😀</p>%1<p>Ελληνικά</p>%1").arg(lineBreak);
        const QByteArray original = wideBytes(page, unitSize, bigEndian);
        const QString path = temp(QStringLiteral("wide.htm"));
        QVERIFY(writeBytes(path, original));

        QString error;
        QVERIFY2(file->LoadTextFile(*control, path, &error), qPrintable(error));
        // replace() changes the string it is called on, so it works on a copy; page is needed
        // again for the edited file. In the CR LF rows it changes nothing.
        QCOMPARE(control->text(), QString(page).replace(lineBreak, QStringLiteral("\r\n")));
        const QString unedited = temp(QStringLiteral("unedited.htm"));
        QVERIFY2(file->SaveTextFile(*control, unedited, &error), qPrintable(error));
        QCOMPARE(readBytes(unedited), original);

        control->setCaret(3);
        control->ReplaceSelection(QStringLiteral(u"ü\r\n"));
        const QString edited = temp(QStringLiteral("edited.htm"));
        QVERIFY2(file->SaveTextFile(*control, edited, &error), qPrintable(error));
        // The break was inserted as CR LF, the way the control holds breaks, and has to come out
        // as the file's own. mid(3) is the page behind its "<p>".
        QCOMPARE(readBytes(edited), wideBytes(QStringLiteral("<p>ü") + lineBreak + page.mid(3),
                                              unitSize, bigEndian));
    }

    void brokenWidePagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The lengths are given because the bytes contain zeros, at which a plain C string would
        // end. Here the 2 bytes of the mark are followed by 5, so the last unit lacks its second
        // byte.
        QTest::newRow("UTF-16 of an odd length")
            << QByteArray("\xFF\xFE<\0p\0>", 7) << QStringLiteral("not valid UTF-16 text");
        // D83D is the first half of a surrogate pair, but 0061, the letter a, follows it instead
        // of a second half.
        QTest::newRow("UTF-16 with a lone surrogate")
            << QByteArray("\xFE\xFF\xD8\x3D\0a", 6) << QStringLiteral("not valid UTF-16 text");
        // Behind the mark FF FE 00 00 stands 00 00 11 00, in little endian the value 110000, one
        // more than the highest code point.
        QTest::newRow("UTF-32 beyond U+10FFFF")
            << QByteArray("\xFF\xFE\0\0\0\0\x11\0", 8) << QStringLiteral("not valid UTF-32 text");
        // Zero bytes are normal in UTF-16, as in a 00; the page is refused for the whole unit 00
        // 00 between the two letters.
        QTest::newRow("UTF-16 holding a NUL character")
            << QByteArray("\xFF\xFE" "a\0\0\0b\0", 8) << QStringLiteral("NUL characters");
    }
    void brokenWidePagesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        control->setText(QStringLiteral("kept\r\n"));
        const QString path = temp(QStringLiteral("broken.htm"));
        QVERIFY(writeBytes(path, bytes));
        QString error;
        QVERIFY(!file->LoadTextFile(*control, path, &error));
        // Only the start and the reason are compared, which leaves the rest of the wording free.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot open file ") + path), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(control->text(), QStringLiteral("kept\r\n"));
    }

    // The text document takes U+2029 as its block separator and U+FDD0 and
    // U+FDD1 as frame marks: loaded, they would be saved as line breaks.
    void characterTheEditorCannotHoldIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("code");
        QTest::newRow("paragraph separator U+2029") << QByteArray("<p>a\xE2\x80\xA9" "b</p>\r\n") << "2029";
        QTest::newRow("frame start U+FDD0") << QByteArray("<p>a\xEF\xB7\x90" "b</p>\r\n") << "FDD0";
        // Here the character is the last one in the file and follows a line break, so the search
        // has to cover the text to its end.
        QTest::newRow("frame end U+FDD1") << QByteArray("<p>a</p>\n\xEF\xB7\x91") << "FDD1";
    }
    void characterTheEditorCannotHoldIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, code);
        const QString path = temp(QStringLiteral("odd.htm"));
        QVERIFY(writeBytes(path, bytes));
        control->setText(QStringLiteral("kept\r\n"));
        const QString expected = QStringLiteral("Cannot open file ") + path
            + QStringLiteral(": it contains the character U+") + code
            + QStringLiteral(", which the editor cannot hold");
        QString error;
        QVERIFY(!file->LoadTextFile(*control, path, &error));
        QCOMPARE(error, expected);
        QCOMPARE(control->text(), QStringLiteral("kept\r\n"));
        // Emptied so that the comparison below cannot succeed on the message left by the load.
        // readFileLines() refuses the same characters with the same words, though no editor takes
        // part.
        error.clear();
        QVERIFY(!kivo::readFileLines(path, &error).has_value());
        QCOMPARE(error, expected);
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        // The targets are relative to the temporary folder. The first has no parent folder, the
        // second is the folder made at the start of the test.
        QTest::newRow("into a folder that does not exist") << QStringLiteral("missing/page.htm")
                                                           << QStringLiteral("No such file or directory");
        QTest::newRow("onto a path that is a folder") << QStringLiteral("folder")
                                                      << QStringLiteral("Filename refers to a directory");
    }
    void saveFailures()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
        // A file inside the folder shows whether a failed save onto the folder's path damages what
        // it holds.
        QVERIFY(writeBytes(temp(QStringLiteral("folder/inside.htm")), "inside"));
        const QString path = temp(target);
        control->setText(QStringLiteral("<p>text</p>\r\n"));
        QString error;
        QVERIFY(!file->SaveTextFile(*control, path, &error));
        QCOMPARE(error, QStringLiteral("Cannot create file ") + path + QLatin1Char('\n') + reason);
        // Nothing may be left over from the failed attempt: neither a temporary file nor a newly
        // made folder "missing".
        QCOMPARE(entries(dir->path()), QStringList{QStringLiteral("folder")});
        QCOMPARE(entries(temp(QStringLiteral("folder"))), QStringList{QStringLiteral("inside.htm")});
        QCOMPARE(readBytes(temp(QStringLiteral("folder/inside.htm"))), QByteArray("inside"));
    }

    void fullDiskKeepsTheOldFile()
    {
#ifdef Q_OS_UNIX
        const QString path = temp(QStringLiteral("page.htm"));
        const QByteArray old("<p>old</p>\n");
        QVERIFY(writeBytes(path, old));
        // Larger than any write buffer, so that the cut shows in the write itself.
        const QString big = QString(100'000, QLatin1Char('x'));
        control->setText(big);
        QString error;
        // Starts as true, so the check further down passes only if the save really reported
        // failure.
        bool saved = true;
        {
            // The limit of 4096 bytes is far below the 100,000 to be written. It holds only within
            // this block, so the checks and the second save run without it.
            FileSizeLimit limit(4096);
            if (!limit.active())
                QSKIP("the file size limit cannot be lowered here");
            saved = file->SaveTextFile(*control, path, &error);
        }
        QVERIFY(!saved);
        // The system's reason follows on a line of its own.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot create file ") + path + QLatin1Char('\n')), qPrintable(error));
        // Everything behind the first line break is the reason; its wording depends on the system,
        // so only its presence is checked.
        QVERIFY2(!error.section(QLatin1Char('\n'), 1).isEmpty(), "no reason given");
        QCOMPARE(readBytes(path), old);
        // The old page is the only entry: the unfinished new version was removed.
        QCOMPARE(entries(dir->path()), QStringList{QStringLiteral("page.htm")});
        // With room on the disk the same save succeeds.
        QVERIFY2(file->SaveTextFile(*control, path, &error), qPrintable(error));
        // The text is nothing but x, one byte each in any encoding the file could have here.
        QCOMPARE(readBytes(path), big.toLatin1());
#else
        QSKIP("needs a file size limit");
#endif
    }

    // In a folder the user cannot write, the file is written in place. The
    // room is reserved first: on a full disk the file keeps every byte, and
    // the message says the disk is full.
    void saveInPlaceOnAFullDiskLeavesTheFile()
    {
#ifdef Q_OS_UNIX
        const QString folder = temp(QStringLiteral("locked"));
        const QString path = folder + QStringLiteral("/page.htm");
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(writeBytes(path, "<p>old</p>\n"));
        // Root may write regardless of permission bits, so as root the save has to run as another
        // user. The bits below differ accordingly: they must let that user write the file but not
        // the folder.
        const bool root = geteuid() == 0;
        // QTemporaryDir makes its folder accessible to its owner alone; another user could not
        // even reach the page inside.
        QVERIFY(chmod(QFile::encodeName(dir->path()).constData(), 0755) == 0);
        QVERIFY(chmod(QFile::encodeName(path).constData(), root ? 0666 : 0600) == 0);
        // For an ordinary user 0555 takes away the right to write from the owner. For root 0755 is
        // enough, because the other user is not the owner.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), root ? 0755 : 0555) == 0);
        QString error;
        // Loading and editing happen before the step without privileges, so only the save itself
        // depends on the permissions.
        QVERIFY2(file->LoadTextFile(*control, path, &error), qPrintable(error));
        control->setCaret(0);
        control->ReplaceSelection(QString(100'000, QLatin1Char('x')));
        const QString expected = QStringLiteral("Cannot create file ") + path;
        // The result comes back as a number: 0 for the expected failure, 1 if the save succeeded,
        // 2 for a wrong message, 3 if the limit could not be set. A negative value means that the
        // step could not be run.
        const int got = runUnprivileged([&] {
            QString saveError;
            FileSizeLimit limit(4096);
            if (!limit.active())
                return 3;
            if (file->SaveTextFile(*control, path, &saveError))
                return 1;
            const QStringList lines = saveError.split(QLatin1Char('\n'));
            // The message must have exactly two lines: the path that could not be written, and the
            // reason, which also promises that the file was not changed.
            return lines.size() == 2 && lines.first() == expected
                    && lines.last().startsWith(QStringLiteral("The disk is full; the file was not changed"))
                ? 0 : 2;
        });
        // Made writable again before any check can end the test, or the temporary folder could not
        // be removed with its contents.
        chmod(QFile::encodeName(folder).constData(), 0755);
        // Checked ahead of the skips below, so a damaged file is reported whatever the step
        // returned.
        QCOMPARE(readBytes(path), QByteArray("<p>old</p>\n"));
        if (got < 0)
            QSKIP(kivo::test::CannotRunUnprivileged);
        if (got == 3)
            QSKIP("the file size limit cannot be lowered here");
        QCOMPARE(got, 0);
#else
        QSKIP("needs POSIX permissions");
#endif
    }

    void textOverCapacityIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const int capacity = TextControl::MemoCapacity;
        // capacity - 1 letters and a break of two characters make capacity + 1, the smallest text
        // that is too long.
        QTest::newRow("CR LF text one character over")
            << QByteArray(capacity - 1, 'a').append("\r\n");
        // The file has exactly as many bytes as the control takes characters, but its one-byte
        // break grows to two. A check of the file size alone would let it through.
        QTest::newRow("LF text whose break counts two")
            << QByteArray(capacity - 1, 'a').append("\n");
        QTest::newRow("lone-CR text whose break counts two")
            << QByteArray("\r").append(QByteArray(capacity - 1, 'a'));
        // Each byte E9 is one character in Windows-1252, so this row is over the limit without any
        // line break.
        QTest::newRow("Windows-1252 text one character over") << QByteArray(capacity + 1, '\xE9');
    }
    void textOverCapacityIsRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = temp(QStringLiteral("big.htm"));
        QVERIFY(writeBytes(path, bytes));
        QString error;
        // A small LF document is open first, so that the refused load has a text and a form it
        // could damage.
        QVERIFY2(file->LoadTextFile(*control, fixture(QStringLiteral("lf-only.htm")), &error), qPrintable(error));
        const QString before = control->text();
        QVERIFY(!file->LoadTextFile(*control, path, &error));
        QCOMPARE(error, QStringLiteral("Text exceeds memo capacity (16,777,215 characters)"));
        QCOMPARE(control->text(), before);
        // Still the LF file's document: an edit is saved with LF.
        control->setCaret(0);
        control->ReplaceSelection(QStringLiteral("x"));
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        // The breaks are still LF. Had the refused file left its form behind, the first row would
        // have turned them into CR LF.
        QCOMPARE(readBytes(saved), QByteArray("x<html>\n<body>\n<p>one</p>\n</body>\n</html>\n"));
    }

    void textAtCapacityLoads()
    {
        const int capacity = TextControl::MemoCapacity;
        // LF lines of 100 characters each in the control, a break counting two.
        QByteArray line(98, 'a');
        line.append('\n');
        // The capacity of 16,777,215 gives 167,772 lines of 100 characters and 15 letters without
        // a break at the end. The control is then exactly full, though the file has only
        // 16,609,443 bytes, as each LF counts two in the control.
        const QByteArray bytes = line.repeated(capacity / 100).append(QByteArray(capacity % 100, 'a'));
        const QString path = temp(QStringLiteral("full.htm"));
        QVERIFY(writeBytes(path, bytes));
        QString error;
        QVERIFY2(file->LoadTextFile(*control, path, &error), qPrintable(error));
        QCOMPARE(control->textLength(), capacity);
        const QString saved = temp(QStringLiteral("saved.htm"));
        QVERIFY2(file->SaveTextFile(*control, saved, &error), qPrintable(error));
        // The full text also has to come back unchanged, with LF breaks and no break added at the
        // end.
        QVERIFY(readBytes(saved) == bytes);
    }

    void readFileLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // No bytes mean no lines, whereas a lone break further down gives one empty line. A final
        // break ends the last line and does not begin another.
        QTest::newRow("empty file has no lines") << QByteArray() << QStringList();
        QTest::newRow("two lines without a final break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("two lines with a final break") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lone CR breaks") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("LF breaks") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("blank line before the final break is kept")
            << QByteArray("a\r\n\r\n") << QStringList{"a", QString()};
        QTest::newRow("a lone line break is one empty line") << QByteArray("\r\n") << QStringList{QString()};
        // E9 followed by CR is not valid UTF-8, so the whole file is read as Windows-1252, where
        // 80 is the euro sign.
        QTest::newRow("Windows-1252 text decoded") << QByteArray("caf\xE9\r\n\x80") << QStringList{QStringLiteral(u"café"), QStringLiteral(u"€")};
        QTest::newRow("BOM is not text") << QByteArray("\xEF\xBB\xBF" "a\n") << QStringList{"a"};
    }
    void readFileLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        const QString path = temp(QStringLiteral("lines.txt"));
        QVERIFY(writeBytes(path, bytes));
        QString error;
        const std::optional<QStringList> read = kivo::readFileLines(path, &error);
        // Checked before the value is used, since taking the content of an empty optional is
        // undefined.
        QVERIFY2(read.has_value(), qPrintable(error));
        QCOMPARE(*read, lines);
    }

    void readFileLinesFromLoneCrFixture()
    {
        QString error;
        const std::optional<QStringList> read = kivo::readFileLines(fixture(QStringLiteral("cr-only.htm")), &error);
        QVERIFY2(read.has_value(), qPrintable(error));
        // The inner parentheses are needed: the preprocessor would take the comma between the
        // braces as the start of another argument of QCOMPARE.
        QCOMPARE(*read, (QStringList{"<p>one</p>", "<p>two</p>"}));
    }

    void readFileLinesErrors_data()
    {
        QTest::addColumn<QString>("name");
        // Tells the two places apart: the missing file is looked for in the empty temporary
        // folder, the one with the NUL byte among the fixtures.
        QTest::addColumn<bool>("inTemp");
        QTest::newRow("missing file") << QStringLiteral("missing.txt") << true;
        QTest::newRow("file with a NUL byte") << QStringLiteral("nul-byte.htm") << false;
    }
    void readFileLinesErrors()
    {
        QFETCH(QString, name);
        QFETCH(bool, inTemp);
        const QString full = inTemp ? temp(name) : fixture(name);
        QString error;
        QVERIFY(!kivo::readFileLines(full, &error).has_value());
        // What follows the path differs between the two rows, so only the common start is
        // compared.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot open file ") + full), qPrintable(error));
    }

    // A caller that only needs to know whether it worked passes no error text.
    void failureWithoutErrorTextIsReportedAsFailure_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("loading a missing file") << QStringLiteral("load");
        QTest::newRow("reading the lines of a file with a NUL byte") << QStringLiteral("lines");
        QTest::newRow("saving into a missing folder") << QStringLiteral("save");
    }
    void failureWithoutErrorTextIsReportedAsFailure()
    {
        QFETCH(QString, operation);
        control->setText(QStringLiteral("kept\r\n"));
        // Each branch passes nullptr for the error text. The function must not write through it
        // and still has to report the failure by its result.
        if (operation == QLatin1String("load"))
            QVERIFY(!file->LoadTextFile(*control, temp(QStringLiteral("missing.htm")), nullptr));
        else if (operation == QLatin1String("lines"))
            QVERIFY(!kivo::readFileLines(fixture(QStringLiteral("nul-byte.htm")), nullptr).has_value());
        else
            QVERIFY(!file->SaveTextFile(*control, temp(QStringLiteral("missing/page.htm")), nullptr));
        // Holds for all three operations: neither a failed load or save nor reading lines touches
        // the text in the control.
        QCOMPARE(control->text(), QStringLiteral("kept\r\n"));
    }
};

// The tests use widgets, so the main function made here has to create the application object
// before they run.
QTEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
