#pragma once

#include "TextFileFormat.h"
#include "TextSearch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kivo {

// What to search for in a folder's files.
struct FolderSearchRequest {
    QString text;
    SearchOptions options;
    QString folder;
    // Wildcards such as "*.htm", matched against file names.
    QStringList patterns;
    bool subFolders = true;
};

// The patterns typed in the dialog, "*.htm;*.html", as a list; blanks around
// each are dropped, and so are empty ones.
QStringList splitFilePatterns(const QString &patterns);
inline const QString DefaultFilePatterns = QStringLiteral("*.htm;*.html;*.css;*.js;*.txt");

// Files larger than this are not read.
constexpr qint64 FolderSearchFileLimit = 16LL * 1024 * 1024;
// A NUL byte among the first this many bytes makes a file binary.
constexpr qsizetype BinaryTestLength = 8 * 1024;

// The files of the search: those whose names fit a pattern, in the folder
// and, when asked, its sub-folders, sorted by their path relative to the
// folder. Links to folders are not entered, and a link to a file outside
// the folder is left out.
QStringList folderFiles(const FolderSearchRequest &request);

// A file read for the folder search: its text with every line break made
// "\n", the form it was read in, and its bytes.
struct FolderFileText {
    QString text;
    TextFileFormat format;
    QByteArray bytes;
};

// Reads a file as a document is read. Without a text: `reason` says why
// ("binary file", "larger than 16 MB" or the reading's message).
std::optional<FolderFileText> readFolderFile(const QString &path, QString *reason);

// One match in a file. The line counts from 1; the column, from 0, and the
// length are in characters of the line as the editor holds it, a match
// over several lines counting each line break it holds as two.
struct FolderMatch {
    int line = 0;
    int column = 0;
    int length = 0;
    int matchedLength = 0;   // characters of the line's text marked (to the line's end at most)
    QString lineText;
};

// What the search found in one file.
struct FolderFileResult {
    QString path;            // absolute
    QString relativePath;    // to the searched folder, with "/"
    QList<FolderMatch> matches;
    QString skipReason;      // not empty: the file was not searched
};

// The matches of `pattern` in a text read by readFolderFile, where they
// stand in it: a regular expression is matched one line at a time unless
// it names the line break.
QList<TextMatch> matchesOverText(const QString &text, const SearchPattern &pattern);

// The same as matches on lines.
QList<FolderMatch> matchesInText(const QString &text, const SearchPattern &pattern);

// Reads and searches one file.
FolderFileResult searchFolderFile(const QString &path, const QString &folder, const SearchPattern &pattern);

} // namespace kivo
