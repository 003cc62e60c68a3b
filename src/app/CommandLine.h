#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// What the command line asks for:
//   kivopro [--line N | +N] [file...]
// The first file opens in the window the program shows, each other in a new
// window of the program; the line, when given, is where the caret goes in
// the first file. --help and --version print their text and end the program.
struct CommandLine {
    enum class Action {
        Run,         // start the editor on `files`
        ShowHelp,    // print `message` (the usage) and end with exitCode()
        ShowVersion, // print `message` (the version) and end with exitCode()
        Fail         // print `message` (what is wrong) as an error and end
    };

    Action action = Action::Run;
    QStringList files;
    int line = 0; // 0 when no line was asked for; lines count from 1
    QString message;

    // The program's exit status when it ends at once: 0 for help and version,
    // 2 for a command line it cannot follow (as other command-line programs
    // do); meaningless for Run.
    int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

// The version line --version prints: the product and the About window's
// version text.
QString versionLine();

// Reads `arguments`, the program's name first, as the command line above.
// Pure: nothing is printed and the program is not ended.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace kivo
