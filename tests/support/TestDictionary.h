#pragma once

// A small Hunspell dictionary of the test's own, under a language code no
// system has, installed where Enchant looks for the user's dictionaries
// ($ENCHANT_CONFIG_DIR/hunspell) and the only language the program sees
// (KIVO_SPELL_LANGUAGES). Enchant keeps the personal word lists in the same
// folder. Call install() before anything asks for a dictionary.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace kivo::test {

class TestDictionary {
public:
    static constexpr char Language[] = "kv_KV";

    // `words` for each language code; the first code is the default one.
    bool install(const QList<std::pair<QString, QStringList>> &languages)
    {
        if (!m_folder.isValid())
            return false;
        qputenv("ENCHANT_CONFIG_DIR", QFile::encodeName(m_folder.path()));
        QDir folder(m_folder.path());
        if (!folder.mkpath(QStringLiteral("hunspell")))
            return false;
        QStringList codes;
        for (const auto &[code, words] : languages) {
            const QByteArray aff = "SET UTF-8\nTRY esiantrolcdugmphbyfvkwzESIANTROLCDUGMPHBYFVKWZ'\n";
            const QByteArray dic = QByteArray::number(words.size()) + '\n' + words.join('\n').toUtf8() + '\n';
            if (!write(folder.filePath(QStringLiteral("hunspell/") + code + QStringLiteral(".aff")), aff)
                || !write(folder.filePath(QStringLiteral("hunspell/") + code + QStringLiteral(".dic")), dic))
                return false;
            codes << code;
        }
        qputenv("KIVO_SPELL_LANGUAGES", codes.join(',').toUtf8());
        return true;
    }

    // The personal word list Enchant keeps for `language`.
    QString personalList(const QString &language = QLatin1String(Language)) const
    {
        QFile file(QDir(m_folder.path()).filePath(language + QStringLiteral(".dic")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString path() const { return m_folder.path(); }

private:
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir m_folder;
};

} // namespace kivo::test
