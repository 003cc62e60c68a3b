#include "HtmlEdit.h"
#include "MarkedEdit.h"
#include "TextControl.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace kivo;

// End tags put in as tags are typed, through the widget's own key handling.
// A "|" in a text marks the caret.
class TestTagClosingTyping : public QObject {
    Q_OBJECT

    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;

    void start(const QString &marked) { test::setMarkedText(*edit, marked); }
    QString marked() const { return test::markedText(*edit); }

private slots:
    void init()
    {
        edit = std::make_unique<HtmlEdit>();
        control = std::make_unique<TextControl>(edit.get());
        edit->setCloseTags(true);
        edit->show();
        QApplication::setActiveWindow(edit.get());
    }

    void cleanup()
    {
        control.reset();
        edit.reset();
    }

    void typing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("start tag") << "|" << "<p>" << "<p>|</p>";
        QTest::newRow("attribute in quotes") << "|" << "<a href=\"x\">" << "<a href=\"x\">|</a>";
        QTest::newRow("letter case kept") << "|" << "<TD CLASS=n>" << "<TD CLASS=n>|</TD>";
        QTest::newRow("typing goes on between the tags") << "|" << "<p>Hi" << "<p>Hi|</p>";
        QTest::newRow("tag begun on the line above") << "<a\n|" << "href=x>" << "<a\nhref=x>|</a>";
        QTest::newRow("void element") << "|" << "<br>" << "<br>|";
        QTest::newRow("tag ended by />") << "|" << "<x/>" << "<x/>|";
        QTest::newRow("in a comment") << "<!-- |" << "<p>" << "<!-- <p>|";
        QTest::newRow("doctype") << "|" << "<!DOCTYPE html>" << "<!DOCTYPE html>|";
        QTest::newRow("in a quoted value") << "<a title=\"|\">" << "<b>" << "<a title=\"<b>|\">";
        QTest::newRow("in script content") << "<script>|</script>" << "<b>"
                                            << "<script><b>|</script>";
        QTest::newRow("end tag already follows") << "|</p>" << "<p>" << "<p>|</p>";
        QTest::newRow("slash completes the open element") << "<ul>\n|" << "</" << "<ul>\n</ul>|";
        QTest::newRow("slash before a >") << "<ul>\n|>" << "</" << "<ul>\n</ul>|";
        QTest::newRow("slash while a name follows") << "<ul>\n|li>" << "</" << "<ul>\n</|li>";
        QTest::newRow("slash with nothing open") << "<br>|" << "</" << "<br></|";
        QTest::newRow("end tag typed on after its completion") << "<ul>|" << "</ul>" << "<ul></ul>|";
        QTest::newRow("other name typed after the completion") << "<ul>|" << "</b" << "<ul></ul>b|";
        QTest::newRow("end tag typed in full after the start tag") << "|" << "<b>tags</b>" << "<b>tags</b>|";
        QTest::newRow("end tag typed in full, upper case") << "|" << "<TD>x</TD>y" << "<TD>x</TD>y|";
        QTest::newRow("nested, inner end tag typed") << "|" << "<b><i>x</i>" << "<b><i>x</i>|</b>";
        QTest::newRow("end tag typed in part, then other text") << "|" << "<b>x</bz" << "<b>x</b>z|";
    }

    void typing()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        start(before);
        QTest::keyClicks(edit.get(), typed);
        QCOMPARE(marked(), after);
    }

    // Shift pressed for the ">" (a key that types nothing) does not end the
    // typing of an end tag that is already there.
    void shiftWhileTypingThroughAnEndTag()
    {
        start(QStringLiteral("|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<b>x</b"));
        QTest::keyPress(edit.get(), Qt::Key_Shift);
        QTest::keyClick(edit.get(), '>', Qt::ShiftModifier);
        QTest::keyRelease(edit.get(), Qt::Key_Shift);
        QCOMPARE(marked(), QStringLiteral("<b>x</b>|"));
    }

    // The ">" typed over a selection decides from the line as the key leaves it.
    void greaterThanReplacesSelection()
    {
        start(QStringLiteral("<pX|"));
        QTest::keyClick(edit.get(), Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(edit.get(), QStringLiteral(">"));
        QCOMPARE(marked(), QStringLiteral("<p>|</p>"));
    }

    // The end tag is a step of its own: one undo takes it back, the next the
    // ">", and a third (the control's one-step undo) redoes the ">".
    void undoTakesEndTagThenKey()
    {
        start(QStringLiteral("<b>x</b> |"));
        QTest::keyClicks(edit.get(), QStringLiteral("<p>"));
        QCOMPARE(marked(), QStringLiteral("<b>x</b> <p>|</p>"));
        control->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<b>x</b> <p>"));
        control->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<b>x</b> <p"));
        control->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<b>x</b> <p>"));
    }

    // The widget's own undo (Ctrl+Z) goes step by step the same way.
    void widgetUndoTakesEndTagThenKey()
    {
        start(QStringLiteral("|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<ul>"));
        edit->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<ul>"));
        edit->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<ul"));
    }

    void undoTakesSlashCompletion()
    {
        start(QStringLiteral("<ul>\n|"));
        QTest::keyClicks(edit.get(), QStringLiteral("</"));
        control->undo();
        QCOMPARE(marked(), QStringLiteral("<ul>\n</|"));
    }

    // Once something follows the end tag, undo is the control's one-step
    // undo again: a second undo redoes.
    void laterEditEndsTheEndTagsStep()
    {
        start(QStringLiteral("|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<p>x"));
        control->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<p></p>"));
        control->undo();
        QCOMPARE(control->rawText(), QStringLiteral("<p>x</p>"));
    }

    // Switched off, nothing is added and typing is one undo step as before.
    void offTypesOnlyTheKeys()
    {
        edit->setCloseTags(false);
        start(QStringLiteral("<ul>\n|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<p></"));
        QCOMPARE(marked(), QStringLiteral("<ul>\n<p></|"));
        control->undo();
        QCOMPARE(marked(), QStringLiteral("<ul>\n|"));
    }

    // The same decisions with the colouring off (line states worked out by
    // scanning) and with it on and complete (its line states taken).
    void sameWithAndWithoutColouring_data()
    {
        QTest::addColumn<bool>("colouring");
        QTest::newRow("colouring on") << true;
        QTest::newRow("colouring off") << false;
    }

    void sameWithAndWithoutColouring()
    {
        QFETCH(bool, colouring);
        edit->setColouring(colouring);
        start(QStringLiteral("<!-- a\nb -->\n<style>\np {}\n</style>\n|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<em>"));
        QVERIFY(marked().endsWith(QStringLiteral("<em>|</em>")));
        start(QStringLiteral("<!-- a\n|"));
        QTest::keyClicks(edit.get(), QStringLiteral("<em>"));
        QCOMPARE(marked(), QStringLiteral("<!-- a\n<em>|"));
    }
};

QTEST_MAIN(TestTagClosingTyping)
#include "tst_tagclosingtyping.moc"
