#pragma once

#include "FolderSearch.h"

namespace kivo {

// What Replace in Folder did with one file.
struct FileReplaceOutcome {
    enum Kind { Changed, ChangedInEditor, Unchanged, Skipped, Failed };

    QString path;
    QString relativePath;
    Kind kind = Unchanged;
    int replacements = 0;
    QString reason;        // why a file was skipped, failed or left as it was
    int firstLine = 0;     // where the first replacement went (line from 1, column from 0)
    int firstColumn = 0;
};

// A text with every match replaced: the pattern's replacement for each
// match, each search resuming behind the previous match.
struct ReplacedText {
    QString text;
    int replacements = 0;
    int firstLine = 0;
    int firstColumn = 0;
};
ReplacedText replaceInText(const QString &text, const SearchPattern &pattern, const QString &replaceText);

// Reads `path` as a document is read, replaces every match and writes the
// file back in the form it was read in (encoding, line break, byte-order
// mark), atomically and synced. A file whose bytes would not change is not
// written; one that cannot be read as a document is skipped; a failed
// write leaves the old file and says why.
FileReplaceOutcome replaceInFolderFile(const QString &path, const QString &folder, const SearchPattern &pattern,
                                       const QString &replaceText);

} // namespace kivo
