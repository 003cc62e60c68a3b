/*
 * Adapts the two-part font call to the FontChoice one, and wraps message() for boxes whose answer
 * is not needed.
 */
#include "Prompts.h"

namespace kivo {

// `colour` must not be null: it is read before the dialog opens. Cancel leaves it unchanged.
std::optional<QFont> Prompts::chooseFont(const QFont &initial, QColor *colour)
{
    const std::optional<FontChoice> chosen = chooseFont(FontChoice{initial, *colour});
    if (!chosen)
        return std::nullopt;
    *colour = chosen->colour;
    return chosen->font;
}

void showError(Prompts &prompts, const QString &text)
{
    prompts.message(MessageKind::Error, text, Buttons::Ok);
}

void showWarning(Prompts &prompts, const QString &text)
{
    prompts.message(MessageKind::Warning, text, Buttons::Ok);
}

void showInformation(Prompts &prompts, const QString &text)
{
    prompts.message(MessageKind::Information, text, Buttons::Ok);
}

} // namespace kivo
