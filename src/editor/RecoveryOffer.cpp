/*
 * Goes through the recovery files of ended processes and acts on the answer given for each. The
 * first successful restore ends the loop, while a file that cannot be read or restored leads on to
 * the next.
 */
#include "RecoveryOffer.h"

#include "FileCommands.h"
#include "Prompts.h"
#include "RecoveryFiles.h"

#include <QFile>

namespace kivo {

void offerRecoveredDocuments(const QString &folder, Prompts &prompts, FileCommands &files)
{
    removeAbandonedPartialWrites(folder);
    for (const AbandonedRecovery &found : abandonedRecoveries(folder)) {
        const Answer answer = prompts.message(MessageKind::Confirmation, recoveryQuestion(found.record),
                                              Buttons::YesNoDiscard);
        if (answer == Answer::Discard) {
            QFile::remove(found.path);
        } else if (answer == Answer::Yes) {
            // Read anew only after Yes: the file may have gone while the question was open.
            const std::optional<RecoveryRecord> whole = readRecoveryFile(found.path);
            if (!whole) {
                showError(prompts, QStringLiteral("Cannot open file %1").arg(found.path));
                continue;
            }
            if (files.restoreRecovered(*whole, found.path))
                return;
        }
    }
}

} // namespace kivo
