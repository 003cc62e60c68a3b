// The dictionaries loaded in the background: what a load gives, one
// dictionary per language while it is in use, and letting go of it after.
#include "SpellDictionary.h"
#include "SpellDictionaryLoads.h"
#include "TestDictionaries.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kivo;
using namespace kivo::test;

namespace {

// Keeps the event loop running while it waits, for up to 20 seconds. Asking for the result of an
// unfinished future would block without a limit, so a timeout gives null, which the callers'
// QVERIFY reports.
SharedSpellDictionary finished(const QFuture<SharedSpellDictionary> &future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 20000))
        return nullptr;
    return future.result();
}

} // namespace

class TestSpellDictionaryLoads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QVERIFY(installTestDictionaries(m_config.path()));
        qunsetenv(LanguagesVariable);
    }

    void cleanup() { qunsetenv(LanguagesVariable); }

    void loadsTheDictionaryOfTheLanguage()
    {
        const SharedSpellDictionary dictionary = finished(SpellDictionaryLoads::request(QStringLiteral("kv_KV")));
        QVERIFY(dictionary);
        QVERIFY(dictionary->isValid());
        QCOMPARE(dictionary->language(), QStringLiteral("kv_KV"));
        QVERIFY(dictionary->isCorrect(u"sunset"));
        QVERIFY(!dictionary->isCorrect(u"sunsett"));
    }

    void noDictionaryGivesNone_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("variable");
        // A null QByteArray leaves the variable unset; only the last row sets it, hiding kv_KV
        // although its files exist.
        QTest::newRow("a language no system has") << "zz_ZZ" << QByteArray();
        QTest::newRow("no language") << "" << QByteArray();
        QTest::newRow("installed, not named by the variable") << "kv_KV" << QByteArray("kv_AB");
    }
    void noDictionaryGivesNone()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, variable);
        if (!variable.isNull())
            qputenv(LanguagesVariable, variable);
        const QFuture<SharedSpellDictionary> future = SpellDictionaryLoads::request(language);
        // Waits here and not through finished(), whose null after a timeout would look like the
        // null expected below.
        QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
        // A load that finds nothing still delivers one result, a null pointer, so result() may be
        // called on it.
        QCOMPARE(future.resultCount(), 1);
        QVERIFY(!future.result());
        QVERIFY(!SpellDictionaryLoads::loaded(language));
    }

    // Two asking while it loads get the same object; one asking while it is
    // in use gets it at once.
    void oneDictionaryPerLanguageWhileInUse()
    {
        const QString language = QStringLiteral("kv_AB");
        const QFuture<SharedSpellDictionary> first = SpellDictionaryLoads::request(language);
        // Asked for without waiting for the first, so the two requests can meet while the load is
        // running.
        const QFuture<SharedSpellDictionary> second = SpellDictionaryLoads::request(language);
        const SharedSpellDictionary dictionary = finished(first);
        QVERIFY(dictionary);
        QCOMPARE(finished(second).get(), dictionary.get());
        const QFuture<SharedSpellDictionary> third = SpellDictionaryLoads::request(language);
        // No waiting here: as the dictionary is held above, the future has to come back already
        // finished.
        QVERIFY(third.isFinished());
        QCOMPARE(third.result().get(), dictionary.get());
        QCOMPARE(SpellDictionaryLoads::loaded(language).get(), dictionary.get());
    }

    // Once its users let go, the dictionary goes: switched off and on, the
    // program reads the personal word list anew.
    void theDictionaryGoesWithItsLastUser()
    {
        const QString language = QStringLiteral("kv_CD");
        std::weak_ptr<SpellDictionary> watched;
        {
            const QFuture<SharedSpellDictionary> future = SpellDictionaryLoads::request(language);
            const SharedSpellDictionary dictionary = finished(future);
            QVERIFY(dictionary);
            watched = dictionary;
        }
        // Tries again for a while, as the last reference may be let go slightly later.
        QTRY_VERIFY(watched.expired());
        QVERIFY(!SpellDictionaryLoads::loaded(language));
    }

private:
    QTemporaryDir m_config;
};

QTEST_GUILESS_MAIN(TestSpellDictionaryLoads)
#include "tst_spelldictionaryloads.moc"
