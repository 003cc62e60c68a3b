/*
 * Replaces matches in a text, and applies that to one file on disk. replaceInFolderFile reads and
 * decodes the file, hands its text to replaceInText, encodes the result in the file's own format
 * and saves it; each early return leaves a kind and a reason that can be shown to the user.
 */
#include "FolderReplace.h"

#include "AtomicFile.h"

#include <QDir>

namespace kivo {

ReplacedText replaceInText(const QString &text, const SearchPattern &pattern, const QString &replaceText)
{
    const QList<TextMatch> matches = matchesOverText(text, pattern);
    ReplacedText result;
    result.replacements = int(matches.size());
    if (matches.isEmpty()) {
        result.text = text;
        return result;
    }
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), matches.first().start - 1) + 1;
    result.firstLine = int(QStringView(text).left(lineStart).count(QLatin1Char('\n'))) + 1;
    result.firstColumn = int(matches.first().start - lineStart);
    qsizetype copied = 0;
    // copied is the end of the original text already taken over, so the matches must come in
    // rising order without overlap. "a-b-c" with "-" replaced by "+" adds "a+", then "b+", and the
    // tail after the loop adds "c". The matches were found in the original, so inserted text is
    // not searched again.
    for (const TextMatch &match : matches) {
        result.text += QStringView(text).mid(copied, match.start - copied);
        result.text += pattern.replacementFor(match, replaceText);
        copied = match.start + match.length;
    }
    result.text += QStringView(text).mid(copied);
    return result;
}

FileReplaceOutcome replaceInFolderFile(const QString &path, const QString &folder, const SearchPattern &pattern,
                                       const QString &replaceText)
{
    FileReplaceOutcome outcome;
    outcome.path = path;
    outcome.relativePath = QDir(folder).relativeFilePath(path);
    const std::optional<FolderFileText> file = readFolderFile(path, &outcome.reason);
    if (!file) {
        outcome.kind = FileReplaceOutcome::Skipped;
        return outcome;
    }
    const ReplacedText replaced = replaceInText(file->text, pattern, replaceText);
    outcome.firstLine = replaced.firstLine;
    outcome.firstColumn = replaced.firstColumn;
    // The file is read afresh, so matches listed earlier may be gone; kind keeps its default,
    // Unchanged.
    if (replaced.replacements == 0) {
        outcome.reason = QStringLiteral("no match any more");
        return outcome;
    }
    const QByteArray bytes = file->format.encode(replaced.text);
    if (bytes == file->bytes) {
        outcome.reason = QStringLiteral("the replacements give the same text");
        return outcome;
    }
    QString error;
    if (!saveFileAtomically(path, bytes, &error, nullptr, InPlaceWrite::Refused)) {
        outcome.kind = FileReplaceOutcome::Failed;
        outcome.reason = error;
        return outcome;
    }
    outcome.kind = FileReplaceOutcome::Changed;
    // Set only after the save, so a failed file adds nothing to the count.
    outcome.replacements = replaced.replacements;
    return outcome;
}

} // namespace kivo
