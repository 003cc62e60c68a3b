/*
 * Works out, inserts and tracks the text that closes a tag when ">" or "/" is typed. The addition
 * is computed before the key is handled, from a line built as the key will leave it, and inserted
 * afterwards if the caret is where that computation put it. What was inserted is then remembered
 * in two ways: as an undo step count, and as the characters the user may still type over. Any new
 * undo command in the document drops both, so they have to be set after the edit they belong to.
 */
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
    // Shortcuts are left alone; Shift is not in the mask because many layouts need it for these
    // two characters.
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
    // Also raised by the edits made in this class, not just by the user's.
    connect(m_edit->document(), &QTextDocument::undoCommandAdded, this,
            [this] {
                m_additionStep = -1;
                m_retype.clear();
            });
}

std::optional<TagClosingTyping::Addition> TagClosingTyping::additionFor(const QKeyEvent &e) const
{
    const std::optional<QChar> typed = closingCharacter(e);
    if (!typed || m_edit->isReadOnly() || m_edit->overwriteMode())
        return std::nullopt;
    const QTextCursor cursor = m_edit->textCursor();
    const QTextBlock block = m_edit->document()->findBlock(cursor.selectionStart());
    // A selection across several lines gets no addition, as the line built below covers a single
    // block.
    if (block != m_edit->document()->findBlock(cursor.selectionEnd()))
        return std::nullopt;
    // The line as the key will leave it: the selection replaced by the character.
    const int from = cursor.selectionStart() - block.position();
    const int to = cursor.selectionEnd() - block.position();
    // With "a<b" and the caret at its end, ">" gives from 3, the line "a<b>" and caret 4. An end
    // tag "</b>" would then go in at column 4.
    const QString line = block.text().left(from) + *typed + block.text().mid(to);
    const int caret = from + 1;
    // The document does not hold the typed character yet, so the changed line is handed over
    // separately. It is a local passed by address and lives as long as the source does.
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
    // Kept because insertText moves the cursor behind the new text; after ">" the caret has to
    // return to between the two tags.
    const int caret = cursor.position();
    // The edit block keeps the insertion from merging with the typed character into one undo step.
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
    // Only now: the insertion above raised undoCommandAdded, which would have reset an earlier
    // value.
    m_additionStep = m_edit->document()->availableUndoSteps();
    // The expected keys include the ">" even when it stood there before: after "</" completed with
    // "b" or "b>", both give "b>".
    if (addition.caretBehind)
        expectRetyping(addition.text.endsWith(QLatin1Char('>')) ? addition.text : addition.text + QLatin1Char('>'),
                       cursor.position());
}

bool TagClosingTyping::typesThrough(const QKeyEvent &e)
{
    // Modifier keys (Shift for ">") type nothing and leave what is expected.
    if (e.text().isEmpty())
        return false;
    const QTextCursor cursor = m_edit->textCursor();
    if (!m_retype.isEmpty()) {
        // One expected character goes per key: with "b>" pending, "b" leaves ">" and ">" leaves
        // nothing, while the caret does not move. A selection, a moved caret or another character
        // ends this.
        const bool retyped = !cursor.hasSelection() && cursor.position() == m_retypeAt
            && e.text() == m_retype.left(1);
        if (retyped) {
            m_retype.remove(0, 1);
            return true;
        }
        m_retype.clear();
    }
    // Reached also by the key that has just ended a retyping, so a "/" is still looked at here.
    if (closingCharacter(e) != QLatin1Char('/') || cursor.hasSelection() || m_edit->isReadOnly())
        return false;
    return slashBeforeOpenEndTag();
}

// "/" typed behind a "<" just before "</name>", name the innermost open
// element's: the "<" goes, and the caret behind the end tag.
bool TagClosingTyping::slashBeforeOpenEndTag()
{
    QTextCursor cursor = m_edit->textCursor();
    const QTextBlock block = cursor.block();
    const int column = cursor.positionInBlock();
    const QString text = block.text();
    // The column test comes first, as there is no character before column 0.
    if (column == 0 || text.at(column - 1) != QLatin1Char('<'))
        return false;
    const HtmlLineSource source = typingLineSource(*m_edit->document(), *m_highlighter);
    // Asked for the place before the "<", so that the unfinished tag has no say in which element
    // is open.
    const std::optional<QString> open = innermostOpenElement(source, block.blockNumber(), column - 1);
    if (!open)
        return false;
    const QString endTag = QLatin1String("</") + *open + QLatin1Char('>');
    if (!QStringView(text).mid(column).startsWith(endTag))
        return false;
    // In "<b>x<</b>" with the caret at column 5, the deletion moves it to 4 and the tag's four
    // characters take it to 8, behind "</b>". The typed "/" is never inserted, as the caller is
    // told it was taken.
    cursor.deletePreviousChar();
    cursor.setPosition(cursor.position() + int(endTag.size()));
    m_edit->setTextCursor(cursor);
    // Last, because the deletion may clear the expected keys through undoCommandAdded.
    expectRetyping(*open + QLatin1Char('>'), cursor.position());
    return true;
}

void TagClosingTyping::expectRetyping(const QString &text, int caret)
{
    m_retype = text;
    m_retypeAt = caret;
}

bool TagClosingTyping::undoTakesAddition() const
{
    // The count matters beside the signal: undoing the addition adds no command but lowers the
    // number of steps, which makes this false.
    return m_additionStep >= 0 && m_edit->document()->availableUndoSteps() == m_additionStep
        && !m_edit->document()->isRedoAvailable();
}

} // namespace kivo
