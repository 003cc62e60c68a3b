#include "TagMatchMarks.h"

#include "HtmlEdit.h"
#include "TypingLineSource.h"

#include <QEvent>
#include <QTextBlock>

namespace kivo {

TagMatchMarks::TagMatchMarks(HtmlEdit *edit) : QObject(edit), m_edit(edit)
{
    m_colours = tagMarkColoursFor(edit->palette());
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, &TagMatchMarks::refresh);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &TagMatchMarks::caretMoved);
    connect(edit, &QPlainTextEdit::textChanged, this, &TagMatchMarks::textChanged);
    connect(edit, &HtmlEdit::keyDown, this, [this] {
        m_keyDown = true;
        m_typed = false;
    });
    connect(edit, &HtmlEdit::keyUp, this, [this] { m_keyDown = false; });
    edit->installEventFilter(this);
}

// A key that moves the caret without typing (an arrow key) is looked at once
// the key is handled, unless it turns out to have typed text.
void TagMatchMarks::caretMoved()
{
    if (!m_enabled)
        return;
    if (!m_keyDown)
        refresh();
    else if (!m_typed)
        m_later.start(0);
}

// Text typed takes the marks away until the keys pause: a line with a mark
// costs each keystroke a second drawing of the line.
void TagMatchMarks::textChanged()
{
    if (!m_enabled)
        return;
    if (m_keyDown) {
        m_typed = true;
        if (!m_edit->extraSelections().isEmpty())
            m_edit->setExtraSelections({});
        m_later.start(TypingPause);
    } else if (!m_later.isActive()) {
        m_later.start(0);
    }
}

bool TagMatchMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::PaletteChange)
        setColours(tagMarkColoursFor(m_edit->palette()));
    return QObject::eventFilter(watched, event);
}

void TagMatchMarks::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    if (on) {
        refresh();
    } else {
        m_later.stop();
        m_edit->setExtraSelections({});
    }
}

void TagMatchMarks::setColours(const TagMarkColours &colours)
{
    if (colours.partner == m_colours.partner && colours.unmatched == m_colours.unmatched)
        return;
    m_colours = colours;
    refresh();
}

std::optional<TagMatch> TagMatchMarks::matchAtCaret() const
{
    const QTextCursor caret = m_edit->textCursor();
    const HtmlLineSource source = typingLineSource(*m_edit->document(), *m_edit->highlighter());
    return matchTagAt(source, caret.blockNumber(), caret.positionInBlock());
}

int TagMatchMarks::partnerPosition() const
{
    const std::optional<TagMatch> match = matchAtCaret();
    if (!match || match->kind != TagPartner::Found)
        return -1;
    return positionOf(match->partner.line, match->partner.column);
}

int TagMatchMarks::positionOf(int line, int column) const
{
    return m_edit->document()->findBlockByNumber(line).position() + column;
}

void TagMatchMarks::refresh()
{
    m_later.stop();
    if (!m_enabled)
        return;
    const std::optional<TagMatch> match = matchAtCaret();
    QList<QTextEdit::ExtraSelection> marks;
    // A tag whose ">" never came is marked up to its name only, not over
    // every line the search read.
    const auto mark = [&](const HtmlTag &tag, const QColor &colour) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(m_edit->document());
        const int start = positionOf(tag.line, tag.column);
        selection.cursor.setPosition(start);
        const int end = tag.closed ? positionOf(tag.endLine, tag.endColumn)
                                   : start + 1 + int(tag.isEnd) + int(tag.name.size());
        selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
        selection.format.setBackground(colour);
        marks << selection;
    };
    if (match && match->kind == TagPartner::Found) {
        const bool partnerFirst = match->partner.line < match->tag.line
            || (match->partner.line == match->tag.line && match->partner.column < match->tag.column);
        mark(partnerFirst ? match->partner : match->tag, m_colours.partner);
        mark(partnerFirst ? match->tag : match->partner, m_colours.partner);
    } else if (match && match->kind == TagPartner::Unmatched) {
        mark(match->tag, m_colours.unmatched);
    }
    // Nothing marked before and after: the view is left alone.
    if (marks.isEmpty() && m_edit->extraSelections().isEmpty())
        return;
    m_edit->setExtraSelections(marks);
}

} // namespace kivo
