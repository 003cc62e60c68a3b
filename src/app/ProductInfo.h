#pragma once

#include <QString>

namespace kivo {

inline const QString ApplicationTitle = QStringLiteral("KivoPro32");
inline const QString ProductName = QStringLiteral("KivoPro HTML Editor");
inline const QString VersionText = QStringLiteral("Version 2.30");
// The About window shows the version text with this after it.
inline const QString VersionSuffix = QStringLiteral(" /32");
inline const QString SupportAddress = QStringLiteral("support@kivopro.example");
inline const QString HomePageAddress = QStringLiteral("https://kivopro.example/");

} // namespace kivo
