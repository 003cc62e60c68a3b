#pragma once

#include <QString>
#include <QStringList>

namespace kivo {

// The BODY attributes the body code generator sets, and how it writes them.
enum class BodyColour { Text = 1, Background = 2, Link = 3 };

// "TEXT", "BGCOLOR" or "LINK".
QString bodyColourAttributeName(BodyColour which);

// The attribute text for `colourText` (six hexadecimal digits), with one
// blank in front and one behind: ` TEXT="#FF0000" `.
QString bodyColourAttributeText(BodyColour which, const QString &colourText);

inline const QString BackgroundAttributeName = QStringLiteral("BACKGROUND");
// ` BACKGROUND="images/bg.gif" `: the picture's markup path, no "#".
QString backgroundAttributeText(const QString &reference);

// The colour texts of the generator's colour grids: the 16 standard VGA
// colours, row by row from the top left of a 4 by 4 grid.
const QStringList &bodyPaletteColourTexts();

// The sample text the generator's preview shows behind the tag under edit.
const QString &bodyPreviewSample();

// The text of the BODY tag found in the document, `selected` being the text
// from its "<" to its ">". Line breaks are taken out, so that the tag reads
// as one line; where a line break was the only thing between two words of
// the tag ("<BODY" CR LF "BGCOLOR=..."), a blank takes its place so that the
// attributes never run together.
QString bodyTagFromSelection(const QString &selected);

} // namespace kivo
