#pragma once

#include "TwoStringFormat.h"

#include <QString>

namespace kivo {

class Prompts;

// Asks for one line of text with the input prompt (`caption`, `prompt`,
// starting empty). On OK: `format` with its first "%s" replaced by the text
// exactly as typed (empty too) and its second "%s" by `extra`; further "%s"
// and every other "%" stay as they are, and nothing the user types is taken
// as a placeholder. On Cancel: empty text.
QString PromptFormat(Prompts &prompts, const QString &caption, const QString &prompt,
                     const QString &format, const QString &extra);

} // namespace kivo
