#include "HtmlEdit.h"
#include "LineNumberArea.h"
#include "Mainfrm.h"
#include "PageCheckCommands.h"
#include "ScriptedPrompts.h"
#include "TagAwareCommands.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <memory>

using namespace kivo;

// In the main window: "Go to Matching Tag" by its key, and the line number
// column beside "Line n/m", "Jump to line" and the page check's jumps.
class TestMatchingTag : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    TextControl &text() const { return window->textControl(); }

    void focusTextControl()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTRY_VERIFY(window->StartupDone());
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
    }

    // The number the column shows at the caret's row.
    int columnNumberAtCaret() const
    {
        return window->HTML_WINDOW->lineNumberArea()->numberAt(window->HTML_WINDOW->cursorRect().top());
    }

private slots:
    void initTestCase() { qputenv("KIVO_HOME", home.path().toUtf8()); }
    void init()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void ctrlEJumpsToThePartner_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("marks shown") << true;
        QTest::newRow("Show Matching Tag off") << false;
    }
    // Ctrl+E typed in the text control puts the caret at the partner's "<",
    // and typed again, back at the first tag's; the text stays as it was.
    void ctrlEJumpsToThePartner()
    {
        QFETCH(bool, shown);
        focusTextControl();
        if (!shown)
            window->menuAction(QStringLiteral("MNU_MatchTag"))->trigger();
        QCOMPARE(window->HTML_WINDOW->matchTag(), shown);
        const QString page = QStringLiteral("<DIV>\r\n<div>a</div>\r\n</DIV>\r\n<br>");
        QVERIFY(text().setText(page));
        text().setModifyFlag(false);
        text().setCaret(3);
        QCOMPARE(window->HTML_WINDOW->extraSelections().size(), shown ? 2 : 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(text().SelectionStart(), int(page.indexOf(QStringLiteral("</DIV>"))));
        QCOMPARE(text().SelectionLength(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(text().SelectionStart(), 0);
        // A void element has no partner: the caret stays.
        const int br = int(page.indexOf(QStringLiteral("<br>"))) + 1;
        text().setCaret(br);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(text().SelectionStart(), br);
        QCOMPARE(text().text(), page);
        QVERIFY(!text().ModifyFlag());
    }

    // With word wrap on and lines wrapped, the column's number at the caret is
    // the n of "Line n/m" after "Jump to line" and after the page check's
    // jump to a finding's line.
    void columnAgreesWithJumpsAndTheStatusLine()
    {
        focusTextControl();
        window->setWordWrap(true);
        QVERIFY(window->HTML_WINDOW->lineNumbers());
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << (i % 3 == 0 ? QStringLiteral("<p>%1</p>").arg(QStringLiteral("long words ").repeated(30))
                                 : QStringLiteral("<p>short %1</p>").arg(i));
        QVERIFY(text().setText(lines.join(QStringLiteral("\r\n"))));
        QVERIFY(window->HTML_WINDOW->document()->findBlockByNumber(0).layout()->lineCount() > 1);
        for (const int line : {1, 7, 22, 40}) {
            prompts.inputAnswers.enqueue(QString::number(line));
            window->tagAwareCommands().MNU_JumpLineClick();
            QCOMPARE(window->statusText(), QStringLiteral("Line %1/41   ").arg(line));
            QCOMPARE(columnNumberAtCaret(), line);
        }
        for (const int line : {4, 31}) {
            window->pageCheckCommands().jumpTo(line, 2);
            QCOMPARE(window->statusText(), QStringLiteral("Line %1/41   ").arg(line));
            QCOMPARE(columnNumberAtCaret(), line);
        }
    }
};

QTEST_MAIN(TestMatchingTag)
#include "tst_matchingtag.moc"
