/*
 * Converts launch-bar slots to and from their stored comma-separated text, and builds a plain
 * command text for reading and a quoted one for running; neither reflects passFile.
 */
#include "AppSlots.h"

#include "BlankTest.h"
#include "ParameterWords.h"
#include "PlainTextHelpers.h"
#include "ProgramCommand.h"

#include <QStringList>

namespace kivo {

std::optional<AppSlot> appSlotFromStored(const QString &value)
{
    if (isBlank(value) || !value.contains(QLatin1Char(',')))
        return std::nullopt;
    QStringList fields;
    SplitOnChar(value, fields, QLatin1Char(','));
    AppSlot slot;
    // value() gives an empty string past the list's end, so "1,edit" yields an empty parameter.
    slot.passFile = fields.value(0) == QLatin1String("1");
    slot.program = fields.value(1);
    slot.parameter = fields.value(2);
    return slot;
}

QString appSlotToStored(const AppSlot &slot)
{
    return (slot.passFile ? QLatin1String("1") : QLatin1String("0")) + QLatin1Char(',') + slot.program
           + QLatin1Char(',') + slot.parameter;
}

QString appSlotCommandText(const AppSlot &slot)
{
    return slot.program + QLatin1Char(' ') + slot.parameter;
}

QString appSlotStartCommand(const AppSlot &slot)
{
    QString command = quotedProgram(slot.program);
    // Words are quoted one by one, since quoting the whole parameter would make it a single
    // argument.
    for (const QString &word : splitParameterWords(slot.parameter))
        command += QLatin1Char(' ') + quotedProgram(word);
    return command;
}

} // namespace kivo
