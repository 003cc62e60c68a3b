#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

namespace kivo {

// A spelling dictionary of the system's, through Enchant (which reads the
// installed Hunspell dictionaries and keeps the user's personal word list).
class SpellDictionary {
public:
    // The languages with an installed dictionary ("en_US", ...), sorted.
    static QStringList installedLanguages();
    // The installed language that best fits a language tag ("en-us",
    // "en_US.UTF-8" and "en" may all give "en_US"); empty when none does.
    static QString bestInstalled(const QString &tag);

    // The dictionary of `language`; not valid when none is installed.
    explicit SpellDictionary(const QString &language);
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary &) = delete;
    SpellDictionary &operator=(const SpellDictionary &) = delete;

    bool isValid() const;
    QString language() const;

    // True for a word of the dictionary, of the personal list, or ignored.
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
