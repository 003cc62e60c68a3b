#include "EditCommands.h"

#include "HtmlEdit.h"
#include "TextControl.h"

namespace kivo {

EditCommands::EditCommands(TextControl &control, Prompts &prompts, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts)
{
}

void EditCommands::Undo1Click()
{
    m_control.undo();
}

void EditCommands::MNU_CutClick()
{
    m_control.cut();
}

void EditCommands::MNU_CopyClick()
{
    m_control.copy();
}

void EditCommands::MNU_PasteClick()
{
    m_control.paste();
}

void EditCommands::SelectAll1Click()
{
    if (m_control.hasFocus())
        m_control.selectAll();
}

void EditCommands::MNU_EditorFontClick()
{
    // The colour lives in the palette, from which the settings take it for
    // KIVO.INI, as they take the font.
    HtmlEdit *edit = m_control.widget();
    const std::optional<FontChoice> chosen =
        m_prompts.chooseFont(FontChoice{edit->font(), edit->palette().color(QPalette::Text)});
    if (!chosen)
        return;
    edit->setFont(chosen->font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, chosen->colour);
    edit->setPalette(palette);
}

} // namespace kivo
