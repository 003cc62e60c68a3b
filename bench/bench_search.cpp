// "Replace &All" of a word with 5,000 occurrences in a 65,000-character page,
// and "Find &Next" through all of them, over short lines and over a page
// written as one long line.
#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "PatternSearch.h"
#include "QuietPrompts.h"
#include "ReplaceText.h"
#include "SearchCommands.h"
#include "TextControl.h"
#include "TextSearch.h"

#include <QComboBox>
#include <QTest>

using namespace kivo;

namespace {

const QString Word = QStringLiteral("word");
constexpr int Occurrences = 5'000;

// 5,000 items "<I>word</I>" of 11 characters, each followed by ", " or, at
// the end of every `itemsPerLine` items, a line break: 65,000 characters.
QString makeDocument(int itemsPerLine)
{
    QString text;
    for (int item = 1; item <= Occurrences; ++item) {
        text += QLatin1String("<I>") + Word + QLatin1String("</I>");
        text += item % itemsPerLine == 0 ? QLatin1String("\r\n") : QLatin1String(", ");
    }
    return text;
}

// Shows the editor at the size every benchmark here measures and waits for it.
bool showEditor(HtmlEdit &edit)
{
    edit.resize(600, 400);
    edit.show();
    return QTest::qWaitForWindowExposed(&edit);
}

} // namespace

class BenchSearch : public QObject {
    Q_OBJECT

    void addDocuments()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("1,000 lines of 65") << makeDocument(5);
        QTest::newRow("one line of 65,000") << makeDocument(Occurrences);
    }

private slots:
    // What replaceAll spends on loading the page before each round.
    void loadPageAlone_data() { addDocuments(); }
    void loadPageAlone()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        QVERIFY(showEditor(edit));
        TextControl control(&edit);
        QBENCHMARK {
            control.setText(text);
            QCoreApplication::processEvents();
        }
        QCOMPARE(control.textLength(), text.size());
    }

    // The replacement, as one undo step, and the repaint that follows it.
    void replaceAll_data() { addDocuments(); }
    void replaceAll()
    {
        QFETCH(QString, text);
        QCOMPARE(text.count(Word), Occurrences);
        QCOMPARE(text.size(), 65'000);
        HtmlEdit edit;
        QVERIFY(showEditor(edit));
        TextControl control(&edit);
        int replaced = 0;
        QBENCHMARK {
            control.setText(text);
            replaced = ReplaceOccurrences(control, Word, QStringLiteral("term"), 1, false,
                                          ReplaceScope::All);
            QCoreApplication::processEvents();
        }
        QCOMPARE(replaced, Occurrences);
        QVERIFY(!control.text().contains(Word));
    }

    // The same with a regular expression whose group goes into the
    // replacement: within 1.5 times the plain replaceAll.
    void replaceAllExpression_data() { addDocuments(); }
    void replaceAllExpression()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        QVERIFY(showEditor(edit));
        TextControl control(&edit);
        const SearchPattern pattern(QStringLiteral("w(or)d"),
                                    {.matchCase = false, .regularExpression = true, .wholeWords = false});
        int replaced = 0;
        QBENCHMARK {
            control.setText(text);
            replaced = ReplacePattern(control, pattern, QStringLiteral("t\\1m"), 1, ReplaceScope::All);
            QCoreApplication::processEvents();
        }
        QCOMPARE(replaced, Occurrences);
        QCOMPARE(control.text().count(QStringLiteral("torm")), Occurrences);
    }

    // F3 over and over through the real handler: search, select, scroll.
    void findNextThroughAll_data() { addDocuments(); }
    void findNextThroughAll()
    {
        QFETCH(QString, text);
        HtmlEdit edit;
        QVERIFY(showEditor(edit));
        TextControl control(&edit);
        control.setText(text);
        QuietPrompts prompts;
        TFM_Replace dialog;
        dialog.CB_Find->setEditText(Word);
        SearchCommands search(control, prompts, dialog,
                              {.viewerIsActive = [] { return false; }, .findInViewer = {}});
        QBENCHMARK {
            control.setCaret(0);
            prompts.messages = 0;
            for (int i = 0; i < Occurrences; ++i)
                search.MNU_FindClick(nullptr);
        }
        QCOMPARE(prompts.messages, 0);
        QCOMPARE(control.SelectionStart(), text.lastIndexOf(Word));
    }
};

QTEST_MAIN(BenchSearch)
#include "bench_search.moc"
