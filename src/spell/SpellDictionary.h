#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace kivo {

// A spelling dictionary of the system's, through Enchant (which reads the
// installed Hunspell dictionaries and keeps the user's personal word list).
//
// Each object has an Enchant broker of its own, so a new object reads the
// personal word list anew, as the program does after a restart. It keeps the
// results of its checks (a large page repeats its words); a word added to the
// personal list or ignored, through any object, clears them. An object is
// used from one thread at a time.
//
// Tests and benchmarks: when the environment variable KIVO_SPELL_LANGUAGES
// is set, only the installed languages it names (comma-separated, "kv_KV,en_US")
// count as installed, for installedLanguages(), bestInstalled() and the
// constructor alike; set and empty, none does. Enchant finds dictionaries
// in the "hunspell" folder of its user folder too ($ENCHANT_CONFIG_DIR, else
// $XDG_CONFIG_HOME/enchant), where it also keeps the personal word lists.
//
// Enchant is asked for the installed languages once a process, and the
// answer is kept (asking costs a few milliseconds); refreshInstalledLanguages()
// asks again. The static functions may be called from any thread.
class SpellDictionary {
public:
    // The languages with an installed dictionary ("en_US", ...), sorted; as
    // Enchant named them when first asked, or when last refreshed.
    static QStringList installedLanguages();
    // Asks Enchant again (a dictionary may have been installed meanwhile),
    // keeps its answer and gives the installed languages as above.
    static QStringList refreshInstalledLanguages();
    // The installed language that best fits a language tag ("en-us",
    // "en_US.UTF-8" and "en" may all give "en_US"); empty when none does.
    static QString bestInstalled(const QString &tag);
    // The same choice among `languages`: "-" reads as "_", a ".UTF-8" or
    // "@..." tail is dropped; the same code in any letter case first, else
    // one of the same language: the language alone ("de"), its own
    // territory ("de_DE"), or the first in sorted order.
    static QString bestOf(const QStringList &languages, const QString &tag);

    // The dictionary of `language`; not valid when none is installed.
    explicit SpellDictionary(const QString &language);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    bool isValid() const;
    QString language() const;

    // True for a word of the dictionary, of the personal list, or ignored;
    // also for an empty word, and for every word when the dictionary is not
    // valid (without a dictionary nothing is marked).
    bool isCorrect(QStringView word) const;
    // At most `most` suggestions, best first.
    QStringList suggestions(QStringView word, int most = 7) const;
    // Into the user's personal word list, kept across restarts.
    void addToPersonal(const QString &word);
    // Counted as correct by every dictionary until the program ends.
    void ignore(const QString &word);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivo
