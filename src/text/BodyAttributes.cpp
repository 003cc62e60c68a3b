/*
 * Writes the attributes of a BODY tag, supplies the preview's sample and colour list, and brings a
 * tag found in the document onto one line. The attribute builders put a blank on both sides, so
 * their result can go next to other attributes without joining them.
 */
#include "BodyAttributes.h"

namespace kivo {

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString bodyColourAttributeName(BodyColour which)
{
    switch (which) {
    case BodyColour::Text:
        return QStringLiteral("TEXT");
    case BodyColour::Background:
        return QStringLiteral("BGCOLOR");
    // Link leaves the switch for the final return, so the function returns a name on every path.
    case BodyColour::Link:
        break;
    }
    return QStringLiteral("LINK");
}

QString bodyColourAttributeText(BodyColour which, const QString &colourText)
{
    return QLatin1Char(' ') + bodyColourAttributeName(which) + QStringLiteral("=\"#") + colourText
        + QStringLiteral("\" ");
}

QString backgroundAttributeText(const QString &reference)
{
    return QLatin1Char(' ') + BackgroundAttributeName + QStringLiteral("=\"") + reference
        + QStringLiteral("\" ");
}

const QStringList &bodyPaletteColourTexts()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList texts{
        QStringLiteral("000000"), QStringLiteral("800000"), QStringLiteral("008000"),
        QStringLiteral("808000"), QStringLiteral("000080"), QStringLiteral("800080"),
        QStringLiteral("008080"), QStringLiteral("C0C0C0"), QStringLiteral("808080"),
        QStringLiteral("FF0000"), QStringLiteral("00FF00"), QStringLiteral("FFFF00"),
        QStringLiteral("0000FF"), QStringLiteral("FF00FF"), QStringLiteral("00FFFF"),
        QStringLiteral("FFFFFF"),
    };
    return texts;
}

const QString &bodyPreviewSample()
{
    static const QString sample = QStringLiteral(
        "<center><h1>Heading</h1></center><ul>Some normal text.<li><a href=NoWhere>HotSpot "
        "Item</a><li><b>Bold Text</b><li><i>Italicized Text</i><li><code>Code "
        "Text</code></ul><hr>");
    return sample;
}

QString bodyTagFromSelection(const QString &selected)
{
    QString tag;
    tag.reserve(selected.size());
    for (qsizetype i = 0; i < selected.size();) {
        if (!isLineBreak(selected.at(i))) {
            tag += selected.at(i++);
            continue;
        }
        // The whole run of breaks is taken at once, so CR LF yields at most one blank, not two.
        qsizetype next = i;
        while (next < selected.size() && isLineBreak(selected.at(next)))
            ++next;
        // The last character kept decides this, not the last one read; isEmpty() is tested first
        // because back() needs a non-empty string.
        const bool wordBefore = !tag.isEmpty() && !isBlankOrTab(tag.back());
        // A run at the end of the text has no word after it, and a ">" needs no blank before it:
        // "<BODY" CR LF ">" becomes "<BODY>".
        const bool wordAfter = next < selected.size() && !isBlankOrTab(selected.at(next))
            && selected.at(next) != QLatin1Char('>');
        if (wordBefore && wordAfter)
            tag += QLatin1Char(' ');
        i = next;
    }
    return tag;
}

} // namespace kivo
