/*
 * Runs the body tag, font colour and colour code commands on a real text control and checks the
 * text, caret and selection they leave. A test loads a marked string, in which | is the caret and
 * [ ] the selection, runs a command and compares. The dialog answers must be in place before the
 * command runs: a driver for the modal generator, a queued colour for the colour dialog. init()
 * builds a new editor, control and command object for each data row, while the scripted prompts
 * last for the whole run.
 */
#include "ColourCommands.h"

#include "ColourGrid.h"
#include "HtmlEdit.h"
#include "MarkedText.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TextControl.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kivo;

// The three colour commands on a real text control; the body code
// generator is driven by a closer, the colour dialog answered by the script.
class TestColourCommands : public QObject {
    Q_OBJECT

    test::ScriptedPrompts prompts;
    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<ColourCommands> commands;
    QString startFolder;

    void load(const QString &marked)
    {
        // start and length count in the text without its marks, so the text has to be set before
        // the selection.
        const test::Marked document = test::parseMarked(marked);
        QVERIFY(control->setText(document.text));
        control->select(document.start, document.length);
    }

    // The generator closed with OK after clicking `cell` of the text grid.
    static auto pickTextColour(int cell)
    {
        // cell is captured by value because the lambda runs after this function has returned.
        return [cell](TFM_BodyCode &dialog) {
            QTest::mouseClick(dialog.FntColorGrid, Qt::LeftButton, {},
                              dialog.FntColorGrid->cellRect(cell).center());
            dialog.BitBtn1->click();
        };
    }

private slots:
    void initTestCase() { startFolder = QDir::currentPath(); }
    void init()
    {
        edit = std::make_unique<HtmlEdit>();
        control = std::make_unique<TextControl>(edit.get());
        // The two callbacks are stubs: one returns an empty string, the other returns false and
        // leaves its pointer alone.
        commands = std::make_unique<ColourCommands>(
            *control, prompts, [] { return QString(); }, [](QString *) { return false; },
            edit.get());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), so that an object is gone before the one it
        // was built on.
        commands.reset();
        control.reset();
        edit.reset();
        QDir::setCurrent(startFolder);
        prompts.verifyNoUnexpectedMessages();
    }

    // The caret belongs right behind the tag. In the first row the 6 characters of "Hello " and
    // the 22 of the new tag give 28; in the second, 6 for the HTML tag and 40 for the extended
    // body tag give 46.
    void bodyTagRewrittenInPlace_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::newRow("no BODY tag: inserted at the caret in mid-line")
            << "Hello |world" << "Hello <BODY TEXT=\"#FF0000\" >world" << 28;
        QTest::newRow("tag above the caret is found")
            << "<HTML><body bgcolor=\"#FFFFFF\">\r\n<P>te|xt"
            << "<HTML><body bgcolor=\"#FFFFFF\" TEXT=\"#FF0000\" >\r\n<P>text" << 46;
        QTest::newRow("tag over two lines with a blank before the break: one line")
            << "<BODY BGCOLOR=\"#FFFFFF\" \r\nTEXT=\"#000000\">\r\n[Hi]"
            << "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#FF0000\" >\r\nHi" << 40;
        QTest::newRow("line break the only separator becomes a blank")
            << "<BODY\r\nTEXT=\"#000000\">|" << "<BODY TEXT=\"#FF0000\" >" << 22;
    }
    void bodyTagRewrittenInPlace()
    {
        QFETCH(QString, document);
        QFETCH(QString, result);
        QFETCH(int, caret);
        load(document);
        // Cell 9 is the one that gives #FF0000. The driver is created before the click because the
        // command does not return while the modal dialog is open.
        test::ModalDialogDriver<TFM_BodyCode> driver(pickTextColour(9));
        commands->BodyEditor1Click();
        QCOMPARE(control->text(), result);
        QCOMPARE(control->SelectionStart(), caret);
        QCOMPARE(control->SelectionLength(), 0);
    }

    // Hi is selected at the start, but the command moves the selection to the tag it found, and
    // Cancel does not move it back.
    void cancelledGeneratorLeavesTheTagSelected()
    {
        load(QStringLiteral("<HTML>\r\n<BODY TEXT=\"#000000\">\r\n[Hi]"));
        QString shown;
        test::ModalDialogDriver<TFM_BodyCode> driver([&shown](TFM_BodyCode &dialog) {
            shown = dialog.HTML_Code->text();
            dialog.BitBtn2->click();
        });
        commands->BodyEditor1Click();
        QCOMPARE(shown, QStringLiteral("<BODY TEXT=\"#000000\">"));
        QCOMPARE(control->text(), QStringLiteral("<HTML>\r\n<BODY TEXT=\"#000000\">\r\nHi"));
        QCOMPARE(control->SelectedText(), QStringLiteral("<BODY TEXT=\"#000000\">"));
    }

    void unclosedBodyTagChangesNothing()
    {
        load(QStringLiteral("<BODY TEXT=\"#000000\"\r\nSome [text]"));
        // A dialog may or may not come up here. If one does, it is rejected so that the test fails
        // at seen() instead of hanging.
        test::ModalDialogDriver<TFM_BodyCode> driver([](TFM_BodyCode &dialog) { dialog.reject(); },
                                                     {test::DialogDriving::Expected::Maybe, {}, {}, 300});
        commands->BodyEditor1Click();
        QVERIFY(!driver.seen());
        QCOMPARE(control->text(), QStringLiteral("<BODY TEXT=\"#000000\"\r\nSome text"));
        QCOMPARE(control->SelectionLength(), 0);
        QCOMPARE(prompts.messageTexts(), QStringList{ColourCommands::UnclosedBodyTag});
    }

    void fontColour_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // The 4 characters of "Say " and the 23 of the opening tag, which has two blanks after
        // FONT, give caret 27.
        QTest::newRow("selection wrapped, caret at its start")
            << "Say [Hello] now" << "Say <FONT  COLOR=\"#FF0000\">Hello</FONT> now" << 27;
        QTest::newRow("no selection: caret between the tags")
            << "Say | now" << "Say <FONT  COLOR=\"#FF0000\"></FONT> now" << 27;
    }
    void fontColour()
    {
        QFETCH(QString, document);
        QFETCH(QString, result);
        QFETCH(int, caret);
        load(document);
        prompts.colourAnswers.enqueue(QColor(Qt::red));
        commands->MNU_FontColorClick();
        QCOMPARE(control->text(), result);
        QCOMPARE(control->SelectionStart(), caret);
        QCOMPARE(control->SelectionLength(), 0);
        QCOMPARE(prompts.colourDialogs.last(), QColor(Qt::black));
        // One undo step takes the whole tag pair away.
        control->undo();
        QCOMPARE(control->text(), test::parseMarked(document).text);
    }

    // Only the six digits are inserted; the # is already in the document. The caret ends behind
    // them, 8 + 6 = 14, in front of the closing quote.
    void colourCode()
    {
        load(QStringLiteral("color=\"#[old]\""));
        prompts.colourAnswers.enqueue(QColor(0, 0, 255));
        commands->ColorCode1Click();
        QCOMPARE(control->text(), QStringLiteral("color=\"#0000FF\""));
        QCOMPARE(control->SelectionStart(), 14);
    }

    void cancelledColourDialogChangesNothing()
    {
        load(QStringLiteral("Say [Hello]"));
        // An empty optional stands for Cancel. Each of the two commands opens the dialog once and
        // so uses up one queued answer.
        prompts.colourAnswers.enqueue(std::nullopt);
        commands->MNU_FontColorClick();
        prompts.colourAnswers.enqueue(std::nullopt);
        commands->ColorCode1Click();
        QCOMPARE(control->text(), QStringLiteral("Say Hello"));
        QCOMPARE(control->SelectedText(), QStringLiteral("Hello"));
    }
};

QTEST_MAIN(TestColourCommands)
#include "tst_colourcommands.moc"
