/*
 * Translates pipe-separated dialog filters into Qt's filter strings and answers questions about
 * single pairs. The strings meant for Qt come from one builder, so a filter Qt hands back is
 * matched to its pair by plain comparison. Suffix and program-file questions go back to the
 * patterns as written, because the built form has already turned "*.exe" into "*".
 */
#include "FileFilter.h"

#include <QStringList>

#include <algorithm>

namespace kivo {

namespace {

// "*.exe" names the program files of Windows; here they are the files with
// an executable bit, whatever their names.
bool isProgramPattern(const QString &pattern)
{
    return pattern.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0;
}

QStringList qtFilterPairs(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList pairs;
    // Parts go by twos, name then patterns; a last name without patterns is dropped, so "A|*.a|B"
    // gives one pair.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Linux file names are case-sensitive: "*.HTM" must also find "a.htm".
        QStringList patterns;
        for (QString p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == QLatin1String("*.*") || isProgramPattern(p))
                p = QStringLiteral("*");
            // The check drops repeats: "*.Htm" gives three patterns, "*.htm" two and "*" one.
            for (const QString &variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        pairs << parts.at(i) + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return pairs;
}

// The patterns of the pair with 1-based `index` as written ("*.htm;*.html");
// empty when out of range.
QString patternsAt(const QString &pipeFilter, int index)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    // Pair 2 has its patterns at part 3. Widening before the multiplication keeps a large index
    // from overflowing int.
    const qsizetype at = 2 * qsizetype(index) - 1;
    return index >= 1 && at < parts.size() ? parts.at(at) : QString();
}

} // namespace

QString toQtFilter(const QString &pipeFilter)
{
    return qtFilterPairs(pipeFilter).join(QLatin1String(";;"));
}

int filterIndexOf(const QString &pipeFilter, const QString &qtFilter)
{
    // indexOf() gives -1 for no match, which becomes 0.
    return qtFilterPairs(pipeFilter).indexOf(qtFilter) + 1;
}

QString qtFilterAt(const QString &pipeFilter, int index)
{
    const QStringList pairs = qtFilterPairs(pipeFilter);
    return index >= 1 && index <= pairs.size() ? pairs.at(index - 1) : QString();
}

bool isProgramFilter(const QString &pipeFilter, int index)
{
    const QStringList patterns = patternsAt(pipeFilter, index).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(patterns.begin(), patterns.end(),
                       [](const QString &p) { return isProgramPattern(p.trimmed()); });
}

QString defaultSuffix(const QString &defaultExt)
{
    QString s = defaultExt.trimmed();
    if (s.startsWith(QLatin1Char('*')))
        s.remove(0, 1);
    if (s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    // "*.*" is down to "*" by now and so gives no suffix.
    return s.contains(QLatin1Char('*')) ? QString() : s;
}

QString filterSuffix(const QString &pipeFilter, int index)
{
    const QString first = patternsAt(pipeFilter, index).section(QLatin1Char(';'), 0, 0).trimmed();
    // "*.exe" has to be caught here, since defaultSuffix() would make "exe" of it.
    if (!first.startsWith(QLatin1String("*.")) || isProgramPattern(first))
        return {};
    return defaultSuffix(first);
}

} // namespace kivo
