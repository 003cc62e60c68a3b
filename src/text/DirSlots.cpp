/*
 * Converts a button slot between its stored text and a DirSlot, checks and adjusts what the user
 * enters for it, and works out where the buttons of the row go.
 */
#include "DirSlots.h"

#include "BlankTest.h"
#include "FileNamePart.h"
#include "PlainTextHelpers.h"

#include <QStringList>

namespace kivo {

namespace {
constexpr QChar Separator = QLatin1Char(',');
}

DirSlot dirSlotFromStored(const QString &value)
{
    QStringList fields;
    SplitOnChar(value, fields, Separator);
    // Exactly three fields are required, so a comma inside the file or caption would make the slot
    // read back empty; storableDirField is the test for such text.
    if (fields.size() != 3)
        return {};
    // The stored order is file, caption, flag, while DirSlot takes the caption first.
    return {fields.at(1), fields.at(0), fields.at(2) == QLatin1String("1")};
}

QString storedDirSlot(const DirSlot &slot)
{
    return slot.file + Separator + slot.caption + Separator
        + (slot.local ? QLatin1Char('1') : QLatin1Char('0'));
}

bool dirSlotShown(const DirSlot &slot)
{
    return !isBlank(slot.caption);
}

QString dirSlotHint(const DirSlot &slot)
{
    return QStringLiteral("Open \"%1\"").arg(slot.file);
}

DirSlot appliedDirSlot(const QString &caption, const QString &file, bool local)
{
    // A local slot keeps only the part from fileNameStart on, any other the text as given.
    return {caption, local ? file.mid(fileNameStart(file)) : file, local};
}

bool storableDirField(const QString &text)
{
    return !text.contains(Separator) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r'));
}

int dirButtonLeft(int slot)
{
    return slot * DirButtonWidth + 5;
}

int dirConfigButtonLeft(const DirSlots &table)
{
    // Hidden slots take no room here: with two shown, the result is 5 + 2 * DirButtonWidth + 5.
    int left = 5;
    for (const DirSlot &slot : table)
        if (dirSlotShown(slot))
            left += DirButtonWidth;
    return left + 5;
}

int dirDialogButtonWidth(int dialogWidth)
{
    // Integer division drops the remainder: a width of 440 gives 425 / 7 = 60.
    return (dialogWidth - 15) / 7;
}

} // namespace kivo
