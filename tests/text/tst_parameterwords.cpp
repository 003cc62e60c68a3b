// The launch bar's parameter split into arguments: blanks separate, double
// and balanced single quotes group, nothing else has a shell meaning.
#include "ParameterWords.h"

#include <QProcess>
#include <QTest>

using namespace kivo;

// The first table states the expected words outright; the second takes them from
// QProcess::splitCommand at run time, so it follows the Qt in use.
class TestParameterWords : public QObject {
    Q_OBJECT
private slots:
    void splits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{};
        // Blanks at either end give no empty words, and a tab separates like a space.
        QTest::newRow("blanks separate, runs of them once")
            << QStringLiteral(" -a  b\tc ") << QStringList{"-a", "b", "c"};
        QTest::newRow("single quotes group two words")
            << QStringLiteral("-x 'two words'") << QStringList{"-x", "two words"};
        QTest::newRow("single quotes keep their blanks as they are")
            << QStringLiteral("'  a  b  '") << QStringList{"  a  b  "};
        QTest::newRow("apostrophe inside a word stays")
            << QStringLiteral("Bob's page") << QStringList{"Bob's", "page"};
        // Pairing up the two apostrophes would wrongly group "s and Ann" and give the single word
        // "Bobs and Anns".
        QTest::newRow("two apostrophes inside words stay")
            << QStringLiteral("Bob's and Ann's") << QStringList{"Bob's", "and", "Ann's"};
        QTest::newRow("lone opening quote stays a character")
            << QStringLiteral("'open end") << QStringList{"'open", "end"};
        // The quote before the s must not close the group, as a letter follows it; the one before
        // the blank does.
        QTest::newRow("apostrophe inside a single-quoted group")
            << QStringLiteral("'Bob's page' next") << QStringList{"Bob's page", "next"};
        // A group may open after the equals sign and joins the text before it, so one argument
        // comes out, without its quotes.
        QTest::newRow("group after an equals sign")
            << QStringLiteral("--title='My page' -v") << QStringList{"--title=My page", "-v"};
        QTest::newRow("double quotes group as splitCommand reads them")
            << QStringLiteral("-a \"b c\" d") << QStringList{"-a", "b c", "d"};
        // Read from the left: one quote opens the group, three give a literal quote before hi,
        // three more give the one after it, and the last closes the group.
        QTest::newRow("three double quotes are one literal quote")
            << QStringLiteral("\"say \"\"\"hi\"\"\"\"") << QStringList{"say \"hi\""};
        QTest::newRow("single quote inside double quotes is a character")
            << QStringLiteral("\"it's 'here'\"") << QStringList{"it's 'here'"};
        QTest::newRow("double quotes inside single quotes are characters")
            << QStringLiteral("'a \"b\" c'") << QStringList{"a \"b\" c"};
        // Differs from a shell, which would pass an empty argument here.
        QTest::newRow("empty single-quoted group gives no argument")
            << QStringLiteral("a '' b") << QStringList{"a", "b"};
        // The backslash does not escape the blank, so the text still splits there and the
        // backslash stays in its word.
        QTest::newRow("no other shell meaning")
            << QStringLiteral("$(rm x) *.htm a\\ b;|") << QStringList{"$(rm", "x)", "*.htm", "a\\", "b;|"};
    }
    void splits()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(splitParameterWords(text), words);
    }

    // Without single quotes the words are exactly those of QProcess::splitCommand,
    // which the runner uses for every other command line.
    void agreesWithSplitCommandWithoutSingleQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("-a b  c");
        QTest::newRow("quoted") << QStringLiteral("-a \"b c\" \"\"\"x\"\"\"");
        QTest::newRow("empty quotes") << QStringLiteral("a \"\" b");
        QTest::newRow("open quote to the end") << QStringLiteral("a \"b c");
    }
    // No expected words are written down: whatever splitCommand makes of empty or unclosed double
    // quotes is right by definition.
    void agreesWithSplitCommandWithoutSingleQuotes()
    {
        QFETCH(QString, text);
        QCOMPARE(splitParameterWords(text), QProcess::splitCommand(text));
    }
};

QTEST_GUILESS_MAIN(TestParameterWords)
#include "tst_parameterwords.moc"
