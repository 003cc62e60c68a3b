/*
 * Checks spelling, suggestions, personal and ignored words, and the choice of a language, against
 * small dictionaries written into a temporary folder. initTestCase points Enchant at that folder
 * before the first dictionary object is made. Tests narrow the installed languages through the
 * environment variable, which cleanup unsets after each of them. The folder, the ignored words and
 * the kept list of languages are shared by the whole run, so tests that add words use words of
 * their own, and the one that installs a language takes it away again.
 */
#include "SpellDictionary.h"
#include "TestDictionaries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kivo;

using namespace kivo::test;

class TestSpellDictionary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void checksWords_data();
    void checksWords();
    void repeatedCheckGivesTheSameAnswer();
    void suggestsTheCorrection();
    void suggestionsKeepToTheLimit_data();
    void suggestionsKeepToTheLimit();
    void personalWordKeptAcrossRestart();
    void ignoredWordCorrectForEveryObject();
    void installedLanguagesListsTheTestDictionaries();
    void installedLanguagesAreKeptUntilAskedAgain();
    void environmentNamesTheInstalledLanguages_data();
    void environmentNamesTheInstalledLanguages();
    void noLanguageInstalledGivesAnInvalidDictionary();
    void unknownLanguageGivesAnInvalidDictionary();
    void bestInstalled_data();
    void bestInstalled();
    void bestOf_data();
    void bestOf();

private:
    // Not a slot, so Qt Test does not take it for a test.
    QString personalListText(const QString &language) const;

    // One folder for the whole run, deleted with the test object. Personal words written by one
    // test are still there for the tests after it.
    QTemporaryDir m_config;
};

void TestSpellDictionary::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Also sets ENCHANT_CONFIG_DIR, so it has to come before anything asks Enchant for a language.
    QVERIFY(installTestDictionaries(m_config.path()));
    // A value inherited from the environment would hide some of the test languages.
    qunsetenv(LanguagesVariable);
}

// Runs even when a test stops at a failed check, so a narrowed list of languages never reaches the
// next test.
void TestSpellDictionary::cleanup()
{
    qunsetenv(LanguagesVariable);
}

// Reads "<language>.dic" in the folder itself, not the dictionary of the same name under
// "hunspell". A list that cannot be opened gives an empty text, so checks that a word is absent
// also hold when no list was ever written.
QString TestSpellDictionary::personalListText(const QString &language) const
{
    QFile file(QDir(m_config.path()).filePath(language + QStringLiteral(".dic")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void TestSpellDictionary::checksWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");

    QTest::newRow("a word of the dictionary") << "sunset" << true;
    QTest::newRow("a misspelt word") << "sunsett" << false;
    QTest::newRow("a word the dictionary lacks") << "moonrise" << false;
    // The dictionary has "sunset" in small letters only; Hunspell accepts the capitalised forms of
    // such a word.
    QTest::newRow("capitalised at a sentence's start") << "Sunset" << true;
    QTest::newRow("all capitals") << "SUNSET" << true;
    QTest::newRow("accented letter") << "café" << true;
    QTest::newRow("accent left out") << "cafe" << false;
    QTest::newRow("straight apostrophe") << "don't" << true;
    // Only "don't" with the straight apostrophe is listed and the affix file converts nothing, so
    // this passes only if U+2019 is treated like the straight one.
    QTest::newRow("typographic apostrophe") << QStringLiteral("don\u2019t") << true;
    // The apostrophe alone must not make a word correct: "dont't" is not listed either.
    QTest::newRow("typographic apostrophe in a wrong word") << QStringLiteral("dont\u2019t") << false;
    // An empty word counts as correct, so nothing is marked for it.
    QTest::newRow("empty word") << "" << true;
}

void TestSpellDictionary::checksWords()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    const SpellDictionary dictionary(QStringLiteral("kv_KV"));
    QVERIFY(dictionary.isValid());
    QCOMPARE(dictionary.language(), QStringLiteral("kv_KV"));
    QCOMPARE(dictionary.isCorrect(word), correct);
}

void TestSpellDictionary::repeatedCheckGivesTheSameAnswer()
{
    const SpellDictionary dictionary(QStringLiteral("kv_KV"));
    // The later rounds may be answered from what the object remembered in the first. A right and a
    // wrong word are asked in turn, so that neither answer can stand in for the other.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(dictionary.isCorrect(u"hello"));
        QVERIFY(!dictionary.isCorrect(u"helo"));
    }
}

void TestSpellDictionary::suggestsTheCorrection()
{
    const SpellDictionary dictionary(QStringLiteral("kv_KV"));
    const QStringList suggestions = dictionary.suggestions(u"sunsett");
    QVERIFY(!suggestions.isEmpty());
    // The order counts: the nearest word, one letter shorter, has to come first.
    QCOMPARE(suggestions.first(), QStringLiteral("sunset"));
}

void TestSpellDictionary::suggestionsKeepToTheLimit_data()
{
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("expected");

    // "sux" is one letter from sun, sum, sup, sub and sud.
    QTest::newRow("room for all") << 7 << 5;
    // Here the limit decides; in the row above, the five words there are.
    QTest::newRow("fewer than there are") << 2 << 2;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("none asked for") << 0 << 0;
    // A negative limit acts like 0 and must not be read as "no limit".
    QTest::newRow("a negative limit") << -3 << 0;
}

void TestSpellDictionary::suggestionsKeepToTheLimit()
{
    QFETCH(int, most);
    QFETCH(int, expected);
    const SpellDictionary dictionary(QStringLiteral("kv_KV"));
    const QStringList suggestions = dictionary.suggestions(u"sux", most);
    QCOMPARE(suggestions.size(), expected);
    const QStringList near = {QStringLiteral("sun"), QStringLiteral("sum"), QStringLiteral("sup"),
                              QStringLiteral("sub"), QStringLiteral("sud")};
    // The five words are equally near, so their order is left open: with a limit of 2, any two of
    // them will do.
    for (const QString &suggestion : suggestions)
        QVERIFY2(near.contains(suggestion), qPrintable(suggestion));
}

void TestSpellDictionary::personalWordKeptAcrossRestart()
{
    const QString word = QStringLiteral("kivopersonal");
    {
        SpellDictionary dictionary(QStringLiteral("kv_KV"));
        QVERIFY(!dictionary.isCorrect(word));  // and remembered as wrong
        dictionary.addToPersonal(word);
        // The word was judged wrong a moment ago; adding it must replace that remembered answer.
        QVERIFY(dictionary.isCorrect(word));
    }
    QVERIFY(personalListText(QStringLiteral("kv_KV")).contains(word));
    const SpellDictionary restarted(QStringLiteral("kv_KV"));
    QVERIFY(restarted.isCorrect(word));
    // The personal list is the language's own.
    const SpellDictionary other(QStringLiteral("kv_AB"));
    QVERIFY(!other.isCorrect(word));
}

void TestSpellDictionary::ignoredWordCorrectForEveryObject()
{
    const QString word = QStringLiteral("kivoignored");
    // All three objects exist, and have judged the word wrong, before it is ignored. The call on
    // one must therefore undo the answers remembered by the others, also for another language.
    SpellDictionary first(QStringLiteral("kv_KV"));
    const SpellDictionary second(QStringLiteral("kv_KV"));
    const SpellDictionary otherLanguage(QStringLiteral("kv_AB"));
    QVERIFY(!first.isCorrect(word));
    QVERIFY(!second.isCorrect(word));  // and remembered as wrong
    QVERIFY(!otherLanguage.isCorrect(word));

    first.ignore(word);
    QVERIFY(first.isCorrect(word));
    QVERIFY(second.isCorrect(word));
    QVERIFY(otherLanguage.isCorrect(word));
    // An object made after the call knows the ignored word as well.
    QVERIFY(SpellDictionary(QStringLiteral("kv_CD")).isCorrect(word));
    // Only until the program ends: never written to the personal list.
    QVERIFY(!personalListText(QStringLiteral("kv_KV")).contains(word));
}

void TestSpellDictionary::installedLanguagesListsTheTestDictionaries()
{
    const QStringList installed = SpellDictionary::installedLanguages();
    // The system may have dictionaries of its own, so the test languages must be among the
    // installed ones but need not be the only ones.
    for (const QString &language : TestLanguages)
        QVERIFY2(installed.contains(language), qPrintable(installed.join(u',')));
    QStringList sorted = installed;
    sorted.sort();
    QCOMPARE(installed, sorted);
    // A set drops duplicates, so equal sizes mean that no language is listed twice.
    QCOMPARE(installed.size(), QSet<QString>(installed.cbegin(), installed.cend()).size());
}

// Enchant is asked once; a dictionary installed later counts once the
// languages are asked for again, and one taken away no longer does.
void TestSpellDictionary::installedLanguagesAreKeptUntilAskedAgain()
{
    // A code outside TestLanguages, so that installing and removing it disturbs no other test.
    const QString later = QStringLiteral("qk_QK");
    const QStringList before = SpellDictionary::installedLanguages();
    QVERIFY(!before.contains(later));
    QVERIFY(writeTestDictionary(m_config.path(), later));
    // The files are in place by now, but both calls still answer from the kept list.
    QCOMPARE(SpellDictionary::installedLanguages(), before);
    QCOMPARE(SpellDictionary::bestInstalled(later), QString());

    const QStringList refreshed = SpellDictionary::refreshInstalledLanguages();
    QVERIFY2(refreshed.contains(later), qPrintable(refreshed.join(u',')));
    QCOMPARE(SpellDictionary::installedLanguages(), refreshed);
    QCOMPARE(SpellDictionary::bestInstalled(QStringLiteral("qk-qk")), later);
    // The variable still decides among the kept languages.
    qputenv(LanguagesVariable, "qk_QK");
    // No refresh is needed after setting the variable, as it is applied each time the languages
    // are asked for.
    QCOMPARE(SpellDictionary::installedLanguages(), QStringList{later});

    // The earlier list was taken with the variable unset, so it is unset again before the
    // comparison. The refresh at the end also clears the removed language from the kept list for
    // the tests that follow.
    qunsetenv(LanguagesVariable);
    QVERIFY(removeTestDictionary(m_config.path(), later));
    QCOMPARE(SpellDictionary::refreshInstalledLanguages(), before);
}

void TestSpellDictionary::environmentNamesTheInstalledLanguages_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("expected");

    // The result is sorted, whatever order the variable names the languages in.
    QTest::newRow("two named") << "kv_KV,kv_AB" << QStringList{"kv_AB", "kv_KV"};
    QTest::newRow("blanks and an empty entry") << " kv_CD , ,kv_AB" << QStringList{"kv_AB", "kv_CD"};
    // The variable can only narrow the installed languages; naming one does not make it exist.
    QTest::newRow("a named language not installed") << "kv_KV,zz_ZZ" << QStringList{"kv_KV"};
    QTest::newRow("written with a hyphen") << "kv-cd" << QStringList{"kv_CD"};
    // Set but empty means no language at all, unlike unset, which lets all installed ones count.
    QTest::newRow("set and empty") << "" << QStringList{};
}

void TestSpellDictionary::environmentNamesTheInstalledLanguages()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, expected);
    qputenv(LanguagesVariable, variable.toUtf8());
    QCOMPARE(SpellDictionary::installedLanguages(), expected);
    // The constructor obeys the variable too: with "kv_KV,kv_AB", a kv_CD dictionary is invalid
    // although its files are there.
    for (const QString &language : TestLanguages)
        QCOMPARE(SpellDictionary(language).isValid(), expected.contains(language));
}

void TestSpellDictionary::noLanguageInstalledGivesAnInvalidDictionary()
{
    qputenv(LanguagesVariable, "");
    QCOMPARE(SpellDictionary::bestInstalled(QStringLiteral("kv_KV")), QString());
    SpellDictionary dictionary(QStringLiteral("kv_KV"));
    QVERIFY(!dictionary.isValid());
    // An invalid dictionary still tells which language was asked for.
    QCOMPARE(dictionary.language(), QStringLiteral("kv_KV"));
    QVERIFY(dictionary.isCorrect(u"sunsett"));  // nothing is marked
    QCOMPARE(dictionary.suggestions(u"sunsett"), QStringList());
    // Without a dictionary, adding a word does nothing and writes no list; the ignore below has
    // only to return.
    dictionary.addToPersonal(QStringLiteral("kivonowhere"));
    QVERIFY(!personalListText(QStringLiteral("kv_KV")).contains(QStringLiteral("kivonowhere")));
    dictionary.ignore(QStringLiteral("kivonowhereignored"));
}

void TestSpellDictionary::unknownLanguageGivesAnInvalidDictionary()
{
    const SpellDictionary dictionary(QStringLiteral("zz_ZZ"));
    QVERIFY(!dictionary.isValid());
    QVERIFY(dictionary.isCorrect(u"sunsett"));
    QCOMPARE(dictionary.suggestions(u"sunsett"), QStringList());
    // An empty code is no request for a default language.
    QVERIFY(!SpellDictionary(QString()).isValid());
}

// The rows fix an order of choice: the exact code, the bare language, the territory named like the
// language, then the first in sorted order. For "kv-ZZ" among kv_AB, kv_CD and kv_KV the first two
// fail and the third gives kv_KV.
void TestSpellDictionary::bestInstalled_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    const QString three = QStringLiteral("kv_AB,kv_CD,kv_KV");
    QTest::newRow("exact code") << three << "kv_CD" << "kv_CD";
    QTest::newRow("other case, hyphen") << three << "KV-cd" << "kv_CD";
    QTest::newRow("character set dropped") << three << "kv_AB.UTF-8" << "kv_AB";
    QTest::newRow("modifier dropped") << three << "kv_CD@euro" << "kv_CD";
    QTest::newRow("blanks around") << three << " kv_AB " << "kv_AB";
    QTest::newRow("language alone: its own territory") << three << "kv" << "kv_KV";
    QTest::newRow("territory not installed: its own territory") << three << "kv-ZZ" << "kv_KV";
    QTest::newRow("language alone: first sorted") << "kv_CD,kv_AB" << "kv" << "kv_AB";
    // The character set is cut off first; kv_ZZ is then missing, and so are kv and kv_KV, which
    // leaves kv_CD.
    QTest::newRow("the only one of its language") << "kv_CD" << "kv_ZZ.UTF-8" << "kv_CD";
    QTest::newRow("the language's own dictionary") << "kv,kv_KV" << "kv_ZZ" << "kv";
    QTest::newRow("exact code beside the language's own") << "kv,kv_KV" << "kv_KV" << "kv_KV";
    QTest::newRow("language not installed") << three << "zz_ZZ" << "";
    QTest::newRow("empty tag") << three << "" << "";
    // Nothing is left once the tail is cut off, so there is no language to look for.
    QTest::newRow("only a tail") << three << ".UTF-8" << "";
    QTest::newRow("none installed") << "" << "kv_KV" << "";
}

void TestSpellDictionary::bestInstalled()
{
    QFETCH(QString, installed);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    // The variable can only pick among the four languages written by initTestCase, which is why
    // the rows use no others.
    qputenv(LanguagesVariable, installed.toUtf8());
    QCOMPARE(SpellDictionary::bestInstalled(tag), expected);
}

// The same choice made from a list the caller passes in. Neither Enchant nor the variable plays a
// part, so the rows can use real codes that need not be installed.
void TestSpellDictionary::bestOf_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    const QStringList three = {"en_US", "de_DE", "en_GB"};
    QTest::newRow("a locale's name") << three << "en_US.UTF-8" << "en_US";
    QTest::newRow("a page's language tag") << three << "en-us" << "en_US";
    QTest::newRow("another territory: the language's own") << three << "de-AT" << "de_DE";
    // There is no "en" and no "en_EN", so sorting decides: en_GB comes before en_US although it is
    // last in the list.
    QTest::newRow("language alone: first sorted") << three << "en" << "en_GB";
    QTest::newRow("language alone, list not sorted") << QStringList{"kv_CD", "kv_AB"} << "kv" << "kv_AB";
    QTest::newRow("not in the list") << three << "fr_FR" << "";
    QTest::newRow("empty list") << QStringList() << "en_US" << "";
}

void TestSpellDictionary::bestOf()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(SpellDictionary::bestOf(languages, tag), expected);
}

// No widgets are used, so a plain QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestSpellDictionary)
#include "tst_spelldictionary.moc"
