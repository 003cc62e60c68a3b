/*
 * Rates the text and link colours of a BODY tag against its background. readColour fetches and
 * parses each attribute, and figure turns a pair of colours into a ratio and a line of text. The
 * background is read once and shared, so one that cannot be parsed leaves both figures without a
 * ratio.
 */
#include "BodyContrast.h"

#include "ContrastRatio.h"
#include "TagAttributes.h"

#include <cmath>

namespace kivo {

namespace {

const Rgb DefaultBackground{255, 255, 255};
const Rgb DefaultText{0, 0, 0};
const Rgb DefaultLink{0, 0, 0xEE};

struct ReadColour {
    std::optional<Rgb> colour;
    QString written;   // the value as the tag writes it
};

ReadColour readColour(const QString &tagText, const char *name, const Rgb &fallback)
{
    const QString value = tagAttributeValue(QLatin1String(name), tagText, Qt::CaseInsensitive);
    // A missing and a blank attribute both take the fallback, so an empty colour in the result
    // means that the tag wrote something unreadable.
    if (value.trimmed().isEmpty())
        return {fallback, {}};
    return {parseHtmlColour(value), value};
}

QString ratioText(double ratio)
{
    // 4.499 becomes floor(449.9) / 100, shown as 4.49, where plain formatting to two decimals
    // would give 4.50.
    return QString::number(std::floor(ratio * 100.0) / 100.0, 'f', 2) + QStringLiteral(":1");
}

ContrastFigure figure(const QString &label, const ReadColour &colour, const ReadColour &background)
{
    const QString level = QString::number(NormalTextContrast, 'f', 1) + QStringLiteral(":1");
    // Both colours are checked before they are dereferenced below; if neither can be read, the
    // message quotes the foreground one.
    for (const ReadColour *read : {&colour, &background}) {
        if (!read->colour)
            return {std::nullopt, label + QStringLiteral(": colour \"%1\" not understood")
                                              .arg(read->written)};
    }
    const double ratio = contrastRatio(*colour.colour, *background.colour);
    // Judged on the full ratio, not on the cut text.
    const QString verdict = meetsNormalTextContrast(ratio) ? QStringLiteral("passes")
                                                           : QStringLiteral("fails");
    return {ratio, label + QStringLiteral(": ") + ratioText(ratio) + QStringLiteral(", ") + verdict
                       + QLatin1Char(' ') + level};
}

} // namespace

BodyContrast bodyContrast(const QString &tagText)
{
    const ReadColour background = readColour(tagText, "BGCOLOR", DefaultBackground);
    return {figure(QStringLiteral("Text"), readColour(tagText, "TEXT", DefaultText), background),
            figure(QStringLiteral("Link"), readColour(tagText, "LINK", DefaultLink), background)};
}

} // namespace kivo
