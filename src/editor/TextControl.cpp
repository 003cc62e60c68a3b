/*
 * Lets commands edit, select and query lines in offsets that count a line break twice, over a
 * document whose positions count it once. The conversion rests on a block's number being the
 * number of breaks before it. Edits take their cursor from currentCursor and hand it back through
 * setCursor; inside an edit block that caret stays pending until the outermost endEditBlock gives
 * it to the widget. The document's change signal comes back to onContentsChange, which sets the
 * modified flag and keeps undo's state right.
 */
#include "TextControl.h"

#include "HtmlEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kivo {

namespace {

// The offset of a block's first character: its document position plus one
// for every line break before it (each counts two characters, not one).
int blockStartOffset(const QTextBlock &block)
{
    // Block 2 at position 10 has two breaks before it, so it starts at offset 12.
    return block.position() + block.blockNumber();
}

QString withCrLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text;
}

// The length `text` will have in the control, where every line break (CR LF,
// a lone LF or CR, a block separator) counts two characters.
qsizetype offsetLength(const QString &text)
{
    // A CR LF already has its two characters, so the subtraction takes back what the LF and CR
    // counts add: "a\r\nb" gives 4 + 1 + 1 - 2 = 4, and "a\nb" gives 3 + 1 = 4.
    return text.size() + text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r'))
        - 2 * text.count(QLatin1String("\r\n")) + text.count(QChar::ParagraphSeparator);
}

} // namespace

TextControl::TextControl(HtmlEdit *edit, QObject *parent) : QObject(parent), m_edit(edit)
{
    connect(m_edit->document(), &QTextDocument::contentsChanged, this,
            &TextControl::onContentsChange);
}

void TextControl::onContentsChange()
{
    // An edit made outside undo() ends the alternation of undo and redo, so the next undo() takes
    // that edit back.
    if (!m_undoing)
        m_lastWasUndo = false;
    // Loading through setText ends up here too; the flag stays set until setModifyFlag(false).
    m_modified = true;
    emit changed();
}

QTextBlock TextControl::blockOfOffset(int offset) const
{
    const QTextDocument *doc = m_edit->document();
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        // Finds the last block starting at or before the offset. Rounding up matters: with low 0
        // and high 1, rounding down would give 0 again and the loop could run forever.
        const int mid = (low + high + 1) / 2;
        if (blockStartOffset(doc->findBlockByNumber(mid)) <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return doc->findBlockByNumber(low);
}

int TextControl::positionOfOffset(int offset) const
{
    if (offset <= 0)
        return 0;
    const QTextBlock block = blockOfOffset(offset);
    // With the lines "ab" and "cd", offset 3 is inside the break: column 3 is held to 2, the end
    // of "ab".
    const int column = offset - blockStartOffset(block);
    // An offset inside the line break, or past the end, stays on this line.
    return block.position() + qMin(column, block.length() - 1);
}

int TextControl::offsetOfPosition(int position) const
{
    const QTextBlock block = m_edit->document()->findBlock(position);
    if (!block.isValid())
        return textLength();
    return position + block.blockNumber();
}

int TextControl::textLength() const
{
    const QTextDocument *doc = m_edit->document();
    // characterCount includes the document's closing separator, which is not text. For "ab" and
    // "cd" this gives 6 - 1 + 1 = 6.
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

int TextControl::SelectionStart() const
{
    return offsetOfPosition(currentCursor().selectionStart());
}

int TextControl::SelectionLength() const
{
    const QTextCursor cursor = currentCursor();
    return offsetOfPosition(cursor.selectionEnd()) - offsetOfPosition(cursor.selectionStart());
}

QString TextControl::SelectedText() const
{
    return withCrLf(currentCursor().selectedText());
}

QTextCursor TextControl::currentCursor() const
{
    // During an edit block the widget's caret lags behind, so later steps must start from the
    // pending one.
    return m_pendingCaret ? *m_pendingCaret : m_edit->textCursor();
}

void TextControl::setCursor(const QTextCursor &cursor)
{
    // Inside an edit block the widget's caret moves once, at the end: moving
    // it makes the widget lay out and scroll to it every time.
    if (m_editBlock)
        m_pendingCaret = cursor;
    else
        m_edit->setTextCursor(cursor);
}

void TextControl::setCaret(int offset)
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(positionOfOffset(offset));
    setCursor(cursor);
}

void TextControl::setSelectionLength(int length)
{
    select(SelectionStart(), length);
}

void TextControl::select(int start, int length)
{
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(positionOfOffset(start));
    // Each end is converted by itself, because a span over a break is shorter in positions: in
    // "ab" and "cd", select(0, 4) covers positions 0 to 3.
    cursor.setPosition(positionOfOffset(start + qMax(0, length)), QTextCursor::KeepAnchor);
    setCursor(cursor);
}

void TextControl::selectAll()
{
    m_edit->selectAll();
}

void TextControl::ReplaceSelection(const QString &text)
{
    QTextCursor cursor = currentCursor();
    cursor.insertText(text);
    setCursor(cursor);
}

int TextControl::lineCount() const
{
    return m_edit->document()->blockCount();
}

int TextControl::LineTotal() const
{
    const QTextDocument *doc = m_edit->document();
    const int blocks = doc->blockCount();
    // A block's length includes its separator, so 1 means an empty line; an empty text has 0
    // lines.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString TextControl::ReadLine(int line) const
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

void TextControl::ReplaceLine(int line, const QString &text)
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    // EndOfBlock stops before the separator, so the next line is not joined to this one.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setCursor(cursor);
}

void TextControl::InsertLine(int line, const QString &text)
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(line);
    QTextCursor cursor(m_edit->document());
    if (block.isValid()) {
        cursor.setPosition(block.position());
        cursor.insertText(text + QLatin1String("\r\n"));
    } else {
        // A number with no line appends the text as a new last line.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1String("\r\n") + text);
    }
    setCursor(cursor);
}

int TextControl::lineIndex(int line) const
{
    const QTextBlock block = m_edit->document()->findBlockByNumber(line);
    return block.isValid() ? blockStartOffset(block) : -1;
}

int TextControl::lineFromChar(int offset) const
{
    return blockOfOffset(qMax(0, offset)).blockNumber();
}

int TextControl::lineLength(int offset) const
{
    return blockOfOffset(qMax(0, offset)).length() - 1;
}

QString TextControl::rawText() const
{
    return m_edit->document()->toRawText();
}

QString TextControl::text() const
{
    return withCrLf(m_edit->document()->toRawText());
}

bool TextControl::setText(const QString &text, QString *error)
{
    // Checked before loading, so a refused text leaves the old one in place. Lone LFs count twice,
    // so a text can be refused although its size is within the limit.
    if (offsetLength(text) > MemoCapacity) {
        if (error)
            *error = CapacityMessage;
        return false;
    }
    m_edit->setPlainText(text);
    m_edit->settleScrollBars();
    return true;
}

void TextControl::clear()
{
    m_edit->clear();
}

int TextControl::firstVisibleLine() const
{
    return m_edit->firstVisibleLine();
}

void TextControl::lineScroll(int lines)
{
    // A negative count scrolls up.
    m_edit->scrollToLine(firstVisibleLine() + lines);
}

void TextControl::beginEditBlock()
{
    // Only the outermost call opens a block; its cursor is kept so that endEditBlock closes the
    // block through the same one.
    if (m_editBlockDepth++ == 0) {
        m_editBlock.emplace(m_edit->document());
        m_editBlock->beginEditBlock();
    }
}

void TextControl::endEditBlock()
{
    if (m_editBlockDepth == 0)
        return;
    if (--m_editBlockDepth == 0) {
        m_editBlock->endEditBlock();
        m_editBlock.reset();
        // The caret moves after the block is closed, and clearing the pending one makes
        // currentCursor read the widget again.
        if (m_pendingCaret) {
            m_edit->setTextCursor(*m_pendingCaret);
            m_pendingCaret.reset();
        }
    }
}

void TextControl::undo()
{
    // Three calls in a row undo, redo and undo again.
    const bool redo = m_lastWasUndo && m_edit->document()->isRedoAvailable();
    // An end tag added behind a typed key goes with that key: the undo after
    // the one that takes it back takes back the key, rather than redoing.
    const bool addedEndTag = !redo && m_edit->undoTakesAddedEndTag();
    m_undoing = true;
    if (redo)
        m_edit->redo();
    else
        m_edit->undo();
    m_undoing = false;
    m_lastWasUndo = !redo && !addedEndTag;
}

void TextControl::cut()
{
    m_edit->cut();
}

void TextControl::copy()
{
    m_edit->copy();
}

void TextControl::paste()
{
    m_edit->paste();
}

void TextControl::hide()
{
    m_edit->hide();
}

void TextControl::show()
{
    m_edit->show();
}

void TextControl::setFocus()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

bool TextControl::hasFocus() const
{
    return m_edit->hasFocus();
}

} // namespace kivo
