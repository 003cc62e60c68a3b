#pragma once

// Small Hunspell dictionaries that a test writes into Enchant's user folder,
// under language codes no system has, so that results never depend on the
// dictionaries installed.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <utility>

namespace kivo::test {

// Without a conversion for the typographic apostrophe: it lists "don't"
// with the straight one only.
inline constexpr char TestAff[] = "SET UTF-8\n"
                                  "TRY esiantrolcdugmphbyfvkwzESIANTROLCDUGMPHBYFVKWZ'\n";
inline constexpr char TestDic[] = "12\n"
                                  "sunset\n"
                                  "sunlit\n"
                                  "paragraph\n"
                                  "hello\n"
                                  "world\n"
                                  "café\n"
                                  "don't\n"
                                  "sun\n"
                                  "sum\n"
                                  "sup\n"
                                  "sub\n"
                                  "sud\n";

inline const QStringList TestLanguages = {QStringLiteral("kv"), QStringLiteral("kv_AB"),
                                          QStringLiteral("kv_CD"), QStringLiteral("kv_KV")};

// The variable through which only some installed languages count.
inline constexpr char LanguagesVariable[] = "KIVO_SPELL_LANGUAGES";

// Writes the test dictionary under `language` into the "hunspell" folder of
// Enchant's user folder `folder`. False when a file cannot be written.
inline bool writeTestDictionary(const QString &folder, const QString &language)
{
    const QDir config(folder);
    if (!config.mkpath(QStringLiteral("hunspell")))
        return false;
    for (const auto &[suffix, text] : {std::pair{".aff", TestAff}, std::pair{".dic", TestDic}}) {
        QFile file(config.filePath(QStringLiteral("hunspell/") + language + QLatin1String(suffix)));
        const QByteArray bytes(text);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// Takes the test dictionary of `language` away again.
inline bool removeTestDictionary(const QString &folder, const QString &language)
{
    const QDir config(folder);
    bool removed = true;
    for (const char *suffix : {".aff", ".dic"})
        removed = QFile::remove(config.filePath(QStringLiteral("hunspell/") + language + QLatin1String(suffix))) && removed;
    return removed;
}

// Makes `folder` Enchant's user folder (ENCHANT_CONFIG_DIR) and writes the
// test dictionaries into its "hunspell" folder, where Enchant's Hunspell
// provider looks for the user's own; the personal word lists are kept
// beside it, as "<language>.dic". False when a file cannot be written.
inline bool installTestDictionaries(const QString &folder)
{
    qputenv("ENCHANT_CONFIG_DIR", QFile::encodeName(folder));
    for (const QString &language : TestLanguages) {
        if (!writeTestDictionary(folder, language))
            return false;
    }
    return true;
}

} // namespace kivo::test
