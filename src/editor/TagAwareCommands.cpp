/*
 * Carries out the markup commands on the text control and keeps the status text's line number
 * current. Tag removal works in two separate passes: opening the menu looks for a pair around the
 * selection and only labels the item, and the command then looks for the pair again before it
 * edits. Both use the same search, so with an unchanged text and selection they agree. The Shift
 * flag is the one state shared between events: a key press sets it, and a click, a key release or
 * the opening menu clears it.
 */
#include "TagAwareCommands.h"

#include "AsciiCase.h"
#include "AtomicFile.h"
#include "DocumentFile.h"
#include "PositionHelpers.h"
#include "Prompts.h"
#include "TagFreeExport.h"
#include "TextControl.h"

#include <QAction>
#include <QDir>

namespace kivo {

namespace {

// Compared with the caption in full, access key mark included, so a change to the menu's wording
// must be made here too, or the item would lower-case.
const QString UpperCaseCaption = QStringLiteral("U&PPER CASE");

// A "&" inside a tag would otherwise mark an access key in the caption.
QString asMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString removeTagCaption(const TagPair &pair)
{
    return QStringLiteral("Remo&ve ") + asMenuText(pair.openingText) + QStringLiteral("..<")
           + asMenuText(pair.closingText);
}

} // namespace

TagAwareCommands::TagAwareCommands(TextControl &control, Prompts &prompts,
                                   StatusSetter setStatus, TextEditorOpener openInTextEditor,
                                   QObject *parent)
    : QObject(parent),
      m_control(control),
      m_prompts(prompts),
      m_setStatus(std::move(setStatus)),
      m_openInTextEditor(std::move(openInTextEditor))
{
}

void TagAwareCommands::HTML_WINDOWClick()
{
    // A click ends the effect of an earlier Shift press, and so does a key release, which comes
    // through here.
    m_shiftSelectsLine = false;
    showLinePosition();
}

void TagAwareCommands::HTML_WINDOWKeyUp()
{
    HTML_WINDOWClick();
}

void TagAwareCommands::HTML_WINDOWKeyDown(Qt::KeyboardModifiers modifiers)
{
    // Equality rather than a bit test: Ctrl+Shift leaves the flag off.
    m_shiftSelectsLine = modifiers == Qt::ShiftModifier;
}

void TagAwareCommands::HTML_WINDOWCaretMoved()
{
    showLinePosition();
}

void TagAwareCommands::showLinePosition()
{
    const int line = LineOfOffset(m_control, 0) + 1;
    m_setStatus(QStringLiteral("Line %1/%2   ").arg(line).arg(m_control.LineTotal() + 1));
}

void TagAwareCommands::PopHTMLPopup(QAction *removeTagItem)
{
    // This comes before the search for a pair, which has to see the new selection. A selection of
    // two or more characters is the user's own and is kept.
    if (m_shiftSelectsLine && m_control.SelectionLength() <= 1)
        selectCaretLine();
    // Used up by this opening: the next one selects a line only after another press of Shift.
    m_shiftSelectsLine = false;

    // The state for every early return below; without this reset the item would still offer the
    // pair of an earlier opening.
    removeTagItem->setText(QStringLiteral("Remove"));
    removeTagItem->setEnabled(false);
    if (m_control.SelectionLength() == 0)
        return;
    const std::optional<TagPair> pair = tagPairAroundSelection();
    if (!pair)
        return;
    removeTagItem->setText(removeTagCaption(*pair));
    removeTagItem->setEnabled(true);
}

// The whole line of the selection's start, without its line break.
void TagAwareCommands::selectCaretLine()
{
    const int line = LineOfOffset(m_control, 0);
    m_control.select(m_control.lineIndex(line), int(m_control.ReadLine(line).size()));
}

std::optional<TagPair> TagAwareCommands::tagPairAroundSelection() const
{
    // The search reads lines through this callback, so it can go beyond the selected lines without
    // a copy of the whole text.
    const LineReader readLine = [this](int line) { return m_control.ReadLine(line); };
    return findTagPair(readLine, SelectionLines(m_control), SelectionColumns(m_control));
}

void TagAwareCommands::RemoveTag1Click()
{
    RemoveTagPair();
}

void TagAwareCommands::RemoveTagPair()
{
    if (m_control.SelectionLength() == 0)
        return;
    // Searched for anew instead of remembered from the menu, so the columns belong to the text as
    // it is now.
    const std::optional<TagPair> pair = tagPairAroundSelection();
    if (!pair)
        return;
    const TagSpan &opening = pair->opening;
    const TagSpan &closing = pair->closing;
    // The closing tag lies behind the opening one, so taking it out first
    // leaves the opening tag's columns as they were.
    const QString closingLine = withoutSpan(m_control.ReadLine(closing.line), closing);
    // On a shared line both cuts go into one replacement: "<b>x</b>" becomes "<b>x", then "x".
    // Replacing twice from the line as first read would bring back the tag cut first.
    if (closing.line == opening.line) {
        m_control.ReplaceLine(opening.line, withoutSpan(closingLine, opening));
    } else {
        m_control.ReplaceLine(closing.line, closingLine);
        m_control.ReplaceLine(opening.line, withoutSpan(m_control.ReadLine(opening.line), opening));
    }
    // The line is read again because its length has changed; in the example the caret ends one
    // character into the line.
    const int lineEnd = m_control.lineIndex(opening.line) + int(m_control.ReadLine(opening.line).size());
    m_control.setCaret(lineEnd);
}

void TagAwareCommands::MNU_UpperClick(const QString &caption)
{
    if (m_control.SelectionLength() == 0)
        return;
    const QString selected = m_control.SelectedText();
    m_control.ReplaceSelection(caption == UpperCaseCaption ? asciiUpper(selected)
                                                           : asciiLower(selected));
}

QPoint TagAwareCommands::formatSelectionPoint(const QRect &windowFrame)
{
    // Integer halves: a frame at (100, 50) of 801 by 600 gives (500, 350).
    return windowFrame.topLeft() + QPoint(windowFrame.width() / 2, windowFrame.height() / 2);
}

void TagAwareCommands::Exportwithouttags1Click()
{
    QStringList lines;
    const int total = m_control.LineTotal();
    lines.reserve(total);
    // Read from the control, not from the file, so the export includes unsaved changes.
    for (int i = 0; i < total; ++i)
        lines << m_control.ReadLine(i);

    // A folder the user cannot write to (a CD, a system folder) leaves the
    // temporary folder, where the export is opened from just the same.
    const QStringList text = stripTagsFromLines(lines);
    const QString path = QDir::current().absoluteFilePath(ExportFileName);
    QString reason;
    if (saveCrLfLines(path, text, &reason)) {
        m_openInTextEditor(path);
        return;
    }
    const QString fallback = QDir::temp().absoluteFilePath(ExportFileName);
    // No second try when the current folder is already the temporary one. The reason is not asked
    // for here, so the message below reports the first path with its own failure.
    if (fallback != path && saveCrLfLines(fallback, text)) {
        m_openInTextEditor(fallback);
        return;
    }
    showError(m_prompts, cannotCreateMessage(QDir::toNativeSeparators(path), reason));
}

void TagAwareCommands::MNU_JumpLineClick()
{
    const std::optional<QString> entered =
        m_prompts.inputText(QStringLiteral("Jump to Line"), QStringLiteral("Line #"), QString());
    // A cancelled prompt ends silently, whereas empty text, letters or a number too large for an
    // int get the error message.
    if (!entered)
        return;
    bool isNumber = false;
    const int number = entered->toInt(&isNumber);
    if (!isNumber) {
        showError(m_prompts, QStringLiteral("'%1' is not a valid integer value").arg(*entered));
        return;
    }
    jumpToLine(number);
}

// Line numbers count from 1. Below 1 means the start of the text; beyond the
// last line, its end.
void TagAwareCommands::jumpToLine(int number)
{
    const int start = number < 1 ? 0 : m_control.lineIndex(number - 1);
    m_control.setCaret(start < 0 ? m_control.textLength() : start);
    ScrollCaretToTop(m_control);
}

} // namespace kivo
