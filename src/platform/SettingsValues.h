#pragma once

#include "ProfileFile.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <optional>

namespace kivo {

// Typed values of the settings file, read and written through a Profile (the
// file itself, or a ProfileText loaded from it for many reads at once).
// Readers give the default for a missing key; writers return false when the
// write failed (show unableToWriteMessage()).

QString readText(const Profile &settings, const QString &section, const QString &key,
                 const QString &defaultValue = {});
bool writeText(Profile &settings, const QString &section, const QString &key, const QString &value);

// Integers are written in decimal. A stored text longer than two characters
// that starts with "0x" or "0X" is read as hexadecimal (up to 32 bits), any
// other as decimal; a text that is no number gives the default.
int readInteger(const Profile &settings, const QString &section, const QString &key, int defaultValue);
bool writeInteger(Profile &settings, const QString &section, const QString &key, int value);
std::optional<int> integerFromText(const QString &text);

// Flags are written "1" or "0" and read as integers: anything but 0 is true.
bool readFlag(const Profile &settings, const QString &section, const QString &key, bool defaultValue);
bool writeFlag(Profile &settings, const QString &section, const QString &key, bool value);

// Colour text: "clRed" and the other fifteen basic colour names for exactly
// those colours, "clNone" for an invalid QColor, otherwise "$00BBGGRR"
// (eight uppercase hexadecimal digits, lowest byte red).
QString colourToText(const QColor &colour);

// Reads a colour text: a colour name (any letter case; the system colour
// names take their colour from `palette`), or a number, decimal or
// hexadecimal after "$", whose lowest three bytes are red, green and blue.
// "clNone" gives an invalid QColor. A text that is neither gives
// std::nullopt and, when `error` is given, the message
// "'<text>' is not a valid integer value".
std::optional<QColor> colourFromText(const QString &text, QString *error = nullptr,
                                    const QPalette &palette = QPalette());

// "'<text>' is not a valid integer value".
QString invalidIntegerMessage(const QString &text);

// Style text: four characters for bold, italic, underline and strike-out,
// each "1" or "0" ("1000" is bold). On reading, only the first four
// characters count and only "1" switches a style on.
QString fontStyleToText(const QFont &font);
void applyFontStyleText(QFont &font, const QString &styleText);

// The size a font is stored with: its point size, rounded; a font sized in
// pixels is converted at 96 pixels to the inch.
int storedPointSize(const QFont &font);

// Writes the four keys "<prefix> Name" (cut to 80 characters),
// "<prefix> Size" (points), "<prefix> Color" (colour text, cut to 10) and
// "<prefix> Style", in that order, as one write when `settings` is the file.
bool WriteFontSetting(Profile &settings, const QFont &font, const QColor &colour,
                      const QString &section, const QString &prefix);
bool WriteFontSetting(ProfileFile &settings, const QFont &font, const QColor &colour,
                      const QString &section, const QString &prefix);

// Reads the four keys into `font` and `colour` when the stored name is not
// empty (the blank test), and returns whether it did. A missing size, colour
// or style key leaves that part as it was; so does a size that is not above
// zero and a colour text that cannot be converted (or "clNone"), whose
// message goes to `colourError` when given.
bool ReadFontSetting(const Profile &settings, QFont &font, QColor &colour, const QString &section,
                     const QString &prefix, QString *colourError = nullptr);

} // namespace kivo
