/*
 * Runs the two form dialogs from the main window and puts the lines they yield into the text
 * control; a cancelled dialog leaves the document alone.
 */
#include "FormCommands.h"

#include "Fmelem.h"
#include "HtmlEdit.h"
#include "InsertionRoad.h"
#include "Setform.h"
#include "TextControl.h"

#include <QStringList>

namespace kivo {

FormCommands::FormCommands(TextControl &control, Prompts &prompts,
                           QString settingsFile, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts), m_settingsFile(std::move(settingsFile))
{
}

void FormCommands::AddNewForm1Click()
{
    QStringList lines;
    if (FormDialog(lines, m_prompts, m_settingsFile, m_control.widget()->window()))
        insertLines(m_control, lines);
}

void FormCommands::AddFormElement1Click()
{
    QStringList lines;
    if (!ElementDialog(lines, m_control.widget()->window()))
        return;
    // One undo step takes the whole element out again.
    m_control.beginEditBlock();
    // The first line takes the place of the selected text and the later ones follow at the caret.
    // Each brings its own line break.
    for (const QString &line : lines)
        m_control.ReplaceSelection(line);
    m_control.endEditBlock();
}

} // namespace kivo
