/*
 * Turns menu and key events into markup edits: the handlers choose a tag name and pass it to the
 * TagWrapping helpers, which work on the control's current selection. The automatic line break
 * goes straight in through ReplaceSelection, and its flag is the one piece of state.
 */
#include "TagCommands.h"

#include "TagWrapping.h"
#include "TextControl.h"

namespace kivo {

namespace {
constexpr int MaxTagName = 200;
}

TagCommands::TagCommands(TextControl &control, QObject *parent)
    : QObject(parent), m_control(control)
{
}

void TagCommands::BT_TAGClick(const QString &caption)
{
    WrapSelection(m_control, caption.left(MaxTagName));
}

void TagCommands::Bold1Click(const QString &caption)
{
    // A caption "&Bold" gives "B"; one shorter than two characters inserts nothing.
    if (caption.size() >= 2)
        WrapSelection(m_control, caption.mid(1, 1));
}

void TagCommands::Blinking1Click()
{
    WrapSelection(m_control, QStringLiteral("BLINK"));
}

void TagCommands::MNU_EmphasisClick()
{
    WrapSelection(m_control, QStringLiteral("EM"));
}

void TagCommands::PreformatText1Click()
{
    WrapSelection(m_control, QStringLiteral("PRE"));
}

void TagCommands::Paragraph1Click()
{
    WrapSelection(m_control, QStringLiteral("P"));
}

void TagCommands::NumberList1Click()
{
    WrapLinesInList(m_control, QStringLiteral("OL"), QStringLiteral("LI"));
}

void TagCommands::UnNumberList1Click()
{
    WrapLinesInList(m_control, QStringLiteral("UL"), QStringLiteral("LI"));
}

void TagCommands::LineBreakClick()
{
    InsertSingleTag(m_control, QStringLiteral("<BR>"));
}

void TagCommands::HorizontalLine1Click()
{
    InsertSingleTag(m_control, QStringLiteral("<HR>"));
}

void TagCommands::NextLine1Click()
{
    InsertSingleTag(m_control, QStringLiteral("<P>"));
}

bool TagCommands::MNU_AutoBRClick()
{
    m_autoLineBreak = !m_autoLineBreak;
    return m_autoLineBreak;
}

void TagCommands::HTML_WINDOWKeyPress(QChar character)
{
    // Enter arrives as CR before the control handles it, so "<BR>" lands ahead of the line break
    // and replaces any selected text.
    if (m_autoLineBreak && character == QLatin1Char('\r'))
        m_control.ReplaceSelection(QStringLiteral("<BR>"));
}

} // namespace kivo
