#include "Prompts.h"

namespace kivo {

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
