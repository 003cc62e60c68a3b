/*
 * Checks a function that asks the user for a text and puts it, followed by a given extra text,
 * into the two %s slots of a format. The typed answer is queued before the call, with an empty
 * optional standing for a cancel. The prompts object is replaced before each row, so the recorded
 * inputs start from none.
 */
#include "PromptFormat.h"

#include "ScriptedPrompts.h"

#include <QTest>

using namespace kivo;

namespace {

const QString BookmarkFormat = QStringLiteral("<A NAME=\"%s\">%s</A>");

} // namespace

class TestPromptFormat : public QObject {
    Q_OBJECT

    test::ScriptedPrompts prompts;

private slots:
    void init() { prompts = test::ScriptedPrompts(); }
    void cleanup() { prompts.verifyNoUnexpectedMessages(); }
    void promptFormat_data();
    void promptFormat();
    void asksWithCaptionPromptAndEmptyEntry();
};

void TestPromptFormat::promptFormat_data()
{
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name and selected text")
        << std::optional<QString>("top") << BookmarkFormat << "Intro"
        << "<A NAME=\"top\">Intro</A>";
    QTest::newRow("nothing selected") << std::optional<QString>("top") << BookmarkFormat << ""
                                      << "<A NAME=\"top\"></A>";
    // An empty answer given with OK still yields the full tag; it is a cancel that yields no text.
    QTest::newRow("OK with an empty name") << std::optional<QString>("") << BookmarkFormat
                                           << "Intro" << "<A NAME=\"\">Intro</A>";
    QTest::newRow("typed %1 stays literal") << std::optional<QString>("%1") << BookmarkFormat
                                            << "x" << "<A NAME=\"%1\">x</A>";
    // Filling the slots by two plain replacements would fail here: the second would hit the %s
    // inside "a%sb" and give "axb", leaving the real slot unfilled.
    QTest::newRow("typed %s is not a slot for the extra text")
        << std::optional<QString>("a%sb") << BookmarkFormat << "x"
        << "<A NAME=\"a%sb\">x</A>";
    QTest::newRow("extra text with %s stays literal")
        << std::optional<QString>("n") << BookmarkFormat << "%s%1"
        << "<A NAME=\"n\">%s%1</A>";
    QTest::newRow("typed blanks are kept") << std::optional<QString>("  a b ") << BookmarkFormat
                                           << "t" << "<A NAME=\"  a b \">t</A>";
    // QString compares null and empty as equal, so this row accepts either of them.
    QTest::newRow("cancel gives empty text")
        << std::optional<QString>() << BookmarkFormat << "Intro" << "";
}

void TestPromptFormat::promptFormat()
{
    QFETCH(std::optional<QString>, typed);
    QFETCH(QString, format);
    QFETCH(QString, extra);
    QFETCH(QString, expected);

    prompts.inputAnswers.enqueue(typed);
    QCOMPARE(PromptFormat(prompts, "Set BookMark", "BookMark Name", format, extra), expected);
}

void TestPromptFormat::asksWithCaptionPromptAndEmptyEntry()
{
    prompts.inputAnswers.enqueue(QStringLiteral("x"));
    PromptFormat(prompts, "Set BookMark", "BookMark Name", BookmarkFormat, "t");
    // The size is checked before at(0) is used, since at() needs a valid index and a failed
    // compare leaves the test here.
    QCOMPARE(prompts.inputs.size(), 1);
    QCOMPARE(prompts.inputs.at(0).caption, QStringLiteral("Set BookMark"));
    QCOMPARE(prompts.inputs.at(0).label, QStringLiteral("BookMark Name"));
    QCOMPARE(prompts.inputs.at(0).initial, QString());
    QVERIFY(prompts.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestPromptFormat)
#include "tst_promptformat.moc"
