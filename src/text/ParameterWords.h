#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// Splits a program's parameter text into its arguments as a Linux user
// expects from a command line, without any other shell meaning ($, *, |, ;
// and backslashes are plain characters):
//   - blanks separate words;
//   - double quotes group as QProcess::splitCommand reads them (three in a
//     row stand for one literal double quote);
//   - single quotes group too, when balanced: one that opens a word (or
//     follows a "=" in it) is closed by the next single quote that ends a
//     word; what lies between is taken as it is, double quotes included.
//     A single quote without such a partner is a plain character, so an
//     apostrophe ("Bob's") stays in its word.
// A group with nothing in it ('' or "") gives no argument.
QStringList splitParameterWords(const QString &text);

} // namespace kivo
