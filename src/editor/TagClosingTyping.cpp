#include "TagClosingTyping.h"

#include "TagClosing.h"
#include "TypingLineSource.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace kivo {

namespace {

// The character of a key that may call for an addition: ">" or "/".
std::optional<QChar> closingCharacter(const QKeyEvent &e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = e.text();
    if (text == QLatin1String(">") || text == QLatin1String("/"))
        return text.at(0);
    return std::nullopt;
}

} // namespace

TagClosingTyping::TagClosingTyping(QPlainTextEdit *edit, const HtmlHighlighter *highlighter)
    : QObject(edit), m_edit(edit), m_highlighter(highlighter)
{
    connect(m_edit->document(), &QTextDocument::undoCommandAdded, this,
            [this] { m_additionStep = -1; });
}

std::optional<TagClosingTyping::Addition> TagClosingTyping::additionFor(const QKeyEvent &e) const
{
    const std::optional<QChar> typed = closingCharacter(e);
    if (!typed || m_edit->isReadOnly() || m_edit->overwriteMode())
        return std::nullopt;
    const QTextCursor cursor = m_edit->textCursor();
    const QTextBlock block = m_edit->document()->findBlock(cursor.selectionStart());
    if (block != m_edit->document()->findBlock(cursor.selectionEnd()))
        return std::nullopt;
    // The line as the key will leave it: the selection replaced by the character.
    const int from = cursor.selectionStart() - block.position();
    const int to = cursor.selectionEnd() - block.position();
    const QString line = block.text().left(from) + *typed + block.text().mid(to);
    const int caret = from + 1;
    const HtmlLineSource source =
        typingLineSource(*m_edit->document(), *m_highlighter, block.blockNumber(), &line);
    const bool greaterThan = *typed == QLatin1Char('>');
    const std::optional<QString> text = greaterThan
        ? endTagAfterGreaterThan(source, block.blockNumber(), caret)
        : completionAfterSlash(source, block.blockNumber(), caret);
    if (!text || text->isEmpty())
        return std::nullopt;
    return Addition{*text, !greaterThan, block.position() + caret};
}

void TagClosingTyping::add(const Addition &addition)
{
    QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection() || cursor.position() != addition.caretAfterKey)
        return;
    const int caret = cursor.position();
    cursor.beginEditBlock();
    cursor.insertText(addition.text);
    cursor.endEditBlock();
    if (addition.caretBehind) {
        // Behind the end tag, also when its ">" was there already.
        if (!addition.text.endsWith(QLatin1Char('>'))
            && m_edit->document()->characterAt(cursor.position()) == QLatin1Char('>'))
            cursor.movePosition(QTextCursor::NextCharacter);
    } else {
        cursor.setPosition(caret);
    }
    m_edit->setTextCursor(cursor);
    m_additionStep = m_edit->document()->availableUndoSteps();
    m_added = addition;
    m_caretAfterAddition = cursor.position();
}

void TagClosingTyping::withdrawIfRetyped(const QKeyEvent &e)
{
    if (!m_added.caretBehind || !undoTakesAddition() || e.text().isEmpty()
        || e.text().at(0) != m_added.text.at(0))
        return;
    const QTextCursor cursor = m_edit->textCursor();
    if (cursor.hasSelection() || cursor.position() != m_caretAfterAddition)
        return;
    m_edit->undo();
}

bool TagClosingTyping::undoTakesAddition() const
{
    return m_additionStep >= 0 && m_edit->document()->availableUndoSteps() == m_additionStep
        && !m_edit->document()->isRedoAvailable();
}

} // namespace kivo
