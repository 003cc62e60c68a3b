/*
 * Checks how the main settings are read and written, using real files on disk. init() gives each
 * run a new, empty folder and a path in m_path where nothing exists yet. A test then either writes
 * raw bytes there and checks what readMainSettings() makes of them, or calls writeMainSettings()
 * and compares the bytes or reads them back. changedSettings() and changedSettingsFile hold the
 * same settings, once as a struct and once as file text, so a change to one has to be matched in
 * the other.
 */
#include "MainSettings.h"
#include "ProfileFile.h"
#include "SettingsValues.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using kivo::test::readBytes;
using kivo::test::writeBytes;

namespace {

// A new QFont has bold, italic and underline switched off, so a setting made here is written with
// TEXT Style=0000 unless the caller changes the font afterwards.
FontSetting font(const QString &family, int points, const QColor &colour)
{
    QFont f(family);
    f.setPointSize(points);
    return {f, colour};
}

// Settings whose written form is changedSettingsFile, byte for byte. setExe, hideCfgBtn, spelling
// and spellLanguage are left as the struct has them, and none of their keys appears in that text;
// the tests for read-only and spelling keys build on this.
MainSettings changedSettings()
{
    MainSettings s;
    s.top = 10;
    s.left = 20;
    s.height = 300;
    s.width = 640;
    // A state other than 0 is written along with the placement, yet makes the reader ignore that
    // placement, so roundTrip() sets it back to 0.
    s.winState = 2;
    s.autoSave = false;
    s.autoLineBreak = true;
    s.wordWrap = true;
    s.showDir = false;
    s.colouring = false;
    s.closeTags = false;
    s.matchTag = false;
    s.completion = true;
    s.lineNumbers = true;
    s.editorFont = font("Courier New", 10, Qt::black);
    s.showImages = false;
    // Red, green and blue are 12, 34 and 56 in hex; the file holds them the other way round, as
    // $00563412, while Qt::black above goes out by name as clBlack. Three different bytes make a
    // swap of red and blue show.
    s.previewFont = font("Arial", 12, QColor(0x12, 0x34, 0x56));
    // Bold is the first of the four style digits, hence TEXT Style=1000 in the file.
    s.previewFont->font.setBold(true);
    s.fixFontName = "DejaVu Sans Mono";
    s.browserPath = "/usr/bin/firefox";
    s.besideText = true;
    s.besideSplit = 420;
    return s;
}

// The bytes writeMainSettings() has to produce for changedSettings() when no file exists: CRLF
// line ends, and flags as 0 or 1. The TEXT keys have the same names in [Editor] and [PREVIEW], so
// only the section tells the two fonts apart. A key added to the writer has to be added here at
// its place, or each test that compares with this text fails.
const QByteArray changedSettingsFile =
    "[Windows]\r\nTop=10\r\nLeft=20\r\nHeight=300\r\nWidth=640\r\nWinState=2\r\nAutoSave=0\r\n"
    "[Editor]\r\nAutoLineBreak=1\r\nWordWrap=1\r\nShowDir=0\r\nColouring=0\r\n"
    "CloseTags=0\r\nMatchTag=0\r\nCompletion=1\r\nLineNumbers=1\r\n"
    "TEXT Name=Courier New\r\nTEXT Size=10\r\nTEXT Color=clBlack\r\nTEXT Style=0000\r\n"
    "[PREVIEW]\r\nImage=0\r\n"
    "TEXT Name=Arial\r\nTEXT Size=12\r\nTEXT Color=$00563412\r\nTEXT Style=1000\r\n"
    "FixFontName=DejaVu Sans Mono\r\nBrowser=/usr/bin/firefox\r\n"
    "Beside=1\r\nBesideSplit=420\r\n";

} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row that its
// _data slot adds. No test relies on a file from another, because init() runs before each of these
// calls.
class TestMainSettings : public QObject {
    Q_OBJECT

private slots:
    void init();

    void missingFileGivesDesignValuesAndWordWrap();
    void fileWithoutWordWrapKeyLeavesWrapOff();
    void readsEveryKey();
    void placementReadOnlyInNormalState_data();
    void placementReadOnlyInNormalState();
    void emptyFontNameLeavesFontUnset();
    void badInput_data();
    void badInput();
    void writesKeysInOrder();
    void colouringFlag_data();
    void colouringFlag();
    void matchTagAndLineNumbersFlags_data();
    void matchTagAndLineNumbersFlags();
    void typingHelpFlags_data();
    void typingHelpFlags();
    void besideKeys_data();
    void besideKeys();
    void spellingKeys_data();
    void spellingKeys();
    void spellingKeysFollowTheEditorKeys();
    void writeNeverTouchesReadOnlyKeys();
    void writeKeepsTheRestOfTheFile();
    void roundTrip();
    void unwritableFileReportsFailure_data();
    void unwritableFileReportsFailure();

private:
    // Owns the folder on disk: when the object goes, the folder and the files in it are deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// Runs before each test and each data row. Assigning the new folder destroys the previous
// QTemporaryDir, and the path has to be taken anew because each folder has its own name.
void TestMainSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("KIVO.INI");
}

// Without a file the design values apply. The flags checked here are on, except hideCfgBtn, and
// the two fonts stay unset instead of holding a default font.
void TestMainSettings::missingFileGivesDesignValuesAndWordWrap()
{
    const MainSettings s = readMainSettings(m_path);
    QVERIFY(!s.fileExisted);
    QVERIFY(s.wordWrap);
    QVERIFY(s.showImages);
    QVERIFY(s.showDir);
    QVERIFY(s.colouring);
    QVERIFY(s.matchTag);
    QVERIFY(s.lineNumbers);
    QVERIFY(s.closeTags);
    QVERIFY(s.completion);
    QVERIFY(s.autoSave);
    QVERIFY(s.setExe);
    QVERIFY(!s.hideCfgBtn);
    QVERIFY(s.browserPath.isEmpty());
    QCOMPARE(s.fixFontName, QString("Courier New"));
    QVERIFY(!s.editorFont);
    QVERIFY(!s.previewFont);
    // The order is left, top, width, height; 157 is therefore the top that
    // placementReadOnlyInNormalState() expects when a stored placement is ignored.
    QCOMPARE(QList<int>({s.left, s.top, s.width, s.height}), QList<int>({132, 157, 600, 388}));
    // Reading must not create the file: a later read would find one without a WordWrap key and
    // turn wrapping off.
    QVERIFY(!QFile::exists(m_path));
}

// The counterpart of the missing file: once a file exists, a missing WordWrap key means off,
// although no file at all means on. Colouring, MatchTag and LineNumbers differ from this, as they
// read as on in both cases.
void TestMainSettings::fileWithoutWordWrapKeyLeavesWrapOff()
{
    writeBytes(m_path, "[Windows]\r\nWinState=0\r\n");
    const MainSettings s = readMainSettings(m_path);
    QVERIFY(s.fileExisted);
    QVERIFY(!s.wordWrap);
}

// Lines end in LF here while the writer uses CRLF, so the reader has to accept both. AutoSave,
// ShowDir, SetExe and Image are 0 and HIDECFGBTN is 1, the opposite of the values without a file,
// so a key that is not read makes the test fail.
void TestMainSettings::readsEveryKey()
{
    writeBytes(m_path, "[Windows]\nTop=11\nLeft=22\nHeight=333\nWidth=444\nWinState=0\nAutoSave=0\n"
                       "[Editor]\nAutoLineBreak=1\nWordWrap=1\nShowDir=0\nHIDECFGBTN=1\nSetExe=0\n"
                       "TEXT Name=Courier New\nTEXT Size=9\nTEXT Color=clMaroon\nTEXT Style=0110\n"
                       "[PREVIEW]\nImage=0\nFixFontName=Monospace\nBrowser=/opt/browser --new\n"
                       "TEXT Name=Verdana\nTEXT Size=11\nTEXT Color=$00FF0000\nTEXT Style=1000\n");
    const MainSettings s = readMainSettings(m_path);
    QVERIFY(s.fileExisted);
    QCOMPARE(QList<int>({s.top, s.left, s.height, s.width, s.winState}), QList<int>({11, 22, 333, 444, 0}));
    QVERIFY(!s.autoSave);
    QVERIFY(s.autoLineBreak);
    QVERIFY(s.wordWrap);
    QVERIFY(!s.showDir);
    QVERIFY(s.hideCfgBtn);
    QVERIFY(!s.setExe);
    QVERIFY(!s.showImages);
    QCOMPARE(s.fixFontName, QString("Monospace"));
    // The value runs to the end of the line, with its blank and the option after it.
    QCOMPARE(s.browserPath, QString("/opt/browser --new"));

    QVERIFY(s.editorFont);
    QCOMPARE(s.editorFont->font.family(), QString("Courier New"));
    QCOMPARE(s.editorFont->font.pointSize(), 9);
    QCOMPARE(s.editorFont->colour, QColor(128, 0, 0));
    QCOMPARE(fontStyleToText(s.editorFont->font), QString("0110"));

    QVERIFY(s.previewFont);
    QCOMPARE(s.previewFont->font.family(), QString("Verdana"));
    QCOMPARE(s.previewFont->font.pointSize(), 11);
    // After the leading 00 come blue, green and red, so the FF in $00FF0000 is blue and the colour
    // is (0, 0, 255).
    QCOMPARE(s.previewFont->colour, QColor(0, 0, 255));
    QVERIFY(s.previewFont->font.bold());
}

void TestMainSettings::placementReadOnlyInNormalState_data()
{
    QTest::addColumn<int>("winState");
    QTest::addColumn<int>("expectedTop");
    QTest::newRow("normal: placement read") << 0 << 5;
    QTest::newRow("minimized: placement ignored") << 1 << 157;
    QTest::newRow("maximized: placement ignored") << 2 << 157;
}

// Only top is compared and stands for the four placement values, all 5 in the file. State 0 gives
// 5; states 1 and 2 leave the design value 157, while the state itself is still read.
void TestMainSettings::placementReadOnlyInNormalState()
{
    QFETCH(int, winState);
    QFETCH(int, expectedTop);
    // WinState stands after the placement keys, so the result cannot depend on the state coming
    // first. The last line has no line end and must be read all the same.
    writeBytes(m_path, "[Windows]\nTop=5\nLeft=5\nHeight=5\nWidth=5\nWinState=" + QByteArray::number(winState));
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.winState, winState);
    QCOMPARE(s.top, expectedTop);
}

// The name decides whether there is a font at all: when it is empty, the size, colour and style
// beside it are dropped too.
void TestMainSettings::emptyFontNameLeavesFontUnset()
{
    writeBytes(m_path, "[Editor]\nTEXT Name=\nTEXT Size=20\nTEXT Color=clRed\nTEXT Style=1111\n");
    QVERIFY(!readMainSettings(m_path).editorFont);
}

void TestMainSettings::badInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("browserPath");
    QTest::addColumn<QString>("fixFontName");
    QTest::addColumn<QColor>("previewColour");

    const QColor designBlack(Qt::black);
    // "[broken" lacks its closing bracket, so it is one more garbage line and does not end
    // [PREVIEW]: the FixFontName after it still counts.
    QTest::newRow("garbage lines among the keys")
        << QByteArray("garbage\n[PREVIEW]\n???\nBrowser=/bin/b\n=orphan value\n[broken\nFixFontName=Mono\n")
        << "/bin/b" << "Mono" << designBlack;
    // [preview] is the same section as [PREVIEW] in another letter case and is passed over whole.
    // Its FixFontName=X is not used even though the first section has no such key, so Courier New
    // stands.
    QTest::newRow("section named twice: the first counts")
        << QByteArray("[PREVIEW]\nBrowser=/bin/first\n[Editor]\n[preview]\nBrowser=/bin/second\nFixFontName=X\n")
        << "/bin/first" << "Courier New" << designBlack;
    // The slash and 9,999 letters make the 10,000 characters; a line buffer of fixed size would
    // cut the value short.
    QTest::newRow("browser path of 10,000 characters read whole")
        << QByteArray("[PREVIEW]\nBrowser=/" + QByteArray(9999, 'b') + "\n") << "/" + QString(9999, 'b')
        << "Courier New" << designBlack;
    QTest::newRow("font name of 10,000 characters read whole")
        << QByteArray("[PREVIEW]\nFixFontName=" + QByteArray(10000, 'f') + "\n") << "" << QString(10000, 'f')
        << designBlack;
    // The Browser key after the unknown colour shows that reading goes on past it.
    QTest::newRow("unknown colour name: font read, colour as designed")
        << QByteArray("[PREVIEW]\nTEXT Name=Arial\nTEXT Color=clPink\nBrowser=/bin/b\n") << "/bin/b"
        << "Courier New" << designBlack;
}

void TestMainSettings::badInput()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, browserPath);
    QFETCH(QString, fixFontName);
    QFETCH(QColor, previewColour);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.browserPath, browserPath);
    QCOMPARE(s.fixFontName, fixFontName);
    // Rows without a stored font leave previewFont unset, so the colour comes from
    // designPreviewFont(), which has to be black. In the clPink row the font is set and must carry
    // that black itself.
    QCOMPARE(s.previewFont.value_or(designPreviewFont()).colour, previewColour);
}

// No file exists at the start, so the whole content is the writer's own, and a change in key
// order, spelling or line ends fails the comparison.
void TestMainSettings::writesKeysInOrder()
{
    QVERIFY(writeMainSettings(m_path, changedSettings()));
    QCOMPARE(readBytes(m_path), changedSettingsFile);
}

void TestMainSettings::colouringFlag_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("colouring");
    QTest::newRow("older file without the key: on")
        << QByteArray("[Editor]\r\nAutoLineBreak=1\r\nWordWrap=1\r\nShowDir=0\r\n") << true;
    QTest::newRow("stored off") << QByteArray("[Editor]\r\nShowDir=1\r\nColouring=0\r\n") << false;
    QTest::newRow("stored on") << QByteArray("[Editor]\r\nColouring=1\r\n") << true;
    QTest::newRow("key name in another letter case") << QByteArray("[editor]\r\nCOLOURING=0\r\n") << false;
}

// [Editor] Colouring reads as on when missing, and a write keeps what was read.
void TestMainSettings::colouringFlag()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, colouring);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.colouring, colouring);
    // What was read goes back into the same file. In the row without the key, the second read
    // shows that the default still reads as on after a write.
    QVERIFY(writeMainSettings(m_path, s));
    QCOMPARE(readMainSettings(m_path).colouring, colouring);
}

void TestMainSettings::matchTagAndLineNumbersFlags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("matchTag");
    QTest::addColumn<bool>("lineNumbers");
    QTest::newRow("older file without the keys: both on")
        << QByteArray("[Editor]\r\nShowDir=0\r\nColouring=0\r\n") << true << true;
    // One flag is off and the other on, in turn; a reader that mixed up the two keys would still
    // pass the rows in which both are equal.
    QTest::newRow("matching tag stored off")
        << QByteArray("[Editor]\r\nColouring=1\r\nMatchTag=0\r\n") << false << true;
    QTest::newRow("line numbers stored off")
        << QByteArray("[Editor]\r\nLineNumbers=0\r\nMatchTag=1\r\n") << true << false;
    QTest::newRow("key names in another letter case")
        << QByteArray("[editor]\r\nMATCHTAG=0\r\nlinenumbers=0\r\n") << false << false;
}

// [Editor] MatchTag and LineNumbers read as on when missing, each apart
// from the other, and a write keeps what was read.
void TestMainSettings::matchTagAndLineNumbersFlags()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, matchTag);
    QFETCH(bool, lineNumbers);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.matchTag, matchTag);
    QCOMPARE(s.lineNumbers, lineNumbers);
    QVERIFY(writeMainSettings(m_path, s));
    const MainSettings back = readMainSettings(m_path);
    QCOMPARE(back.matchTag, matchTag);
    QCOMPARE(back.lineNumbers, lineNumbers);
}

void TestMainSettings::typingHelpFlags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("closeTags");
    QTest::addColumn<bool>("completion");
    QTest::newRow("older file without the keys: on")
        << QByteArray("[Editor]\r\nShowDir=0\r\nColouring=0\r\n") << true << true;
    QTest::newRow("closing off") << QByteArray("[Editor]\r\nCloseTags=0\r\n") << false << true;
    QTest::newRow("completion off") << QByteArray("[Editor]\r\nCompletion=0\r\n") << true << false;
    // The keys also stand in the reverse of the order in which they are written, so neither order
    // nor letter case matters to the lookup.
    QTest::newRow("both off, other letter case")
        << QByteArray("[editor]\r\ncompletion=0\r\nCLOSETAGS=0\r\n") << false << false;
}

// [Editor] CloseTags and Completion read as on when missing, and a write keeps
// what was read.
void TestMainSettings::typingHelpFlags()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, closeTags);
    QFETCH(bool, completion);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.closeTags, closeTags);
    QCOMPARE(s.completion, completion);
    QVERIFY(writeMainSettings(m_path, s));
    const MainSettings back = readMainSettings(m_path);
    QCOMPARE(back.closeTags, closeTags);
    QCOMPARE(back.completion, completion);
}

void TestMainSettings::besideKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<int>("split");
    // Half is 500, so the split counts in thousandths, and 1000 would leave nothing for one of the
    // sides.
    QTest::newRow("older file without the keys: off, half")
        << QByteArray("[PREVIEW]\r\nImage=1\r\nBrowser=/bin/b\r\n") << false << 500;
    QTest::newRow("stored on with its split")
        << QByteArray("[PREVIEW]\r\nBeside=1\r\nBesideSplit=333\r\n") << true << 333;
    QTest::newRow("stored off") << QByteArray("[PREVIEW]\r\nBeside=0\r\n") << false << 500;
    QTest::newRow("a split that would hide a side is held to the range")
        << QByteArray("[PREVIEW]\r\nBeside=1\r\nBesideSplit=1000\r\n") << true << BesideSplitMax;
    QTest::newRow("a split below the range")
        << QByteArray("[PREVIEW]\r\nBesideSplit=-5\r\n") << false << BesideSplitMin;
    // Text that is no number gives the default of 500. Only a number outside the range moves to
    // the nearer limit: 1000 to BesideSplitMax, -5 to BesideSplitMin.
    QTest::newRow("a split that is no number: half")
        << QByteArray("[PREVIEW]\r\nBesideSplit=wide\r\n") << false << 500;
}

void TestMainSettings::besideKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, beside);
    QFETCH(int, split);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    QCOMPARE(s.besideText, beside);
    QCOMPARE(s.besideSplit, split);
    // The split was limited on reading, so the limited value is what gets stored: for 1000 a
    // second read finds BesideSplitMax and leaves it alone.
    QVERIFY(writeMainSettings(m_path, s));
    const MainSettings back = readMainSettings(m_path);
    QCOMPARE(back.besideText, beside);
    QCOMPARE(back.besideSplit, split);
}

void TestMainSettings::spellingKeys_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("spelling");  // -1: not stored
    QTest::addColumn<QString>("language");
    QTest::newRow("older file without the keys: neither known")
        << QByteArray("[Editor]\r\nColouring=1\r\n") << -1 << QString();
    QTest::newRow("stored off, a language") << QByteArray("[Editor]\r\nSpelling=0\r\nSpellLanguage=de_CH\r\n")
                                            << 0 << "de_CH";
    QTest::newRow("stored on") << QByteArray("[Editor]\r\nSpelling=1\r\n") << 1 << QString();
    QTest::newRow("empty value: not stored") << QByteArray("[Editor]\r\nSpelling=\r\n") << -1 << QString();
}

// Read as stored, and written back as read: a key that was not stored stays
// out of the file.
void TestMainSettings::spellingKeys()
{
    QFETCH(QByteArray, file);
    QFETCH(int, spelling);
    QFETCH(QString, language);
    writeBytes(m_path, file);
    const MainSettings s = readMainSettings(m_path);
    // spelling has three states: on, off and not stored. A row with -1 must give no value at all
    // instead of false, which keeps "never chosen" apart from "switched off".
    QCOMPARE(s.spelling.has_value(), spelling >= 0);
    if (s.spelling)
        QCOMPARE(*s.spelling, spelling == 1);
    QCOMPARE(s.spellLanguage, language);
    QVERIFY(writeMainSettings(m_path, s));
    const QByteArray written = readBytes(m_path);
    // The line break in front ties the key to the start of a line. The second condition is for the
    // row with the empty value: an unset spelling leaves the Spelling= line that is already in the
    // file.
    QCOMPARE(written.contains("\r\nSpelling="), spelling >= 0 || file.contains("Spelling=\r\n"));
    QCOMPARE(written.contains("SpellLanguage="), !language.isEmpty());
    const MainSettings back = readMainSettings(m_path);
    QCOMPARE(back.spelling, s.spelling);
    QCOMPARE(back.spellLanguage, language);
}

void TestMainSettings::spellingKeysFollowTheEditorKeys()
{
    MainSettings s = changedSettings();
    s.spelling = false;
    s.spellLanguage = QStringLiteral("en_GB");
    QVERIFY(writeMainSettings(m_path, s));
    QByteArray expected = changedSettingsFile;
    // Inserting in front of [PREVIEW] puts both lines at the end of [Editor], after its TEXT keys,
    // which is where the writer has to place them.
    expected.insert(expected.indexOf("[PREVIEW]"), "Spelling=0\r\nSpellLanguage=en_GB\r\n");
    QCOMPARE(readBytes(m_path), expected);
}

// For these two keys the file's own values stand, whatever the struct holds. A writer that stored
// them would add lines in the first half, and in the second would turn SetExe=0 into 1 and
// HIDECFGBTN=1 into 0.
void TestMainSettings::writeNeverTouchesReadOnlyKeys()
{
    MainSettings s = changedSettings();
    s.setExe = false;
    s.hideCfgBtn = true;
    QVERIFY(writeMainSettings(m_path, s));
    QCOMPARE(readBytes(m_path), changedSettingsFile);  // neither key added

    writeBytes(m_path, "[Editor]\r\nSetExe=0\r\nHIDECFGBTN=1\r\n");
    s.setExe = true;
    s.hideCfgBtn = false;
    QVERIFY(writeMainSettings(m_path, s));
    const MainSettings back = readMainSettings(m_path);
    QVERIFY(!back.setExe);
    QVERIFY(back.hideCfgBtn);
}

void TestMainSettings::writeKeepsTheRestOfTheFile()
{
    // [Table] has a Top key of its own, which must not be taken for the one in [Windows]. The
    // comment, the blank line and the [History] section have to survive unchanged as well.
    const QByteArray others = "; my settings\r\n[History]\r\nH0=/home/u/a.htm\r\n\r\n[Table]\r\nTop=-5000\r\n";
    writeBytes(m_path, others);
    QVERIFY(writeMainSettings(m_path, changedSettings()));
    // Sections the file does not have yet are added at its end, so the result is the old text
    // followed by the usual output.
    QCOMPARE(readBytes(m_path), others + changedSettingsFile);
}

void TestMainSettings::roundTrip()
{
    MainSettings written = changedSettings();
    // With state 2 from changedSettings() the reader would ignore the placement, and top would
    // come back as 157 instead of 10.
    written.winState = 0;
    QVERIFY(writeMainSettings(m_path, written));
    const MainSettings read = readMainSettings(m_path);
    QVERIFY(read.fileExisted);
    QCOMPARE(QList<int>({read.top, read.left, read.height, read.width, read.winState}),
             QList<int>({10, 20, 300, 640, 0}));
    QCOMPARE(read.autoSave, written.autoSave);
    QCOMPARE(read.autoLineBreak, written.autoLineBreak);
    QCOMPARE(read.wordWrap, written.wordWrap);
    QCOMPARE(read.showDir, written.showDir);
    QCOMPARE(read.colouring, written.colouring);
    QCOMPARE(read.matchTag, written.matchTag);
    QCOMPARE(read.lineNumbers, written.lineNumbers);
    QCOMPARE(read.closeTags, written.closeTags);
    QCOMPARE(read.completion, written.completion);
    QCOMPARE(read.showImages, written.showImages);
    QCOMPARE(read.fixFontName, written.fixFontName);
    QCOMPARE(read.browserPath, written.browserPath);
    QCOMPARE(read.editorFont->font.family(), written.editorFont->font.family());
    // The colour goes through the file as $00563412, so reading has to turn the byte order round
    // again.
    QCOMPARE(read.previewFont->colour, written.previewFont->colour);
    QCOMPARE(read.previewFont->font.bold(), true);
}

// Both obstacles make a write fail without the help of file permissions, so the rows also hold for
// a user whom permissions do not stop.
void TestMainSettings::unwritableFileReportsFailure_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::newRow("folder is a regular file") << "plain.txt/KIVO.INI";
    QTest::newRow("settings path is a folder") << "folder";
}

void TestMainSettings::unwritableFileReportsFailure()
{
    QFETCH(QString, relativePath);
    // Both obstacles are set up for each row, whichever one it uses. The folder from init() is
    // empty, so mkdir() does not meet an existing one.
    writeBytes(m_dir->filePath("plain.txt"), "text");
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    const QString path = m_dir->filePath(relativePath);
    QVERIFY(!writeMainSettings(path, changedSettings()));
    // A folder at the settings path must not pass for a settings file, so it is not enough for
    // fileExisted that the name is there.
    QVERIFY(!readMainSettings(path).fileExisted);
    // The failed write must not have emptied or replaced the file standing in its way.
    QCOMPARE(readBytes(m_dir->filePath("plain.txt")), QByteArray("text"));
}

// Runs under a QCoreApplication, without a display; fonts and colours are only values here and are
// not drawn.
QTEST_GUILESS_MAIN(TestMainSettings)
#include "tst_mainsettings.moc"
