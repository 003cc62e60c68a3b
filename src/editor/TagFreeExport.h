#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The lines without markup, one result line per line. The in-tag state runs
// on from line to line, so a tag spanning lines is removed as a whole.
QStringList stripTagsFromLines(const QStringList &lines);

} // namespace kivo
