#pragma once

#include <QString>

namespace kivo {

class FileCommands;
class Prompts;

// At start-up: offers the recovery files in `folder` left by processes that
// no longer run, newest first, each with "Recover unsaved changes to <file>
// from <time>?". Yes makes it the document (and ends the offers: the window
// holds one document), No keeps the file for a later start, Discard removes
// it. Reads only the folder's listing when it holds no recovery file.
void offerRecoveredDocuments(const QString &folder, Prompts &prompts, FileCommands &files);

} // namespace kivo
