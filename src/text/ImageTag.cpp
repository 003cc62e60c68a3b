/*
 * Produces the reference to a picked picture file and the tag around it. The two steps are
 * independent: BuildImageTag puts `source` in as it gets it, so any shortening or lower-casing has
 * to be done by imageReference beforehand.
 */
#include "ImageTag.h"

#include "AsciiCase.h"
#include "FileNamePart.h"
#include "MarkupPath.h"

namespace kivo {

QString BuildImageTag(const QString &source, const ImageTagOptions &options)
{
    if (options.backgroundMode)
        return QStringLiteral("<BODY BACKGROUND=\"%1\">").arg(source);
    QString tag = QStringLiteral("<IMG");
    // Indexes 0 to 4 write an attribute, 0 giving ALIGN=LEFT; "Default" and any index outside the
    // list write none.
    if (options.align >= 0 && options.align < ImageTagOptions::DefaultAlign)
        tag += QStringLiteral(" ALIGN=") + asciiUpper(ImageTagOptions::AlignItems.at(options.align));
    tag += QStringLiteral(" SRC=\"") + source + QLatin1Char('"');
    if (options.ismap)
        tag += QStringLiteral(" ISMAP");
    // A size of 0 would hide the picture: with the size unknown the
    // attribute is left out, and the browser takes the picture's own.
    if (options.width != 0)
        tag += QStringLiteral(" WIDTH=%1").arg(options.width);
    if (options.height != 0)
        tag += QStringLiteral(" HEIGHT=%1").arg(options.height);
    // This compares strings, not lengths: "" and a single blank fail, while two blanks pass.
    if (options.alt > QLatin1String(" "))
        tag += QStringLiteral(" ALT=\"") + options.alt + QLatin1Char('"');
    return tag + QLatin1Char('>');
}

bool isWindowsStyleName(const QString &name)
{
    return !name.startsWith(QLatin1Char('/'))
        && (name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\\')));
}

QString imageReference(const QString &fullName, const QString &documentFile, bool excludePath,
                       bool backgroundMode)
{
    QString reference = fullName;
    if (excludePath)
        reference = fullName.mid(fileNameStart(fullName));
    else if (!backgroundMode)
        reference = MakeRelativePath(fullName, documentFile);
    // The full name is tested because the shortened one may have lost its drive and "\":
    // "C:\Pics\Logo.GIF" without its path is "Logo.GIF", which must still become "logo.gif".
    return isWindowsStyleName(fullName) ? asciiLower(reference) : reference;
}

} // namespace kivo
