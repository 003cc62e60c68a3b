#pragma once

#include <QString>

namespace kivo {

// The folder that holds KIVO.INI, usertags.lst and NORMAL.TXT:
// $KIVO_HOME when set; otherwise the executable's folder when KIVO.INI is
// already there (a portable install); otherwise $XDG_CONFIG_HOME/kivopro
// (~/.config/kivopro). Absolute, without a trailing separator. The folder
// may not exist yet: see makeProgramFolder().
QString programFolder();

// The same rule for an executable in `executableFolder`.
QString programFolderFor(const QString &executableFolder);

// The full path of `fileName` inside programFolder().
QString programFile(const QString &fileName);

// Creates programFolder() when missing; false when that fails.
bool makeProgramFolder();

} // namespace kivo
