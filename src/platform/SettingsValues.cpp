/*
 * Settings values are converted here between their stored text and integers, flags, colours and
 * fonts. Readers fetch text from a Profile and parse it, falling back to the caller's value when
 * the key is missing or, for numbers, unreadable. Colours are tried as names first and as numbers
 * second. Font settings build on the other conversions, spreading one font over four keys that
 * share a prefix, and the stored name decides whether the rest is read at all.
 */
#include "SettingsValues.h"

#include "BlankTest.h"
#include "SettingsKeys.h"

#include <array>

namespace kivo {

namespace {

constexpr int storedFontNameLength = 80;
constexpr int storedColourTextLength = 10;
// 72 points and 96 pixels to the inch give 0.75, so 16 pixels become 12 points.
constexpr double pointsPerPixel = 72.0 / 96.0;

struct BasicColour {
    const char *name;
    int red, green, blue;
};

// Used in both directions: colourToText() writes these names and namedColor() reads them.
constexpr std::array<BasicColour, 16> basicColours{{
    {"clBlack", 0, 0, 0},        {"clMaroon", 128, 0, 0},   {"clGreen", 0, 128, 0},
    {"clOlive", 128, 128, 0},    {"clNavy", 0, 0, 128},     {"clPurple", 128, 0, 128},
    {"clTeal", 0, 128, 128},     {"clGray", 128, 128, 128}, {"clSilver", 192, 192, 192},
    {"clRed", 255, 0, 0},        {"clLime", 0, 255, 0},     {"clYellow", 255, 255, 0},
    {"clBlue", 0, 0, 255},       {"clFuchsia", 255, 0, 255}, {"clAqua", 0, 255, 255},
    {"clWhite", 255, 255, 255},
}};

// The desktop colours the old names stood for, taken from the palette so
// they follow the user's theme.
struct SystemColour {
    const char *name;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// These names are read but not written: colourToText() does not search this table, so a colour
// read from "clWindow" is stored again as a basic name or a number.
constexpr std::array<SystemColour, 25> systemColours{{
    {"clScrollBar", QPalette::Active, QPalette::Button},
    {"clBackground", QPalette::Active, QPalette::Window},
    {"clActiveCaption", QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight},
    {"clMenu", QPalette::Active, QPalette::Window},
    {"clWindow", QPalette::Active, QPalette::Base},
    {"clWindowFrame", QPalette::Active, QPalette::Shadow},
    {"clMenuText", QPalette::Active, QPalette::WindowText},
    {"clWindowText", QPalette::Active, QPalette::Text},
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", QPalette::Active, QPalette::Window},
    {"clInactiveBorder", QPalette::Inactive, QPalette::Window},
    {"clAppWorkSpace", QPalette::Active, QPalette::Dark},
    {"clHighlight", QPalette::Active, QPalette::Highlight},
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", QPalette::Active, QPalette::Button},
    {"clBtnShadow", QPalette::Active, QPalette::Dark},
    {"clGrayText", QPalette::Disabled, QPalette::Text},
    {"clBtnText", QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText},
    {"clBtnHighlight", QPalette::Active, QPalette::Light},
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow},
    {"cl3DLight", QPalette::Active, QPalette::Midlight},
    {"clInfoText", QPalette::Active, QPalette::ToolTipText},
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase},
}};

const QLatin1String noColourName("clNone");

bool sameName(const QString &text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Has three outcomes: a valid colour, an invalid QColor for "clNone", and std::nullopt for a text
// that is no known name. Callers must keep the last two apart.
std::optional<QColor> namedColor(const QString &text, const QPalette &palette)
{
    for (const BasicColour &c : basicColours) {
        if (sameName(text, c.name))
            return QColor(c.red, c.green, c.blue);
    }
    for (const SystemColour &c : systemColours) {
        if (sameName(text, c.name))
            return palette.color(c.group, c.role);
    }
    if (text.compare(noColourName, Qt::CaseInsensitive) == 0)
        return QColor();
    return std::nullopt;
}

// The 32-bit colour value of a number text: decimal, or hexadecimal after "$".
std::optional<quint32> colourNumber(const QString &text)
{
    bool ok = false;
    // The digits after "$" are parsed as unsigned, so all 32 bits are accepted; "$000000FF" gives
    // 255, which is pure red.
    if (text.startsWith(QLatin1Char('$'))) {
        const quint32 value = text.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<quint32>(value) : std::nullopt;
    }
    // Decimal text is parsed as signed, so negative numbers are accepted: "-1" becomes 0xFFFFFFFF,
    // whose lowest three bytes make white.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<quint32>(quint32(value)) : std::nullopt;
}

QString fontKey(const QString &prefix, QLatin1String word)
{
    // The word brings its own leading blank: "TEXT" and " Size" give "TEXT Size".
    return prefix + word;
}

} // namespace

QString readText(const Profile &settings, const QString &section, const QString &key,
                 const QString &defaultValue)
{
    // A key that is present but empty gives the empty text, not the default.
    return settings.value(section, key).value_or(defaultValue);
}

bool writeText(Profile &settings, const QString &section, const QString &key, const QString &value)
{
    return settings.setValue(section, key, value);
}

std::optional<int> integerFromText(const QString &text)
{
    bool ok = false;
    // A bare "0x" is too short for this branch and fails as a decimal below.
    if (text.size() > 2 && text.at(0) == QLatin1Char('0')
        && (text.at(1) == QLatin1Char('x') || text.at(1) == QLatin1Char('X'))) {
        // Parsing as unsigned lets the full 32 bits through, so "0xFFFFFFFF" gives -1. A ninth
        // significant digit overflows and gives std::nullopt.
        const quint32 value = text.mid(2).toUInt(&ok, 16);
        return ok ? std::optional<int>(int(value)) : std::nullopt;
    }
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int readInteger(const Profile &settings, const QString &section, const QString &key, int defaultValue)
{
    const std::optional<QString> text = settings.value(section, key);
    if (!text)
        return defaultValue;
    return integerFromText(*text).value_or(defaultValue);
}

bool writeInteger(Profile &settings, const QString &section, const QString &key, int value)
{
    return settings.setValue(section, key, QString::number(value));
}

bool readFlag(const Profile &settings, const QString &section, const QString &key, bool defaultValue)
{
    // The default travels as 1 or 0, so a text that is no number, such as "yes", gives the
    // default, while "2" and "-1" are true.
    return readInteger(settings, section, key, defaultValue ? 1 : 0) != 0;
}

bool writeFlag(Profile &settings, const QString &section, const QString &key, bool value)
{
    return settings.setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString colourToText(const QColor &colour)
{
    // Must come before the table search: an invalid QColor has zero components and would be stored
    // as "clBlack".
    if (!colour.isValid())
        return noColourName;
    // Alpha is neither compared nor stored, so a translucent red is written as "clRed".
    for (const BasicColour &c : basicColours) {
        if (colour.red() == c.red && colour.green() == c.green && colour.blue() == c.blue)
            return QLatin1String(c.name);
    }
    // Red goes into the lowest byte, the reverse of the usual RGB order: red 0x12, green 0x34 and
    // blue 0x56 give "$00563412". colourFromText() unpacks the bytes in the same order.
    const quint32 value = quint32(colour.red()) | quint32(colour.green()) << 8
        | quint32(colour.blue()) << 16;
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> colourFromText(const QString &text, QString *error, const QPalette &palette)
{
    // "clNone" returns here too, as a filled optional holding an invalid colour, so a caller
    // needing a usable colour must also test isValid().
    if (std::optional<QColor> named = namedColor(text, palette))
        return named;
    // The top byte is dropped, so "$FF0000FF" reads as the same red as "$000000FF".
    if (std::optional<quint32> value = colourNumber(text))
        return QColor(int(*value & 0xFF), int(*value >> 8 & 0xFF), int(*value >> 16 & 0xFF));
    // The message is set on failure and left untouched on success, so a caller testing it should
    // start with an empty string.
    if (error)
        *error = invalidIntegerMessage(text);
    return std::nullopt;
}

QString invalidIntegerMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

QString fontStyleToText(const QFont &font)
{
    QString text;
    // The order is the file format and must match the indexes in applyFontStyleText(); a bold,
    // underlined font gives "1010".
    for (bool on : {font.bold(), font.italic(), font.underline(), font.strikeOut()})
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

void applyFontStyleText(QFont &font, const QString &styleText)
{
    // Positions past the end count as off, so a short text also clears styles: "1" sets bold and
    // switches the other three off.
    auto isOn = [&](int index) {
        return index < styleText.size() && styleText.at(index) == QLatin1Char('1');
    };
    font.setBold(isOn(0));
    font.setItalic(isOn(1));
    font.setUnderline(isOn(2));
    font.setStrikeOut(isOn(3));
}

int storedPointSize(const QFont &font)
{
    // Qt reports a point size of -1 for a font sized in pixels, which leads to the conversion
    // below.
    if (font.pointSizeF() > 0)
        return qRound(font.pointSizeF());
    // Kept at 1 or more because ReadFontSetting() ignores a size that is not above zero.
    return qMax(1, qRound(font.pixelSize() * pointsPerPixel));
}

bool WriteFontSetting(Profile &settings, const QFont &font, const QColor &colour,
                      const QString &section, const QString &prefix)
{
    // The chain stops at the first failed write, leaving later keys unwritten. The colour cut
    // shortens nothing that colourToText() gives, as its longest texts have nine characters.
    return settings.setValue(section, fontKey(prefix, ini::Font::Name),
                             font.family().left(storedFontNameLength))
        && writeInteger(settings, section, fontKey(prefix, ini::Font::Size), storedPointSize(font))
        && settings.setValue(section, fontKey(prefix, ini::Font::Colour),
                             colourToText(colour).left(storedColourTextLength))
        && settings.setValue(section, fontKey(prefix, ini::Font::Style), fontStyleToText(font));
}

bool WriteFontSetting(ProfileFile &settings, const QFont &font, const QColor &colour,
                      const QString &section, const QString &prefix)
{
    return settings.update([&](ProfileText &text) {
        // The cast picks the Profile overload, so the four keys are set in the text that update()
        // hands over instead of one by one in the file.
        return WriteFontSetting(static_cast<Profile &>(text), font, colour, section, prefix);
    });
}

bool ReadFontSetting(const Profile &settings, QFont &font, QColor &colour, const QString &section,
                     const QString &prefix, QString *colourError)
{
    const std::optional<QString> name = settings.value(section, fontKey(prefix, ini::Font::Name));
    // The name is the gate: when it is missing or blank, font and colour stay untouched even if
    // the other keys exist.
    if (!name || isBlank(*name))
        return false;
    font.setFamily(*name);
    if (const std::optional<QString> size = settings.value(section, fontKey(prefix, ini::Font::Size))) {
        const std::optional<int> points = integerFromText(*size);
        if (points && *points > 0)
            font.setPointSize(*points);
    }
    if (const std::optional<QString> text = settings.value(section, fontKey(prefix, ini::Font::Colour))) {
        // No palette is passed, so system colour names are looked up in a default QPalette.
        const std::optional<QColor> stored = colourFromText(*text, colourError);
        // "clNone" is dropped here without a message, since it converts correctly but gives no
        // colour to use.
        if (stored && stored->isValid())
            colour = *stored;
    }
    // A style key that is present but empty switches all four styles off; a missing one leaves
    // them as they were.
    if (const std::optional<QString> style = settings.value(section, fontKey(prefix, ini::Font::Style)))
        applyFontStyleText(font, *style);
    // Returned even when the size or colour was rejected; a bad colour shows up in colourError
    // alone.
    return true;
}

} // namespace kivo
