/*
 * Answers what HTML allows from constant tables. The element, attribute and value tables are
 * turned into sorted lists and hashes once, in a single shared Vocabulary that stays unchanged
 * afterwards; lookups lower-case the names they are given to fit its keys. Character references
 * skip that step and are searched directly in their sorted table.
 */
#include "HtmlVocabulary.h"

#include "HtmlVocabularyData.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace kivo {

namespace {

using namespace vocabulary;

struct ElementInfo {
    bool isVoid = false;
    bool obsolete = false;
    QStringList attributes;  // own and global, sorted
};

// Repeated blanks give no empty words, and an empty text gives an empty list.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Only the attribute is lower-cased here; the element must come in lower case already. "input" and
// "TYPE" give "input type".
QString valueKey(const QString &element, QStringView attribute)
{
    return element + QLatin1Char(' ') + attribute.toString().toLower();
}

// The tables read into lookups once, at first use.
struct Vocabulary {
    QStringList elementNames;
    QStringList global;
    QHash<QString, ElementInfo> elements;
    QHash<QString, QStringList> values;  // "element attribute", or "* attribute"

    Vocabulary()
    {
        global = words(GlobalAttributes);
        global.sort();
        for (int i = 0; i < ElementCount; ++i) {
            const ElementEntry &entry = Elements[i];
            ElementInfo info{entry.isVoid, entry.obsolete, words(entry.attributes) + global};
            info.attributes.sort();
            // An element may list an attribute that is also global; it is kept once, and removing
            // duplicates leaves the sorted order as it is.
            info.attributes.removeDuplicates();
            elements.insert(QString::fromLatin1(entry.name), info);
            elementNames.append(QString::fromLatin1(entry.name));
        }
        elementNames.sort();
        // A row naming several elements is stored once for each of them, and "*" is stored like an
        // element name. A later row with the same key replaces the earlier one.
        for (int i = 0; i < ValueCount; ++i)
            for (const QString &element : words(Values[i].elements))
                values.insert(valueKey(element, QString::fromLatin1(Values[i].attribute)), words(Values[i].values));
    }

    // The pointer leads into the hash and stays valid because nothing is inserted after
    // construction. Null means an unknown element.
    const ElementInfo *find(QStringView name) const
    {
        const auto it = elements.constFind(name.toString().toLower());
        return it == elements.constEnd() ? nullptr : &it.value();
    }
};

const Vocabulary &vocabularyTables()
{
    static const Vocabulary tables;
    return tables;
}

QString textOf(const EntityEntry &entry)
{
    QString text;
    for (char32_t c : {entry.first, entry.second})
        if (c != 0)
            text += QString::fromUcs4(&c, 1);
    return text;
}

} // namespace

QStringList htmlElementNames()
{
    return vocabularyTables().elementNames;
}

QStringList elementsStartingWith(QStringView prefix)
{
    QStringList found;
    for (const QString &name : vocabularyTables().elementNames)
        if (name.startsWith(prefix, Qt::CaseInsensitive))
            found.append(name);
    return found;
}

bool isKnownElement(QStringView name)
{
    return vocabularyTables().find(name) != nullptr;
}

bool isObsoleteElement(QStringView name)
{
    const ElementInfo *info = vocabularyTables().find(name);
    return info && info->obsolete;
}

bool isVoidElement(QStringView name)
{
    const ElementInfo *info = vocabularyTables().find(name);
    return info && info->isVoid;
}

QStringList globalAttributes()
{
    return vocabularyTables().global;
}

QStringList attributesOf(QStringView element)
{
    const ElementInfo *info = vocabularyTables().find(element);
    return info ? info->attributes : vocabularyTables().global;
}

// An entry for the element itself takes the place of the "*" entry; the two are not merged. With
// neither, the list is empty.
QStringList valuesOf(QStringView element, QStringView attribute)
{
    const Vocabulary &tables = vocabularyTables();
    const auto own = tables.values.constFind(valueKey(element.toString().toLower(), attribute));
    if (own != tables.values.constEnd())
        return own.value();
    return tables.values.value(valueKey(QStringLiteral("*"), attribute));
}

QList<HtmlEntity> entitiesStartingWith(QStringView prefix)
{
    // Converting to Latin-1 would turn characters it lacks into "?", so a prefix outside ASCII is
    // answered with no match first.
    for (QChar c : prefix)
        if (c.unicode() > 0x7f)
            return {};
    const QByteArray key = prefix.toLatin1();
    const EntityEntry *end = Entities + EntityCount;
    // The names sharing a prefix stand together in the byte-wise order, so the search finds the
    // first and the loop runs until one differs. strcmp must agree with the table's order. An
    // empty prefix starts at the first row and compares zero bytes, which matches every row.
    const EntityEntry *it = std::lower_bound(Entities, end, key, [](const EntityEntry &entry, const QByteArray &k) {
        return std::strcmp(entry.name, k.constData()) < 0;
    });
    QList<HtmlEntity> found;
    for (; it != end && std::strncmp(it->name, key.constData(), size_t(key.size())) == 0; ++it)
        found.append({QString::fromLatin1(it->name), textOf(*it)});
    return found;
}

} // namespace kivo
