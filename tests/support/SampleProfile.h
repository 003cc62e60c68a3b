#pragma once

#include <QByteArray>

namespace kivo::test {

// A settings file with the forms a reader meets: a comment, blanks around a
// value, a blank line, a garbage line, a quoted value, a commented-out key,
// a key twice in different letter case and a section twice.
inline const QByteArray sampleFile =
    "; settings\r\n"
    "[Windows]\r\n"
    "Top=10\r\n"
    "Left = 20 \r\n"
    "\r\n"
    "this line is garbage\r\n"
    "[Editor]\r\n"
    "TEXT Name=Courier New\r\n"
    "Empty=\r\n"
    "Quoted=\"  padded  \"\r\n"
    ";Commented=1\r\n"
    "WordWrap=1\r\n"
    "wordwrap=0\r\n"
    "[windows]\r\n"
    "Top=99\r\n"
    "Height=300\r\n";

} // namespace kivo::test
