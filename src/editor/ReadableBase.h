#pragma once

#include <QColor>

namespace kivo {

// The background the text control shows its text on: the desktop's own
// `desktopBase` when the text colour reads on it (the contrast of normal
// text), otherwise white or black, whichever reads better. The text colour
// is the user's choice (black unless changed) and stays as it is, so on a dark
// desktop black text gets a white page instead of an unreadable dark one.
QColor readableBase(const QColor &text, const QColor &desktopBase);

} // namespace kivo
