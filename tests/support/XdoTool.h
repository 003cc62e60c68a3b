#pragma once

#include <QStringList>

namespace kivo::test {

// Runs xdotool with `arguments`, so that the X server itself sends the keys
// or pointer moves as a user's would; whether it ran and succeeded. A
// missing xdotool is reported as a warning.
bool xdotool(const QStringList &arguments);

// What xdotool printed for `arguments`, trimmed; empty when it failed.
QString xdotoolOutput(const QStringList &arguments);

// The ids of the visible windows of the process `pid`, as xdotool finds them.
QStringList visibleWindowsOf(qint64 pid);

} // namespace kivo::test
