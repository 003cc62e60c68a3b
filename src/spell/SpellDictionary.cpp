#include "SpellDictionary.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <enchant.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace kivo {

namespace {

// Beyond this many distinct words the cache starts again, so that a huge
// page of ever new words cannot grow it without end.
constexpr qsizetype MaxCachedWords = 200000;

// What every object shares: the words ignored until the program ends, and a
// count that moves whenever a word is ignored or added to a personal list,
// so that every object knows its cached results may be stale.
struct SharedSpellState {
    QMutex mutex;
    QSet<QString> ignored;
    std::atomic<quint64> generation{0};
};

SharedSpellState &sharedState()
{
    static SharedSpellState state;
    return state;
}

bool isIgnoredEverywhere(const QString &word)
{
    SharedSpellState &state = sharedState();
    QMutexLocker lock(&state.mutex);
    return state.ignored.contains(word);
}

// A language tag as Enchant writes it: "_" between its parts, without a
// character set (".UTF-8") or a modifier ("@euro").
QString normalizedTag(const QString &tag)
{
    QString result = tag.trimmed();
    const auto tail = std::find_if(result.cbegin(), result.cend(), [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('@');
    });
    result.truncate(tail - result.cbegin());
    result.replace(QLatin1Char('-'), QLatin1Char('_'));
    return result;
}

QString languagePart(const QString &normalized)
{
    return normalized.section(QLatin1Char('_'), 0, 0);
}

// The languages KIVO_SPELL_LANGUAGES names, when it is set.
std::optional<QStringList> languagesAllowedByEnvironment()
{
    if (!qEnvironmentVariableIsSet("KIVO_SPELL_LANGUAGES"))
        return std::nullopt;
    QStringList allowed;
    const QString value = qEnvironmentVariable("KIVO_SPELL_LANGUAGES");
    for (const QString &name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString tag = normalizedTag(name);
        if (!tag.isEmpty())
            allowed.append(tag);
    }
    return allowed;
}

bool isAllowedByEnvironment(const QString &language)
{
    const std::optional<QStringList> allowed = languagesAllowedByEnvironment();
    return !allowed || allowed->contains(normalizedTag(language), Qt::CaseInsensitive);
}

void collectDictionaryTag(const char *tag, const char *, const char *, const char *, void *user)
{
    static_cast<QStringList *>(user)->append(QString::fromUtf8(tag));
}

QStringList languagesEnchantKnows()
{
    QStringList tags;
    EnchantBroker *broker = enchant_broker_init();
    if (!broker)
        return tags;
    enchant_broker_list_dicts(broker, collectDictionaryTag, &tags);
    enchant_broker_free(broker);
    tags.removeDuplicates();
    tags.sort();
    return tags;
}

// Enchant's answer, kept for the whole process: a broker of its own for
// each question costs more than the question.
struct KeptLanguages {
    QMutex mutex;
    std::optional<QStringList> languages;
};

KeptLanguages &keptLanguages()
{
    static KeptLanguages kept;
    return kept;
}

QStringList languagesEnchantKnowsKept(bool askAgain)
{
    KeptLanguages &kept = keptLanguages();
    QMutexLocker lock(&kept.mutex);
    if (askAgain || !kept.languages)
        kept.languages = languagesEnchantKnows();
    return *kept.languages;
}

// The languages KIVO_SPELL_LANGUAGES lets count, among `languages`.
QStringList allowedByEnvironment(QStringList languages)
{
    if (const std::optional<QStringList> allowed = languagesAllowedByEnvironment()) {
        languages.removeIf([&](const QString &language) {
            return !allowed->contains(normalizedTag(language), Qt::CaseInsensitive);
        });
    }
    return languages;
}

// Among installed languages of one language part, the one that fits a bare
// language best: the language alone ("de"), then its own territory
// ("de_DE"), then the first in sorted order.
QString preferredOfLanguage(const QStringList &sameLanguage, const QString &language)
{
    for (const QString &candidate : sameLanguage) {
        if (candidate.compare(language, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    const QString ownTerritory = language + QLatin1Char('_') + language;
    for (const QString &candidate : sameLanguage) {
        if (candidate.compare(ownTerritory, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return sameLanguage.first();
}

} // namespace

struct SpellDictionary::Private {
    EnchantBroker *broker = nullptr;
    EnchantDict *dict = nullptr;
    QString language;
    mutable QHash<QString, bool> checked;
    mutable quint64 seenGeneration = 0;

    ~Private()
    {
        if (dict)
            enchant_broker_free_dict(broker, dict);
        if (broker)
            enchant_broker_free(broker);
    }

    bool enchantSaysCorrect(const QString &word) const
    {
        const QByteArray utf8 = word.toUtf8();
        // Below zero is Enchant's error: a word it cannot judge is not marked.
        return enchant_dict_check(dict, utf8.constData(), utf8.size()) <= 0;
    }

    bool checkUncached(const QString &word) const
    {
        if (isIgnoredEverywhere(word) || enchantSaysCorrect(word))
            return true;
        // Dictionaries that list "don't" with a straight apostrophe but have
        // no conversion for the typographic one still know "don’t".
        if (word.contains(QChar(0x2019))) {
            QString straight = word;
            straight.replace(QChar(0x2019), QLatin1Char('\''));
            return isIgnoredEverywhere(straight) || enchantSaysCorrect(straight);
        }
        return false;
    }

    void forgetStaleResults() const
    {
        const quint64 generation = sharedState().generation.load();
        if (generation != seenGeneration) {
            checked.clear();
            seenGeneration = generation;
        }
    }
};

QStringList SpellDictionary::installedLanguages()
{
    return allowedByEnvironment(languagesEnchantKnowsKept(false));
}

QStringList SpellDictionary::refreshInstalledLanguages()
{
    return allowedByEnvironment(languagesEnchantKnowsKept(true));
}

QString SpellDictionary::bestInstalled(const QString &tag)
{
    return normalizedTag(tag).isEmpty() ? QString() : bestOf(installedLanguages(), tag);
}

QString SpellDictionary::bestOf(const QStringList &languages, const QString &tag)
{
    const QString wanted = normalizedTag(tag);
    if (wanted.isEmpty())
        return {};
    QStringList installed = languages;
    installed.sort();
    for (const QString &language : installed) {
        if (normalizedTag(language).compare(wanted, Qt::CaseInsensitive) == 0)
            return language;
    }
    const QString wantedLanguage = languagePart(wanted);
    QStringList sameLanguage;
    for (const QString &language : installed) {
        if (languagePart(normalizedTag(language)).compare(wantedLanguage, Qt::CaseInsensitive) == 0)
            sameLanguage.append(language);
    }
    if (sameLanguage.isEmpty())
        return {};
    return preferredOfLanguage(sameLanguage, wantedLanguage);
}

SpellDictionary::SpellDictionary(const QString &language)
    : d(std::make_unique<Private>())
{
    d->language = language;
    d->seenGeneration = sharedState().generation.load();
    const QByteArray tag = normalizedTag(language).toUtf8();
    if (tag.isEmpty() || !isAllowedByEnvironment(language))
        return;
    d->broker = enchant_broker_init();
    if (!d->broker)
        return;
    d->dict = enchant_broker_request_dict(d->broker, tag.constData());
}

SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::isValid() const
{
    return d->dict != nullptr;
}

QString SpellDictionary::language() const
{
    return d->language;
}

bool SpellDictionary::isCorrect(QStringView word) const
{
    if (word.isEmpty() || !d->dict)
        return true;
    d->forgetStaleResults();
    const QString key = word.toString();
    const auto found = d->checked.constFind(key);
    if (found != d->checked.constEnd())
        return found.value();
    const bool correct = d->checkUncached(key);
    if (d->checked.size() >= MaxCachedWords)
        d->checked.clear();
    d->checked.insert(key, correct);
    return correct;
}

QStringList SpellDictionary::suggestions(QStringView word, int most) const
{
    QStringList result;
    if (word.isEmpty() || most <= 0 || !d->dict)
        return result;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char **list = enchant_dict_suggest(d->dict, utf8.constData(), utf8.size(), &count);
    if (!list)
        return result;
    for (size_t i = 0; i < count && result.size() < most; ++i) {
        const QString suggestion = QString::fromUtf8(list[i]);
        if (!suggestion.isEmpty() && !result.contains(suggestion))
            result.append(suggestion);
    }
    enchant_dict_free_string_list(d->dict, list);
    return result;
}

void SpellDictionary::addToPersonal(const QString &word)
{
    if (word.isEmpty() || !d->dict)
        return;
    const QByteArray utf8 = word.toUtf8();
    enchant_dict_add(d->dict, utf8.constData(), utf8.size());
    ++sharedState().generation;
    d->forgetStaleResults();
}

void SpellDictionary::ignore(const QString &word)
{
    if (word.isEmpty())
        return;
    SharedSpellState &state = sharedState();
    {
        QMutexLocker lock(&state.mutex);
        state.ignored.insert(word);
        ++state.generation;
    }
    if (d->dict) {
        const QByteArray utf8 = word.toUtf8();
        enchant_dict_add_to_session(d->dict, utf8.constData(), utf8.size());
    }
    d->forgetStaleResults();
}

} // namespace kivo
