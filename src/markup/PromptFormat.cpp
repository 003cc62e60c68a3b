/*
 * Asks for one line and fills it into the format; only a missing answer, not an empty one, skips
 * the formatting.
 */
#include "PromptFormat.h"

#include "Prompts.h"

namespace kivo {

QString PromptFormat(Prompts &prompts, const QString &caption, const QString &prompt,
                     const QString &format, const QString &extra)
{
    const std::optional<QString> entered = prompts.inputText(caption, prompt, QString());
    if (!entered)
        return {};
    return FillTwoStrings(format, *entered, extra);
}

} // namespace kivo
