/*
 * Lists the files of a folder search, reads each into text whose line breaks are one character,
 * and finds where a pattern matches. For one path, searchFolderFile gets the text or a skip reason
 * from readFolderFile; matchesOverText then finds offsets in the whole text, and LineWalker turns
 * them into lines and columns. Nothing is kept between calls, and FolderSearchRun calls
 * searchFolderFile from several pool threads at once.
 */
#include "FolderSearch.h"

#include "DocumentFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kivo {

namespace {

// The closing slash keeps "/a/docs" from taking in "/a/docs2/x.htm"; a root such as "/" has it
// already. An empty path, which a dangling link resolves to, is inside no folder.
bool insideFolder(const QString &canonicalFile, const QString &canonicalFolder)
{
    return canonicalFile.startsWith(canonicalFolder.endsWith(QLatin1Char('/'))
                                        ? canonicalFolder
                                        : canonicalFolder + QLatin1Char('/'));
}

// A file's first bytes hold a NUL, and it is not UTF-16 or UTF-32 text
// (which is full of them).
bool looksBinary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;   // the reading proper reports why
    const QByteArray head = file.read(BinaryTestLength);
    return !TextFileFormat::detect(head).isWide() && head.contains('\0');
}

// CR LF and CR made LF in one pass; a text without CR is kept as it is.
QString withNewlines(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    // Writes over the text it reads: out never gets ahead of in, as a break of two characters
    // shrinks to one. "a\r\nb\rc" goes from six characters to five, "a\nb\nc".
    QChar *out = text.data();
    const QChar *in = out;
    const QChar *end = in + text.size();
    QChar *start = out;
    while (in != end) {
        if (*in == QLatin1Char('\r')) {
            *out++ = QLatin1Char('\n');
            if (++in != end && *in == QLatin1Char('\n'))
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - start);
    return text;
}

// Turns matches in a text into matches on its lines, walking the text once.
class LineWalker {
public:
    explicit LineWalker(const QString &text) : m_text(text) {}

    FolderMatch matchAt(qsizetype start, qsizetype length)
    {
        // A break at start itself is not passed: a match that begins on a line break belongs to
        // the line it ends.
        for (qsizetype next = m_text.indexOf(QLatin1Char('\n'), m_lineStart); next >= 0 && next < start;
             next = m_text.indexOf(QLatin1Char('\n'), m_lineStart)) {
            m_lineStart = next + 1;
            ++m_line;
            m_lineText.clear();
        }
        qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), m_lineStart);
        if (lineEnd < 0)
            lineEnd = m_text.size();
        if (m_lineText.isNull())
            m_lineText = m_text.mid(m_lineStart, lineEnd - m_lineStart);
        const qsizetype breaks = QStringView(m_text).mid(start, length).count(QLatin1Char('\n'));
        return {m_line, int(start - m_lineStart), int(length + breaks),
                int(qMin(length, lineEnd - start)), m_lineText};
    }

private:
    // A reference, so the text must outlive the walker.
    const QString &m_text;
    qsizetype m_lineStart = 0;
    int m_line = 1;
    QString m_lineText;
};

} // namespace

QStringList splitFilePatterns(const QString &patterns)
{
    QStringList result;
    for (const QString &pattern : patterns.split(QLatin1Char(';'))) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

QStringList folderFiles(const FolderSearchRequest &request)
{
    // A folder that does not exist has no canonical path and gives an empty list.
    const QString canonicalFolder = QFileInfo(request.folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return {};
    const QDir folder(request.folder);
    QDirIterator it(request.folder, request.patterns, QDir::Files | QDir::NoDotAndDotDot,
                    request.subFolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QStringList files;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() && !insideFolder(info.canonicalFilePath(), canonicalFolder))
            continue;
        files.append(QDir::cleanPath(folder.absoluteFilePath(path)));
    }
    // All begin with the folder, so they sort as their relative paths do.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<FolderFileText> readFolderFile(const QString &path, QString *reason)
{
    // The cheap tests come first: the size, then the first bytes, then the whole file. A missing
    // file has size 0 and so gets as far as readTextFile, whose message becomes the reason.
    const QFileInfo info(path);
    if (info.size() > FolderSearchFileLimit) {
        *reason = QStringLiteral("larger than 16 MB");
        return std::nullopt;
    }
    if (looksBinary(path)) {
        *reason = QStringLiteral("binary file");
        return std::nullopt;
    }
    QString error;
    std::optional<TextFile> file = readTextFile(path, &error);
    if (!file) {
        *reason = error;
        return std::nullopt;
    }
    return FolderFileText{withNewlines(std::move(file->text)), file->format, std::move(file->bytes)};
}

QList<TextMatch> matchesOverText(const QString &text, const SearchPattern &pattern)
{
    // Plain text holds no line break, so the whole text will do.
    if (!pattern.options().regularExpression || pattern.spansLines())
        return pattern.matchAll(text);
    QList<TextMatch> matches;
    // The end is included so that an empty text, and the empty line after a final break, are tried
    // too: "a\n" is searched as "a" at 0 and "" at 2.
    for (qsizetype lineStart = 0; lineStart <= text.size();) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        for (TextMatch &found : pattern.matchAll(text.mid(lineStart, lineEnd - lineStart))) {
            found.start += lineStart;
            matches.append(std::move(found));
        }
        lineStart = lineEnd + 1;
    }
    return matches;
}

QList<FolderMatch> matchesInText(const QString &text, const SearchPattern &pattern)
{
    QList<FolderMatch> matches;
    LineWalker walker(text);
    for (const TextMatch &found : matchesOverText(text, pattern))
        matches.append(walker.matchAt(found.start, found.length));
    return matches;
}

FolderFileResult searchFolderFile(const QString &path, const QString &folder, const SearchPattern &pattern)
{
    FolderFileResult result;
    result.path = path;
    result.relativePath = QDir(folder).relativeFilePath(path);
    const std::optional<FolderFileText> file = readFolderFile(path, &result.skipReason);
    if (file)
        result.matches = matchesInText(file->text, pattern);
    return result;
}

} // namespace kivo
