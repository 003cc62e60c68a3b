/*
 * Carries out a click on a launch button: it refuses an unassigned slot, hands the document to a
 * browser, or starts a process.
 */
#include "AppListRun.h"

#include "BlankTest.h"
#include "Prompts.h"
#include "RunProgram.h"

namespace kivo {

bool runAppSlot(Prompts &prompts, const AppSlot &slot, const QString &currentFile,
                const DdeConversationFactory &conversations)
{
    if (isBlank(slot.program)) {
        showError(prompts, NoProgramAssignedMessage);
        return false;
    }
    if (isDdeBrowser(slot.program)) {
        OpenUrlByDde(slot.program, openUrlItem(currentFile), conversations);
        return true;
    }
    const QString argument = slot.passFile ? currentFile : QString();
    // A failed start is reported but still returns true, so TFM_AppList::Run closes the bar.
    reportStartFailure(prompts, startProgram(appSlotStartCommand(slot), argument), appSlotCommandText(slot));
    return true;
}

} // namespace kivo
