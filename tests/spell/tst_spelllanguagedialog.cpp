// "Spelling Language": the installed dictionaries by name and code, the
// current one selected, chosen with the mouse or the keyboard.
#include "SpellLanguageDialog.h"

#include "ModalDialogDriver.h"
#include "SpellDictionary.h"
#include "TestDictionaries.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kivo;
using namespace kivo::test;

// Lets a data column hold the expected result of chooses(). An empty optional there means that the
// dialog was cancelled, which differs from a chosen code that is empty.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using Act = std::function<void(SpellLanguageDialog &)>;

// Reads the codes from the items' user data, since the text of an item is the display name and not
// the code.
QStringList listedCodes(const SpellLanguageDialog &dialog)
{
    QStringList codes;
    for (int row = 0; row < dialog.LB_Languages->count(); ++row)
        codes << dialog.LB_Languages->item(row)->data(Qt::UserRole).toString();
    return codes;
}

QStringList listedTexts(const SpellLanguageDialog &dialog)
{
    QStringList texts;
    for (int row = 0; row < dialog.LB_Languages->count(); ++row)
        texts << dialog.LB_Languages->item(row)->text();
    return texts;
}

// A failed check returns from this helper only: the test is marked as failed, but the caller goes
// on with the row that was current before.
void selectCode(SpellLanguageDialog &dialog, const QString &code)
{
    const int row = int(listedCodes(dialog).indexOf(code));
    QVERIFY(row >= 0);
    dialog.LB_Languages->setCurrentRow(row);
}

} // namespace

// Some tests build the dialog from a list of codes and read its widgets without showing it. The
// others go through choose(), which returns only when the dialog has ended, so each of them makes
// a ModalDialogDriver first and acts from inside its callback.
class TestSpellLanguageDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void displayName_data();
    void displayName();
    void listsTheLanguagesGiven();
    void selectsTheCurrentLanguage_data();
    void selectsTheCurrentLanguage();
    void emptyListSaysWhatToInstall();
    void chooses_data();
    void chooses();
    void noDictionaryChoosesNothing();
    void listsADictionaryInstalledMeanwhile();

private:
    // Shared by all tests of the run, so a test that writes another dictionary here has to remove
    // it again.
    QTemporaryDir m_config;
};

void TestSpellLanguageDialog::initTestCase()
{
    // A failure in initTestCase() keeps QTest from running any of the tests, which could not work
    // without the dictionaries.
    QVERIFY(m_config.isValid());
    QVERIFY(installTestDictionaries(m_config.path()));
}

void TestSpellLanguageDialog::cleanup()
{
    // Runs after every data row too, so the languages set by one test do not limit the next.
    qunsetenv(LanguagesVariable);
    // A modal dialog left open would be found by the driver of the next test.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSpellLanguageDialog::displayName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");

    QTest::newRow("language and territory") << "de_DE" << QStringLiteral("Deutsch (Deutschland) \u2014 de_DE");
    // The hyphen is understood when the names are looked up, but the code is shown as it was
    // given.
    QTest::newRow("written with a hyphen") << "pt-BR" << QStringLiteral("português (Brasil) \u2014 pt-BR");
    QTest::newRow("language alone") << "fr" << QStringLiteral("français \u2014 fr");
    // Only the territory is dropped from the name; the code after the dash still tells this entry
    // from a plain "de".
    QTest::newRow("a territory Qt has no data for") << "de_XX" << QStringLiteral("Deutsch \u2014 de_XX");
    QTest::newRow("a language Qt does not know") << "zz_ZZ" << "zz_ZZ";
}

void TestSpellLanguageDialog::displayName()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QCOMPARE(SpellLanguageDialog::displayName(code), shown);
}

void TestSpellLanguageDialog::listsTheLanguagesGiven()
{
    const QStringList languages = {"de_CH", "fr", "zz_ZZ"};
    SpellLanguageDialog dialog(languages, QStringLiteral("fr"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Spelling Language"));
    QCOMPARE(listedCodes(dialog), languages);
    QCOMPARE(listedTexts(dialog), (QStringList{SpellLanguageDialog::displayName("de_CH"),
                                               SpellLanguageDialog::displayName("fr"), "zz_ZZ"}));
    // The dialog is never shown here, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the label would appear along with the dialog.
    QVERIFY(!dialog.LA_None->isVisibleTo(&dialog));
    QVERIFY(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(dialog.chosenLanguage(), QStringLiteral("fr"));
}

void TestSpellLanguageDialog::selectsTheCurrentLanguage_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selected");

    QTest::newRow("the current code") << "kv_CD" << "kv_CD";
    // Letter case, the hyphen and the encoding suffix do not count in the comparison.
    QTest::newRow("in another spelling") << "KV-ab.UTF-8" << "kv_AB";
    // "kv_KV" is the last of the three listed, so this row tells the language's own territory
    // apart from a mere fall back to the first entry.
    QTest::newRow("another territory: the language's own") << "kv_ZZ" << "kv_KV";
    QTest::newRow("a language not installed: the first") << "zz_ZZ" << "kv_AB";
    QTest::newRow("no current language: the first") << "" << "kv_AB";
}

void TestSpellLanguageDialog::selectsTheCurrentLanguage()
{
    QFETCH(QString, current);
    QFETCH(QString, selected);
    SpellLanguageDialog dialog({"kv_AB", "kv_CD", "kv_KV"}, current);
    QCOMPARE(dialog.chosenLanguage(), selected);
    // The current item and the selected one are separate states in a list widget; the user sees
    // the selection.
    QVERIFY(dialog.LB_Languages->currentItem()->isSelected());
}

void TestSpellLanguageDialog::emptyListSaysWhatToInstall()
{
    SpellLanguageDialog dialog({}, QStringLiteral("en_US"));
    QCOMPARE(dialog.LB_Languages->count(), 0);
    QVERIFY(dialog.LA_None->isVisibleTo(&dialog));
    QVERIFY(dialog.LA_None->text().contains(QLatin1String("hunspell-en-us")));
    QVERIFY(!dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    // The current language "en_US" is not handed back when it is not in the list.
    QCOMPARE(dialog.chosenLanguage(), QString());
}

void TestSpellLanguageDialog::chooses_data()
{
    // The rows start from the list "kv_AB", "kv_CD", "kv_KV" with "kv_CD" current, so one step
    // down reaches "kv_KV" and one step up "kv_AB".
    QTest::addColumn<Act>("act");
    QTest::addColumn<std::optional<QString>>("chosen");

    QTest::newRow("OK keeps the current one") << Act([](SpellLanguageDialog &dialog) {
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    }) << std::optional<QString>("kv_CD");
    QTest::newRow("another one, then OK") << Act([](SpellLanguageDialog &dialog) {
        selectCode(dialog, "kv_KV");
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    }) << std::optional<QString>("kv_KV");
    QTest::newRow("another one, then Cancel") << Act([](SpellLanguageDialog &dialog) {
        selectCode(dialog, "kv_KV");
        dialog.Buttons->button(QDialogButtonBox::Cancel)->click();
    }) << std::optional<QString>();
    QTest::newRow("arrow down and Enter") << Act([](SpellLanguageDialog &dialog) {
        QTest::keyClick(dialog.LB_Languages, Qt::Key_Down);
        QTest::keyClick(dialog.LB_Languages, Qt::Key_Return);
    }) << std::optional<QString>("kv_KV");
    // The step up has already moved to "kv_AB"; Escape must drop that choice.
    QTest::newRow("arrow up and Escape") << Act([](SpellLanguageDialog &dialog) {
        QTest::keyClick(dialog.LB_Languages, Qt::Key_Up);
        QTest::keyClick(dialog.LB_Languages, Qt::Key_Escape);
    }) << std::optional<QString>();
    QTest::newRow("a double click") << Act([](SpellLanguageDialog &dialog) {
        QListWidget *list = dialog.LB_Languages;
        // Row 0 is "kv_AB", not the current one, so the result shows that the click chose it. The
        // rectangle is in viewport coordinates, hence the clicks go to the viewport.
        const QRect rect = list->visualItemRect(list->item(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }) << std::optional<QString>("kv_AB");
}

// Among the installed languages (the test's, through KIVO_SPELL_LANGUAGES),
// the current one "kv_CD" between "kv_AB" and "kv_KV".
void TestSpellLanguageDialog::chooses()
{
    QFETCH(Act, act);
    QFETCH(std::optional<QString>, chosen);
    // Given in reverse, so that the order checked in the dialog cannot simply be the order of the
    // variable.
    qputenv(LanguagesVariable, "kv_KV,kv_CD,kv_AB");
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Measured while the dialog is open but checked after choose(). A failed comparison in the
    // callback leaves only the callback, before `act` runs; the driver's guard then closes the
    // dialog.
    bool placed = false;
    ModalDialogDriver<SpellLanguageDialog> driver([&](SpellLanguageDialog &dialog) {
        QCOMPARE(listedCodes(dialog), (QStringList{"kv_AB", "kv_CD", "kv_KV"}));
        QCOMPARE(dialog.chosenLanguage(), QStringLiteral("kv_CD"));
        placed = dialog.screen()->availableGeometry().contains(dialog.frameGeometry());
        act(dialog);
    });
    QCOMPARE(SpellLanguageDialog::choose(&owner, QStringLiteral("kv_CD")), chosen);
    QVERIFY(placed);
}

void TestSpellLanguageDialog::noDictionaryChoosesNothing()
{
    qputenv(LanguagesVariable, "");
    ModalDialogDriver<SpellLanguageDialog> driver([](SpellLanguageDialog &dialog) {
        QCOMPARE(dialog.LB_Languages->count(), 0);
        QTest::keyClick(dialog.LB_Languages, Qt::Key_Return);  // OK is off: nothing happens
        QVERIFY(dialog.isVisible());
        dialog.Buttons->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(SpellLanguageDialog::choose(nullptr, QStringLiteral("en_US")), std::optional<QString>());
}

// The list is asked of Enchant again as the dialog opens: a dictionary
// installed since the languages were first asked for is offered.
void TestSpellLanguageDialog::listsADictionaryInstalledMeanwhile()
{
    const QString later = QStringLiteral("qk_QK");
    // Also makes sure that the languages have been asked for before the new dictionary is written.
    // Without this call choose() could be the first to ask, and the test would not show that the
    // list is renewed.
    QVERIFY(!SpellDictionary::installedLanguages().contains(later));
    QVERIFY(writeTestDictionary(m_config.path(), later));
    QStringList listed;
    ModalDialogDriver<SpellLanguageDialog> driver([&](SpellLanguageDialog &dialog) {
        listed = listedCodes(dialog);
        selectCode(dialog, later);
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<QString> chosen = SpellLanguageDialog::choose(nullptr, QStringLiteral("kv_KV"));
    // The dictionary is removed and the list renewed before the results are checked, because a
    // failed check returns at once and would leave "qk_QK" to later tests.
    QVERIFY(removeTestDictionary(m_config.path(), later));
    SpellDictionary::refreshInstalledLanguages();
    QVERIFY2(listed.contains(later), qPrintable(listed.join(u',')));
    QCOMPARE(chosen, std::optional<QString>(later));
}

QTEST_MAIN(TestSpellLanguageDialog)
#include "tst_spelllanguagedialog.moc"
