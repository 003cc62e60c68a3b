#pragma once

#include "AppSlots.h"
#include "DdeHandOver.h"

namespace kivo {

class Prompts;

inline const QString NoProgramAssignedMessage = QStringLiteral("No program is assigned to this button.");

// Starts the program of a launch button, never through a shell. An
// unassigned slot shows NoProgramAssignedMessage and returns false (the bar
// stays open). A program named "NETSCAPE.EXE" gets `currentFile` through the
// browser hand-over, without parameter or pass flag. Any other program
// starts with its parameter split into arguments, and with `currentFile` as
// one more argument when the pass flag is set and the document has a name;
// a failure to start is reported as RunProgram reports it, naming the
// slot's command. Returns true when the bar is to close.
bool runAppSlot(Prompts &prompts, const AppSlot &slot, const QString &currentFile,
                const DdeConversationFactory &conversations = makeDdeConversation);

} // namespace kivo
