/*
 * Runs the user tag window over the main window and, when it ends with a chosen pair, writes both
 * tags into the text control.
 */
#include "UserTagCommands.h"

#include "HtmlEdit.h"
#include "ProgramFolder.h"
#include "TextControl.h"
#include "Usrtag32.h"

#include <QWidget>

namespace kivo {

void InsertTagPair(TextControl &text, const QString &startTag, const QString &endTag)
{
    const int start = text.SelectionStart();
    const int end = start + text.SelectionLength();
    text.beginEditBlock();
    // With 5 characters selected from offset 10, the end tag goes in at 15 first, so offset 10
    // still holds when the start tag follows.
    text.setCaret(end);
    text.ReplaceSelection(endTag);
    text.setCaret(start);
    text.ReplaceSelection(startTag);
    text.setCaret(text.SelectionStart());
    text.endEditBlock();
}

UserTagCommands::UserTagCommands(TextControl &text, Prompts &prompts, QString settingsFile,
                                 QObject *parent)
    : QObject(parent), m_text(text), m_prompts(prompts), m_settingsFile(std::move(settingsFile))
{
}

void UserTagCommands::BT_UserTagClick()
{
    const UserTagChoice choice = ChooseUserTag(m_prompts, m_settingsFile,
                                               programFile(QStringLiteral("usertags.lst")),
                                               m_text.widget()->window());
    if (choice.inserted)
        InsertTagPair(m_text, choice.startTag, choice.endTag);
}

} // namespace kivo
