/*
 * Turns the selected text into an anchor for four menu commands. Three of them find a link target
 * and meet in insertLink, while the bookmark definition has its anchor built by PromptFormat. Both
 * ways end in insertText, which is not reached when a dialog is cancelled.
 */
#include "LinkCommands.h"

#include "BlankTest.h"
#include "BookmarkList.h"
#include "HtmlEdit.h"
#include "Hreflnk.h"
#include "InsertionRoad.h"
#include "MarkupPath.h"
#include "PromptFormat.h"
#include "Prompts.h"
#include "TextControl.h"

#include <QStringList>

namespace kivo {

// The control, the prompts and the open dialog state are kept by reference and must outlive this
// object.
LinkCommands::LinkCommands(TextControl &control, Prompts &prompts,
                           QString settingsFile, FileDialogState &openDialog,
                           std::function<QString()> currentFile, QObject *parent)
    : QObject(parent),
      m_control(control),
      m_prompts(prompts),
      m_settingsFile(std::move(settingsFile)),
      m_openDialog(openDialog),
      m_currentFile(std::move(currentFile))
{
}

void LinkCommands::BT_BookMarkClick()
{
    const QString anchor = PromptFormat(m_prompts, QStringLiteral("Set BookMark"),
                                        QStringLiteral("BookMark Name"), BookmarkFormat,
                                        m_control.SelectedText());
    if (!anchor.isEmpty())
        insertText(m_control, anchor);
}

void LinkCommands::BT_GoBookMarkClick()
{
    QString name;
    QString text = m_control.SelectedText();
    // Collected anew at each call, so anchors added since the last one are offered too.
    const QList<Bookmark> bookmarks = BookmarksFromLines(documentLines());
    const LinkDialogContext context{m_prompts, m_settingsFile, bookmarks,
                                    m_control.widget()->window()};
    // Confirming without a bookmark name must not insert a link to a bare "#".
    if (!ShowLinkDialog(LinkMode::Bookmark, name, text, context) || isBlank(name))
        return;
    insertLink(QLatin1Char('#') + name, text);
}

void LinkCommands::BT_URLClick()
{
    QString address;
    QString text = m_control.SelectedText();
    const LinkDialogContext context{m_prompts, m_settingsFile, {}, m_control.widget()->window()};
    if (ShowLinkDialog(LinkMode::Remote, address, text, context))
        insertLink(address, text);
}

void LinkCommands::LocalDocument1Click()
{
    // The dialog state is shared with the main window, so file name, filter and extension are set
    // again before each use.
    m_openDialog.fileName.clear();
    m_openDialog.filter = LocalFilter;
    m_openDialog.defaultExt = LocalDefaultExt;
    const std::optional<QString> chosen = m_prompts.openFile(m_openDialog);
    if (!chosen)
        return;
    insertLink(MakeRelativePath(*chosen, m_currentFile()), m_control.SelectedText());
}

QStringList LinkCommands::documentLines() const
{
    QStringList lines;
    const int total = m_control.LineTotal();
    lines.reserve(total);
    // Lines are numbered from 0, so the last one read is total - 1.
    for (int line = 0; line < total; ++line)
        lines << m_control.ReadLine(line);
    return lines;
}

void LinkCommands::insertLink(const QString &target, const QString &text)
{
    // The order of the arguments follows the two places in LinkFormat: address first, visible text
    // second.
    insertText(m_control, FillTwoStrings(LinkFormat, target, text));
}

} // namespace kivo
