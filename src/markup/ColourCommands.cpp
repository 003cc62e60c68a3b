#include "ColourCommands.h"

#include "AsciiCase.h"
#include "BodyAttributes.h"
#include "ColourText.h"
#include "Prompts.h"
#include "TagWrapping.h"
#include "TextControl.h"

namespace kivo {

namespace {

// The FONT tag's colour as written behind "<FONT ", blank in front included.
const QString FontColourFormat = QStringLiteral(" COLOR=\"#%1\"");

} // namespace

ColourCommands::ColourCommands(TextControl &control, Prompts &prompts,
                             std::function<QString()> currentFile,
                             ChooseBackgroundPicture chooseBackground, QWidget *dialogOwner,
                             QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts),
      m_currentFile(std::move(currentFile)), m_chooseBackground(std::move(chooseBackground)),
      m_dialogOwner(dialogOwner)
{
}

// Selects the document's first "<BODY" (any letter case) up to its ">".
// False with the selection collapsed when there is no such tag. Searched in
// the whole document, above the caret too.
bool ColourCommands::selectBodyTag()
{
    const QString text = m_control.text();
    const qsizetype start = indexOfIgnoringAsciiCase(text, BodyTagStart);
    if (start < 0)
        return false;
    const qsizetype close = text.indexOf(QLatin1Char('>'), start);
    m_control.select(int(start), int((close < 0 ? text.size() : close + 1) - start));
    return true;
}

void ColourCommands::BodyEditor1Click()
{
    m_control.setCaret(m_control.SelectionStart());
    QString tag = NoBodyTag;
    if (selectBodyTag()) {
        // A tag never closed runs to the end of the document: editing that
        // would replace all of it with one line.
        if (!m_control.SelectedText().endsWith(QLatin1Char('>'))) {
            m_control.setCaret(m_control.SelectionStart());
            showWarning(m_prompts, UnclosedBodyTag);
            return;
        }
        tag = bodyTagFromSelection(m_control.SelectedText());
    }
    const std::optional<QString> edited =
        EditBodyTag(m_prompts, m_chooseBackground, tag, m_currentFile(), m_dialogOwner);
    if (edited)
        m_control.ReplaceSelection(*edited);
}

void ColourCommands::MNU_FontColorClick()
{
    const std::optional<QString> colour = PickColorHex(m_prompts);
    if (!colour)
        return;
    const bool nothingSelected = m_control.SelectionLength() == 0;
    m_control.beginEditBlock();
    WrapSelection(m_control, QStringLiteral("FONT"));
    if (nothingSelected)
        m_control.setCaret(m_control.SelectionStart() - 6);
    m_control.setSelectionLength(5);
    m_control.ReplaceSelection(QStringLiteral("<FONT ") + FontColourFormat.arg(*colour));
    m_control.setCaret(m_control.SelectionStart() + 1);
    m_control.endEditBlock();
}

void ColourCommands::ColorCode1Click()
{
    if (const std::optional<QString> colour = PickColorHex(m_prompts))
        m_control.ReplaceSelection(*colour);
}

} // namespace kivo
