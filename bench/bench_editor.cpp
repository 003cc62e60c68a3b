// Tag commands and the line search over a typical page (65,000 characters in
// 1,500 lines) and over a large one (5 MB).
#include "AtomicFile.h"
#include "HtmlEdit.h"
#include "PositionHelpers.h"
#include "TagFreeExport.h"
#include "TagWrapping.h"
#include "TextControl.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Adds whole lines of lineLength characters, CR LF included, so the result can pass targetLength
// by less than a line: 65,000 at 43 gives 1,512 lines, 65,016 characters.
QString makeDocument(int targetLength, int lineLength)
{
    const QString word = QStringLiteral("<P>Some text of the page, ");
    QString line;
    while (line.size() < lineLength - 2)
        line += word;
    // Whole copies of the word overshoot: for 43, two make 52 characters, cut to 41 to leave room
    // for the break.
    line.truncate(lineLength - 2);
    QString text;
    text.reserve(targetLength + lineLength);
    while (text.size() < targetLength)
        text += line + QLatin1String("\r\n");
    return text;
}

} // namespace

class BenchEditor : public QObject {
    Q_OBJECT

    void addSizes()
    {
        // The column name has to match the variable in each QFETCH below.
        QTest::addColumn<QString>("text");
        QTest::newRow("65,000 characters, 1,500 lines") << makeDocument(65'000, 43);
        QTest::newRow("5 MB, 100,000 lines") << makeDocument(5'000'000, 50);
    }

private slots:
    void wrapSelection_data() { addSizes(); }
    void wrapSelection()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        TextControl control(&edit);
        control.setText(text);
        // The 3 added in the loop steps over the line's "<P>". No pass restores the text, so later
        // ones start from what earlier ones left.
        const int middle = control.lineIndex(control.LineTotal() / 2);
        QBENCHMARK {
            control.select(middle + 3, 10);
            WrapSelection(control, QStringLiteral("B"));
        }
    }

    void wrapLinesInListOverAllLines_data() { addSizes(); }
    void wrapLinesInListOverAllLines()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        TextControl control(&edit);
        control.setText(text);
        control.selectAll();
        // Run once, because a repeat would work on lines already wrapped.
        QBENCHMARK_ONCE {
            WrapLinesInList(control, QStringLiteral("UL"), QStringLiteral("LI"));
        }
        // Generated lines begin with "<P>", so this fails if the command did nothing.
        QVERIFY(control.ReadLine(1).startsWith(QStringLiteral("<LI>")));
    }

    void findMissingWord_data() { addSizes(); }
    // The word is absent from the generated text, so no match can end the search early.
    void findMissingWord()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        TextControl control(&edit);
        control.setText(text);
        control.setCaret(0);
        QBENCHMARK {
            QVERIFY(!FindInLines(control, QStringLiteral("nowhere"), 0, false));
        }
    }

    // The tag-free export: strip every line and write TMPFILE.TXT.
    void exportWithoutTags_data() { addSizes(); }
    void exportWithoutTags()
    {
        QFETCH(QString, text);
        // Split outside the timing. The text ends in a break, so the last entry is empty.
        const QStringList lines = text.split(QLatin1String("\r\n"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TMPFILE.TXT"));
        QBENCHMARK {
            QVERIFY(saveCrLfLines(path, stripTagsFromLines(lines)));
        }
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(BenchEditor)
#include "bench_editor.moc"
