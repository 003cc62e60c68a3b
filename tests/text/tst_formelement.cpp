/*
 * Checks how a form element's settings become lines of HTML, and how memo text is cut into lines.
 * ElementLines() gets a type, a list of values, two flags and the options; the values carry no
 * names and are matched by position to the properties propertiesOf() gives for the type. The tests
 * therefore pin down both sides: which properties a type has, in which order, and what is written
 * for them. Where a break belongs, it is part of the returned line.
 */
#include "FormElement.h"
#include "MemoLines.h"

#include <QTest>

using namespace kivo;

// Lets ElementType be stored in a test data column and fetched again. The macro has to stand
// outside every namespace and before the type's first use in addColumn().
Q_DECLARE_METATYPE(kivo::ElementType)

namespace {

// A QString and not a plain literal, so that "literal" + CrLf joins strings in the rows below.
const QString CrLf = QStringLiteral("\r\n");

QStringList threeOptions()
{
    return {QStringLiteral("Option 1"), QStringLiteral("Option 2"), QStringLiteral("Option 3")};
}

} // namespace

// The lines one form element produces, read without a window.
class TestFormElement : public QObject {
    Q_OBJECT

private slots:
    void typesOfferTheirProperties_data()
    {
        QTest::addColumn<ElementType>("type");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("checkBox");
        QTest::addColumn<bool>("optionList");
        // The order counts as much as the names, since values are matched by position. The third
        // value is VALUE for a text field but SIZE for a list.
        const QStringList field{"CAPTION", "NAME", "VALUE", "SIZE", "MAXLENGTH"};
        const QStringList box{"CAPTION", "NAME", "VALUE"};
        const QStringList list{"CAPTION", "NAME", "SIZE"};
        QTest::newRow("Text") << ElementType::Text << field << false << false;
        QTest::newRow("Password Box") << ElementType::PasswordBox << field << false << false;
        QTest::newRow("Hidden") << ElementType::Hidden << field << false << false;
        QTest::newRow("CheckBox") << ElementType::CheckBox << box << true << false;
        QTest::newRow("Radio") << ElementType::Radio << box << true << false;
        QTest::newRow("Button - Submit") << ElementType::ButtonSubmit << box << false << false;
        QTest::newRow("Button - Reset") << ElementType::ButtonReset << box << false << false;
        // The text area has its own set, with ROWS, COLS and WRAP where the lists have SIZE. It
        // shares the option list with them, which holds its text lines.
        QTest::newRow("TextArea") << ElementType::TextArea
                                  << QStringList{"CAPTION", "NAME", "ROWS", "COLS", "WRAP"} << false << true;
        QTest::newRow("List - Drop-Down") << ElementType::ListDropDown << list << false << true;
        QTest::newRow("List - Multiple Select") << ElementType::ListMultipleSelect << list << false << true;
    }
    void typesOfferTheirProperties()
    {
        QFETCH(ElementType, type);
        QFETCH(QStringList, names);
        QFETCH(bool, checkBox);
        QFETCH(bool, optionList);
        QCOMPARE(propertiesOf(type), names);
        QCOMPARE(offersChecked(type), checkBox);
        QCOMPARE(usesOptionList(type), optionList);
        // The row's name doubles as the expected type name, so renaming a data row makes this
        // comparison fail.
        QCOMPARE(elementTypeName(type), QString::fromLatin1(QTest::currentDataTag()));
    }

    void propertyTable()
    {
        // The lists of the single types keep this relative order, leaving out what they do not
        // offer. The extra parentheses keep the commas between the braces from being taken as
        // macro arguments.
        QCOMPARE(ElementProperties(), (QStringList{"CAPTION", "NAME", "VALUE", "SIZE", "MAXLENGTH",
                                                   "ALIGN", "ROWS", "COLS", "WRAP"}));
    }

    void elementLines_data()
    {
        QTest::addColumn<ElementType>("type");
        // Position 0 is the caption, and further ones follow propertiesOf(type). A list may be
        // shorter than the properties; what is missing counts as empty.
        QTest::addColumn<QStringList>("values");   // by row: CAPTION first
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("newLine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");    // "\r\n" written out where it belongs

        // The caption comes first with a blank behind it, "user" is quoted and 20 is bare. VALUE
        // and MAXLENGTH are empty and leave no trace in the tag.
        QTest::newRow("text field with caption, name and size")
            << ElementType::Text << QStringList{"Name:", "user", "", "20", ""} << false << false
            << QStringList() << QStringList{"Name: <INPUT TYPE=Text NAME=\"user\" SIZE=20>" + CrLf};
        // For a box the caption changes sides and follows the tag after a blank, and CHECKED comes
        // before the named attributes.
        QTest::newRow("ticked check box, label behind it")
            << ElementType::CheckBox << QStringList{"Agree", "ok", "yes"} << true << false << QStringList()
            << QStringList{"<INPUT TYPE=CheckBox CHECKED NAME=\"ok\" VALUE=\"yes\"> Agree" + CrLf};
        QTest::newRow("submit button")
            << ElementType::ButtonSubmit << QStringList{"", "", "Send"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Submit VALUE=\"Send\">" + CrLf};
        // Types with an option list give one line for the opening tag, one for each option and one
        // for the closing tag. In a text area the options are written as they are, without a tag.
        QTest::newRow("text area with one line of text")
            << ElementType::TextArea << QStringList{"", "msg", "5", "40", "virtual"} << false << false
            << QStringList{"Hello"}
            << QStringList{"<TextArea NAME=\"msg\" ROWS=5 COLS=40 WRAP=\"virtual\">" + CrLf, "Hello" + CrLf,
                           "</TextArea>" + CrLf};
        // The value 1 lands in SIZE, because a list has no VALUE in third place. Each option gets
        // <OPTION> in front and no closing tag.
        QTest::newRow("drop-down list with the initial options")
            << ElementType::ListDropDown << QStringList{"", "c", "1"} << false << false << threeOptions()
            << QStringList{"<SELECT NAME=\"c\" SIZE=1>" + CrLf, "<OPTION>Option 1" + CrLf,
                           "<OPTION>Option 2" + CrLf, "<OPTION>Option 3" + CrLf, "</SELECT>" + CrLf};
        // Differs from the drop-down list in the last line, which ends at </SELECT>. Code that
        // joins the lines must not count on a break there.
        QTest::newRow("multiple select: no break behind the closing line")
            << ElementType::ListMultipleSelect << QStringList{"", "c", "1"} << false << false << threeOptions()
            << QStringList{"<SELECT MULTIPLE NAME=\"c\" SIZE=1>" + CrLf, "<OPTION>Option 1" + CrLf,
                           "<OPTION>Option 2" + CrLf, "<OPTION>Option 3" + CrLf, "</SELECT>"};

        QTest::newRow("all values empty")
            << ElementType::Text << QStringList() << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Text>" + CrLf};
        // The first character decides. "#", "-", the blank and "!" all come before "0" in the
        // character order, so the attribute is dropped altogether, even for "-1".
        QTest::newRow("values before \"0\" are left out")
            << ElementType::Text << QStringList{"", "#FF0000", "-1", " x", "!"} << false << false
            << QStringList() << QStringList{"<INPUT TYPE=Text>" + CrLf};
        // From "0" to "@" the value is written without quotes, again judged by the first
        // character: "20px" and "@home" stay bare in spite of the letters that follow.
        QTest::newRow("digits and \":\" to \"@\" are written bare")
            << ElementType::Text << QStringList{"", "@home", "<b>", "20px", ":5"} << false << false
            << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=@home VALUE=<b> SIZE=20px MAXLENGTH=:5>" + CrLf};
        // Whatever begins beyond "@" is put in quotes. "B", "[", "_" and the umlaut sample that
        // range, the last one outside ASCII.
        QTest::newRow("letters, \"[\", \"_\" and beyond 127 are quoted")
            << ElementType::Text << QStringList{"", "Blue", "[x]", "_id", "\u00c4rger"} << false << false
            << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=\"Blue\" VALUE=\"[x]\" SIZE=\"_id\" MAXLENGTH=\"\u00c4rger\">"
                           + CrLf};
        QTest::newRow("caption of a single blank is not written")
            << ElementType::Text << QStringList{" ", "a"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=\"a\">" + CrLf};
        // The first character decides here too: the tab suppresses the caption although "Name"
        // follows it.
        QTest::newRow("caption starting with a tab is not written")
            << ElementType::Text << QStringList{"\tName", "a"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=\"a\">" + CrLf};
        QTest::newRow("caption in front of a hidden field")
            << ElementType::Hidden << QStringList{"Name:", "h", "1"} << false << false << QStringList()
            << QStringList{"Name: <INPUT TYPE=Hidden NAME=\"h\" VALUE=1>" + CrLf};
        // <P> is put at the very front of the first line, before the caption, and is not closed.
        QTest::newRow("new line puts <P> in front of the caption")
            << ElementType::Text << QStringList{"Name:", "user"} << false << true << QStringList()
            << QStringList{"<P>Name: <INPUT TYPE=Text NAME=\"user\">" + CrLf};
        QTest::newRow("unticked radio button, label behind it")
            << ElementType::Radio << QStringList{"Red", "colour", "red"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Radio NAME=\"colour\" VALUE=\"red\"> Red" + CrLf};
        // Buttons share their property list with the boxes but not the place of the caption: the
        // label goes behind the tag for check boxes and radio buttons, and in front for this
        // button. The empty NAME is left out.
        QTest::newRow("reset button keeps its caption in front")
            << ElementType::ButtonReset << QStringList{"Start again:", "", "Clear"} << false << false
            << QStringList() << QStringList{"Start again: <INPUT TYPE=Reset VALUE=\"Clear\">" + CrLf};
        // The flag is set, but offersChecked() is false for a text field and CHECKED does not
        // appear.
        QTest::newRow("a tick counts only for boxes")
            << ElementType::Text << QStringList{"", "a"} << true << false << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=\"a\">" + CrLf};
        // A check box has three properties, so the values at positions 3 and 4 have no name to go
        // with and are dropped.
        QTest::newRow("rows beyond the type's properties are not written")
            << ElementType::CheckBox << QStringList{"", "n", "v", "20", "5"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=CheckBox NAME=\"n\" VALUE=\"v\">" + CrLf};
        QTest::newRow("options count only for the wide types")
            << ElementType::Text << QStringList() << false << false << threeOptions()
            << QStringList{"<INPUT TYPE=Text>" + CrLf};
        // The opening and closing lines are written even with nothing between them, and the
        // caption stands in front of <SELECT>.
        QTest::newRow("drop-down list without options")
            << ElementType::ListDropDown << QStringList{"Pick", "c"} << false << false << QStringList()
            << QStringList{"Pick <SELECT NAME=\"c\">" + CrLf, "</SELECT>" + CrLf};
        // An empty option becomes a line holding nothing but the break, so two options still give
        // four lines.
        QTest::newRow("empty option lines stay")
            << ElementType::TextArea << QStringList() << false << false << QStringList{"", "b"}
            << QStringList{"<TextArea>" + CrLf, CrLf, "b" + CrLf, "</TextArea>" + CrLf};

        // Mended faults.
        QTest::newRow("password box is TYPE=Password")
            << ElementType::PasswordBox << QStringList{"Password:", "pw", "", "12"} << false << false
            << QStringList() << QStringList{"Password: <INPUT TYPE=Password NAME=\"pw\" SIZE=12>" + CrLf};
        // The double quote would end the attribute early and is replaced; the "&" in the same
        // value is left as it is.
        QTest::newRow("double quote in a value is written &quot;")
            << ElementType::Text << QStringList{"", "q", "say \"hi\" & go"} << false << false << QStringList()
            << QStringList{"<INPUT TYPE=Text NAME=\"q\" VALUE=\"say &quot;hi&quot; & go\">" + CrLf};
        // Each quote is replaced separately, also when several follow one another or end the
        // value: x"" in NAME gives two replacements and a""" in VALUE three.
        QTest::newRow("quotes in a row and at the end of a value")
            << ElementType::Hidden << QStringList{"", "x\"\"", "a\"\"\""} << false << false
            << QStringList()
            << QStringList{"<INPUT TYPE=Hidden NAME=\"x&quot;&quot;\" VALUE=\"a&quot;&quot;&quot;\">" + CrLf};
    }
    void elementLines()
    {
        QFETCH(ElementType, type);
        QFETCH(QStringList, values);
        QFETCH(bool, checked);
        QFETCH(bool, newLine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        // The braces fill the members in the order of their declaration, so the order type,
        // values, checked, newLine, options must match the struct.
        const FormElement element{type, values, checked, newLine, options};
        // ElementLines() is the function being tested and elementLines() this slot; just the first
        // letter tells them apart.
        QCOMPARE(ElementLines(element), lines);
    }

    void everyOptionOfALongListArrives()
    {
        // The options are added afterwards. 300 is more than one byte can count, so an 8-bit count
        // or index would lose some of them.
        FormElement list{ElementType::ListDropDown, {"", "n"}, false, false, {}};
        for (int option = 1; option <= 300; ++option)
            list.options << QString::number(option);
        const QStringList lines = ElementLines(list);
        // 300 options plus the opening and the closing line. With the opening line at index 0,
        // option n stands at index n.
        QCOMPARE(lines.size(), 302);
        QCOMPARE(lines.at(1), QStringLiteral("<OPTION>1\r\n"));
        QCOMPARE(lines.at(300), QStringLiteral("<OPTION>300\r\n"));
        QCOMPARE(lines.constLast(), QStringLiteral("</SELECT>\r\n"));
    }

    void memoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty text has no lines") << QString() << QStringList();
        // A break ends a line and does not begin another one, so the text after the last break
        // counts just when it is not empty.
        QTest::newRow("break at the end adds no line") << "a\u2029" << QStringList{"a"};
        QTest::newRow("paragraph separators") << "a\u2029\u2029b" << QStringList{"a", "", "b"};
        // U+2028 is a line separator, U+2029 above a paragraph separator. CR LF must count as one
        // break; taken as two it would put an empty line between "b" and "c".
        QTest::newRow("soft break, CR LF, CR and LF") << "a\u2028b\r\nc\rd\ne"
                                                      << QStringList{"a", "b", "c", "d", "e"};
        // The first break ends "a" and the second ends an empty line, and nothing follows that
        // one.
        QTest::newRow("two breaks at the end keep one empty line") << "a\u2029\u2029" << QStringList{"a", ""};
        // The no-break space must survive as U+00A0 and not be turned into an ordinary blank.
        QTest::newRow("no-break space kept") << "a\u00a0b" << QStringList{"a\u00a0b"};
    }
    void memoLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // The qualifier is needed: inside the class the plain name would find this slot, which
        // hides the function of the same name.
        QCOMPARE(kivo::memoLines(text), lines);
    }
};

// The functions under test work on strings and lists alone, so no window system is needed.
QTEST_GUILESS_MAIN(TestFormElement)
#include "tst_formelement.moc"
