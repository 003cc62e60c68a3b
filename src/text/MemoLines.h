#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The lines of a multi-line edit's raw text (QTextDocument::toRawText):
// paragraph and soft line separators, CR LF, CR and LF all end a line. An
// empty last line, behind the final break, is not a line of its own, so an
// empty text has no lines and "a" + break has one.
QStringList memoLines(const QString &rawText);

} // namespace kivo
