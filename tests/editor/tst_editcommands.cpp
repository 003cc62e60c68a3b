/*
 * Runs the font command and the select-all command of EditCommands against a real text control in
 * a small window, with the dialogs answered from a script. init builds the window, control,
 * prompts and commands afresh for each data row, and cleanup takes them down. A test queues its
 * answers in prompts before it calls the command, then compares the widget and what the prompts
 * recorded.
 */
#include "EditCommands.h"
#include "HtmlEdit.h"
#include "ScriptedPrompts.h"
#include "TextControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace kivo;

// Lets the optional font serve as a data column, since addColumn and QFETCH go through Qt's
// meta-type system.
Q_DECLARE_METATYPE(std::optional<QFont>)

// The plain editing commands over a text control, beside another control
// that can take the focus.
class TestEditCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // Owned by window through Qt's parent link, as is edit, so both pointers are stale once
    // cleanup resets window.
    QLineEdit *viewer = nullptr;
    HtmlEdit *edit = nullptr;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<EditCommands> commands;

    void activateWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        viewer = new QLineEdit(window.get());
        edit = new HtmlEdit(window.get());
        layout->addWidget(viewer);
        layout->addWidget(edit);
        control = std::make_unique<TextControl>(edit);
        prompts = std::make_unique<test::ScriptedPrompts>();
        commands = std::make_unique<EditCommands>(*control, *prompts);
    }

    void cleanup()
    {
        prompts->verifyNoUnexpectedMessages();
        // The commands were built on control and prompts, and control on a child of window, so
        // users go before what they use.
        commands.reset();
        control.reset();
        prompts.reset();
        window.reset();
    }

    void editorFont_data()
    {
        QTest::addColumn<std::optional<QFont>>("chosen");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("OK applies the chosen font and colour")
            << std::optional(QFont(QStringLiteral("DejaVu Serif"), 15, QFont::Bold, true)) << QColor(0x12, 0x34, 0x56);
        QTest::newRow("Cancel keeps the font and colour") << std::optional<QFont>() << QColor(0x12, 0x34, 0x56);
    }

    void editorFont()
    {
        QFETCH(std::optional<QFont>, chosen);
        QFETCH(QColor, colour);
        const QFont start(QStringLiteral("DejaVu Sans Mono"), 11);
        const QColor startColour(0x80, 0x00, 0x20);
        edit->setFont(start);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, startColour);
        edit->setPalette(palette);
        prompts->fontAnswers.enqueue(chosen);
        prompts->fontColourAnswers.enqueue(colour);

        commands->MNU_EditorFontClick();

        QCOMPARE(prompts->fontDialogs.size(), 1);
        QCOMPARE(prompts->fontDialogs.at(0).family(), start.family());
        QCOMPARE(prompts->fontDialogs.at(0).pointSize(), start.pointSize());
        const QFont expected = chosen.value_or(start);
        QCOMPARE(edit->font().family(), expected.family());
        QCOMPARE(edit->font().pointSize(), expected.pointSize());
        QCOMPARE(edit->font().bold(), expected.bold());
        QCOMPARE(edit->font().italic(), expected.italic());
        QCOMPARE(prompts->fontDialogColours, QList<QColor>{startColour});
        // A colour is queued for Cancel too but must be dropped: the text stays at 0x80, 0x00,
        // 0x20.
        QCOMPARE(edit->palette().color(QPalette::Text), chosen ? colour : startColour);
    }

    void selectAll_data()
    {
        QTest::addColumn<bool>("controlFocused");
        QTest::newRow("the text control has the focus") << true;
        QTest::newRow("the viewer has the focus") << false;
    }

    void selectAll()
    {
        QFETCH(bool, controlFocused);
        control->setText(QStringLiteral("<P>one</P>\r\n<P>two</P>"));
        control->setCaret(4);
        activateWindow();
        if (controlFocused)
            control->setFocus();
        else
            viewer->setFocus();
        // Makes sure the focus is where the row says before the command runs.
        QCOMPARE(control->hasFocus(), controlFocused);

        commands->SelectAll1Click();

        // With the focus, all 22 characters are selected, each CR LF counting as two; without it,
        // the caret stays at 4.
        QCOMPARE(control->SelectionStart(), controlFocused ? 0 : 4);
        QCOMPARE(control->SelectionLength(), controlFocused ? control->textLength() : 0);
    }
};

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
