/*
 * Finds the file name behind the rightmost separator; lastIndexOf gives -1 for a missing one, so a
 * bare name yields 0.
 */
#include "FileNamePart.h"

#include <algorithm>

namespace kivo {

qsizetype fileNameStart(const QString &path)
{
    return std::max({path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':')),
                     path.lastIndexOf(QLatin1Char('/'))})
        + 1;
}

} // namespace kivo
