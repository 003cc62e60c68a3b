/*
 * Checks the PositionHelpers functions that turn offsets into lines and columns, search text and
 * scroll, against a real TextControl on an HtmlEdit. init() builds a new pair before every test
 * function and data row, so no text or selection carries over. The helpers take their position
 * from the control, which is why a test sets the text first and the selection second, then calls.
 * Offsets count a line break as two characters, "\r\n", and the expected numbers in the tables
 * rely on that.
 */
#include "HtmlEdit.h"
#include "PositionHelpers.h"
#include "TextControl.h"

#include <QTest>

using namespace kivo;

class TestPositionHelpers : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    // Built on edit and also given it as second argument; cleanup() deletes edit alone.
    TextControl *control = nullptr;

private slots:
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
    }
    void cleanup() { delete edit; }

    void lineOfOffsetZeroAsksForSelectionStart()
    {
        control->setText(QStringLiteral("ab\r\ncd\r\nef"));
        control->setCaret(5);
        QCOMPARE(LineOfOffset(*control, 0), 1);
        QCOMPARE(LineOfOffset(*control, 8), 2);
        QCOMPARE(LineOfOffset(*control, 1), 0);
    }

    // Lines count from 0 and columns from 1; the end column is the one just behind the last
    // selected character.
    void selectionLinesAndColumns_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<int>("endColumn");
        // "Hello world\r\nsecond line\r\nthird": lines at 0, 13, 26.
        QTest::newRow("caret inside a word") << 2 << 0 << 0 << 0 << 3 << 3;
        QTest::newRow("word on the first line") << 6 << 5 << 0 << 0 << 7 << 12;
        QTest::newRow("across two lines") << 8 << 9 << 0 << 1 << 9 << 5;
        // The end offset 26 is the start of the third line, so that line counts as the last one
        // although nothing on it is selected.
        QTest::newRow("selection ends at a line break") << 13 << 13 << 1 << 2 << 1 << 1;
        QTest::newRow("whole first line without its break") << 0 << 11 << 0 << 0 << 1 << 12;
    }
    void selectionLinesAndColumns()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        control->setText(QStringLiteral("Hello world\r\nsecond line\r\nthird"));
        control->select(start, length);
        const LineRange lines = SelectionLines(*control);
        const ColumnRange columns = SelectionColumns(*control);
        QTEST(lines.first, "first");
        QTEST(lines.last, "last");
        QTEST(columns.start, "startColumn");
        QTEST(columns.end, "endColumn");
    }

    void findInLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("foundAt");   // -1: not found
        QTest::newRow("ignoring case finds body in <BODY>")
            << QStringLiteral("<HTML>\r\n<BODY>") << 0 << 0 << QStringLiteral("body") << 0 << false << 9;
        QTest::newRow("matching case does not")
            << QStringLiteral("<HTML>\r\n<BODY>") << 0 << 0 << QStringLiteral("body") << 0 << true << -1;
        // The selection covers 0 to 2, so the search goes on at 2. The overlapping match at 1 must
        // be skipped.
        QTest::newRow("resumes at the end of the selected match")
            << QStringLiteral("aaaa") << 0 << 2 << QStringLiteral("aa") << 0 << true << 2;
        // With nothing selected the caret's whole line is searched: the match at 3 wins over the
        // one at 11, although the caret is at 12.
        QTest::newRow("earlier match on the caret's line is found")
            << QStringLiteral("xx word yy word") << 12 << 0 << QStringLiteral("word") << 12 << true << 3;
        QTest::newRow("never wraps around")
            << QStringLiteral("word\r\nother") << 6 << 0 << QStringLiteral("word") << 6 << true << -1;
        QTest::newRow("later line")
            << QStringLiteral("one\r\ntwo\r\nthree two") << 5 << 3 << QStringLiteral("two") << 5 << true << 16;
        // The selection runs from 1 to 7 and ends on the second line. The search then takes the
        // start line from its beginning and finds the match at 0, before the selection.
        QTest::newRow("start line searched from its beginning when the selection ends later")
            << QStringLiteral("find\r\nmore find") << 1 << 6 << QStringLiteral("find") << 1 << true << 0;
        QTest::newRow("match right of column 255")
            << QString(300, QLatin1Char('x')) + QStringLiteral("needle") << 0 << 0
            << QStringLiteral("needle") << 0 << true << 300;
        QTest::newRow("accented letters are not folded")
            << QStringLiteral("\u00E9t\u00E9") << 0 << 0 << QStringLiteral("\u00C9T\u00C9") << 0 << false << -1;
        QTest::newRow("empty search text")
            << QStringLiteral("abc") << 0 << 0 << QString() << 0 << true << -1;
    }
    void findInLines()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, needle);
        QFETCH(int, startOffset);
        QFETCH(bool, matchCase);
        QFETCH(int, foundAt);
        control->setText(text);
        control->select(selStart, selLength);
        const bool found = FindInLines(*control, needle, startOffset, matchCase);
        QCOMPARE(found, foundAt >= 0);
        if (found) {
            // A hit is reported through the selection, which must cover the match. The text is
            // compared in upper case because a search ignoring case selects the document's
            // spelling, such as BODY for body.
            QCOMPARE(control->SelectionStart(), foundAt);
            QCOMPARE(control->SelectedText().toUpper(), needle.toUpper());
        } else {
            // A failed search must leave the user's selection as it was.
            QCOMPARE(control->SelectionStart(), selStart);
            QCOMPARE(control->SelectionLength(), selLength);
        }
    }

    void findNextWalksThroughEveryMatch()
    {
        // Every hit becomes the selection from which the next search goes on: 0 to 2, then 2 to 4,
        // then the second line at 6. The loop ends only because the search does not wrap around.
        control->setText(QStringLiteral("aaaa\r\naa"));
        QList<int> hits;
        while (FindInLines(*control, QStringLiteral("aa"), control->SelectionStart(), true))
            hits << control->SelectionStart();
        QCOMPARE(hits, (QList<int>{0, 2, 6}));
    }

    void scrollCaretToTop()
    {
        // The small window holds few of the 100 lines, so the caret's line has to be scrolled to.
        // Without wrapping, one document line is one visible line, and both line numbers can be
        // compared.
        edit->resize(300, 120);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("line %1").arg(i);
        control->setText(lines.join(QLatin1String("\r\n")));
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        control->setCaret(control->lineIndex(60));
        ScrollCaretToTop(*control);
        QCOMPARE(control->firstVisibleLine(), 60);
        control->setCaret(control->lineIndex(10));
        ScrollCaretToTop(*control);
        QCOMPARE(control->firstVisibleLine(), 10);
    }
};

QTEST_MAIN(TestPositionHelpers)
#include "tst_positionhelpers.moc"
