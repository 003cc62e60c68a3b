// What the caret stands in for completion: an element name, an attribute
// name or value, or a character reference.
#include "CaretLines.h"
#include "CompletionContext.h"
#include "HtmlLineTokens.h"

#include <QTest>

using namespace kivo;

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. The "?" is reached just for a value outside the listed ones.
QString kindName(CompletionKind kind)
{
    switch (kind) {
    case CompletionKind::None: return QStringLiteral("none");
    case CompletionKind::ElementName: return QStringLiteral("element");
    case CompletionKind::AttributeName: return QStringLiteral("attribute");
    case CompletionKind::AttributeValue: return QStringLiteral("value");
    case CompletionKind::Entity: return QStringLiteral("entity");
    }
    return QStringLiteral("?");
}

// "value 'te'@13 input type quote=\"": the kind, the prefix and where it
// begins, then what the kind has of element, attribute, end tag and quote.
QString described(const CompletionContext &context)
{
    // Nothing else is printed for this kind, so rows expecting "none" do not check the prefix or
    // the position.
    if (context.kind == CompletionKind::None)
        return QStringLiteral("none");
    QString text = kindName(context.kind) + QStringLiteral(" '") + context.prefix + QStringLiteral("'@")
        + QString::number(context.prefixStart);
    // Parts that are empty are left out, so an expected text also states what must be absent:
    // "attribute ''@5 img" means no attribute name, no end tag and no quote.
    if (!context.element.isEmpty())
        text += QLatin1Char(' ') + context.element;
    if (!context.attribute.isEmpty())
        text += QLatin1Char(' ') + context.attribute;
    if (context.endTag)
        text += QStringLiteral(" end");
    if (!context.quote.isNull())
        text += QStringLiteral(" quote=") + context.quote;
    return text;
}

} // namespace

// Each row of the table is a small document with "|" for the caret. caretLines() takes the mark
// out and yields line and column, completionContextAt() looks at that place, and described() turns
// the answer into one line of text to compare. The last test uses the form that sees a single line
// and is told the scanner's state at its start.
class TestCompletionContext : public QObject {
    Q_OBJECT
private slots:
    void context_data();
    void context();
    void oneLineStartsInTheStateGiven();
};

void TestCompletionContext::context_data()
{
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const QStringList &marked, const QString &expected) {
        QTest::newRow(name) << marked << expected;
    };
    row("after <", {"<|"}, "element ''@1");
    row("after < in text", {"Some <|"}, "element ''@6");
    row("typing a name", {"<ta|"}, "element 'ta'@1");
    // The prefix ends at the caret; "ble" behind it is not part of it.
    row("caret inside a name", {"<ta|ble>"}, "element 'ta'@1");
    row("after </", {"</|"}, "element ''@2 end");
    // Positions count from 0: "<" is at 4, "/" at 5 and the name at 6. The letter case is kept as
    // typed.
    row("typing an end tag's name", {"<b>x</B|"}, "element 'B'@6 end");
    row("after a comment ended on the line", {"<!-- x --> <|"}, "element ''@12");
    row("attribute after a blank", {"<img |"}, "attribute ''@5 img");
    row("typing an attribute", {"<img sr|"}, "attribute 'sr'@5 img");
    row("after an attribute without value", {"<input checked |"}, "attribute ''@15 input");
    row("after a quoted value and a blank", {R"(<img src="a.gif" |)"}, "attribute ''@17 img");
    row("letter case of the element kept", {"<IMG SR|"}, "attribute 'SR'@5 IMG");
    // The position is relative to the caret's own line, here behind two blanks, although the
    // element name stands on the line above.
    row("attribute on the tag's second line", {"<img", "  sr|"}, "attribute 'sr'@2 img");
    row("attribute below a value over lines", {R"(<a title="one)", R"(two" |)"}, "attribute ''@5 a");
    row("just behind =", {"<input type=|"}, "value ''@12 input type");
    row("behind = and a blank", {"<input type= |"}, "value ''@13 input type");
    row("unquoted value", {"<input type=te|"}, "value 'te'@12 input type");
    // Prefix and position begin behind the opening quote, at 13 where the unquoted value above
    // begins at 12.
    row("double-quoted value", {R"(<input type="te|)"}, "value 'te'@13 input type quote=\"");
    row("inside a closed quoted value", {R"(<input type="te|xt">)"}, "value 'te'@13 input type quote=\"");
    row("single-quoted value", {"<form method='p|'>"}, "value 'p'@14 form method quote='");
    row("second attribute's value", {R"(<td align="left" valign="t|)"}, "value 't'@25 td valign quote=\"");
    // The prefix holds just the part on the caret's line, so "one" from the line above is missing
    // and the position is 0.
    row("value over two lines", {R"(<a title="one)", "tw|"}, "value 'tw'@0 a title quote=\"");
    // A double quote opened this value, so the apostrophe is an ordinary character of it and
    // belongs to the prefix.
    row("value over two lines, the other quote", {R"(<a title="one)", "'tw|"}, "value ''tw'@0 a title quote=\"");
    row("attribute name on the line above", {"<form method", R"(="p|)"}, "value 'p'@2 form method quote=\"");
    // Looking back must not stop at the line directly above: the attribute name is one line up,
    // the element name two.
    row("element name two lines up", {"<form", "method", R"(="p|)"}, "value 'p'@2 form method quote=\"");
    row("reference", {"a &nb|"}, "entity 'nb'@3");
    row("just behind &", {"&|"}, "entity ''@1");
    // A reference wins over the value it stands in, and neither element nor attribute is reported
    // with it.
    row("reference inside a value", {R"(<a href="x?a=1&am|)"}, "entity 'am'@15");
    row("reference in text behind a tag", {"<b>&co|"}, "entity 'co'@4");
    row("numeric reference", {"&#16|"}, "none");
    // No attribute can begin until a blank follows the quote; compare the row above with a quoted
    // value and a blank.
    row("just behind a closing quote", {R"(<a href="x"|)"}, "none");
    row("just behind >", {"<b>|"}, "none");
    row("attributes of an end tag", {"</b |"}, "none");
    row("plain text", {"hello wor|ld"}, "none");
    row("in a comment", {"<!-- <|"}, "none");
    // The second line alone would look like an attribute. The comment opened above rules that out.
    row("in a comment begun above", {"<!--", "<img sr|"}, "none");
    // Inside script and style content "<" and "&" are plain characters, so they offer nothing.
    row("in script content", {"<script>", "if (a <|"}, "none");
    row("in style content", {"<style>p &co|"}, "none");
    row("in a doctype", {"<!DOCTYPE |"}, "none");
}

void TestCompletionContext::context()
{
    QFETCH(QStringList, marked);
    QFETCH(QString, expected);
    const CaretLines doc = caretLines(marked);
    QCOMPARE(described(completionContextAt(htmlLineSource(doc.lines), doc.line, doc.column)), expected);
}

void TestCompletionContext::oneLineStartsInTheStateGiven()
{
    const QString line = QStringLiteral("<img sr");
    QCOMPARE(described(completionContextAt(line, 7)), QStringLiteral("attribute 'sr'@5 img"));
    // The same text and column as before, but starting within an open comment.
    QCOMPARE(described(completionContextAt(line, 7, tokenizeHtmlLine(u"<!--").endState)), QStringLiteral("none"));
    // The state carries the open value and its quote over the line break, but not the names.
    // Element and attribute are therefore missing here, while the table row with both lines has
    // them.
    QCOMPARE(described(completionContextAt(QStringLiteral("tw"), 2, tokenizeHtmlLine(u"<a title=\"one").endState)),
             QStringLiteral("value 'tw'@0 quote=\""));
}

QTEST_GUILESS_MAIN(TestCompletionContext)
#include "tst_completioncontext.moc"
