#pragma once

#include <QString>

namespace kivo {

// `format` with its first "%s" replaced by `first` and its second by
// `second`; the replacements are inserted literally.
QString FillTwoStrings(const QString &format, const QString &first, const QString &second);

} // namespace kivo
