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

// Makes `folder` Enchant's user folder (ENCHANT_CONFIG_DIR) and writes the
// test dictionaries into its "hunspell" folder, where Enchant's Hunspell
// provider looks for the user's own; the personal word lists are kept
// beside it, as "<language>.dic". False when a file cannot be written.
inline bool installTestDictionaries(const QString &folder)
{
    qputenv("ENCHANT_CONFIG_DIR", QFile::encodeName(folder));
    const QDir config(folder);
    if (!config.mkpath(QStringLiteral("hunspell")))
        return false;
    for (const QString &language : TestLanguages) {
        for (const auto &[suffix, text] : {std::pair{".aff", TestAff}, std::pair{".dic", TestDic}}) {
            QFile file(config.filePath(QStringLiteral("hunspell/") + language + QLatin1String(suffix)));
            const QByteArray bytes(text);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
    }
    return true;
}

} // namespace kivo::test
