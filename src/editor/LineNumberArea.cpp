/*
 * Keeps a column of line numbers in step with the edit beside it. The edit's signals, and its
 * resize and font events seen through an event filter, lead to a new fit of width and margin or to
 * a repaint of no more than is needed. Painting and the lookup by height both walk the blocks from
 * the first visible one down, adding up heights from the content offset. The caret's line and its
 * row count are remembered between calls, to tell a real change from a mere blink.
 */
#include "LineNumberArea.h"

#include "HtmlEdit.h"
#include "PaletteTints.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace kivo {

namespace {

// Room to the left and right of the digits.
constexpr int Padding = 4;

// 1234 is divided three times and gives 4; 0 still gives 1.
int digitsOf(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

LineNumberArea::LineNumberArea(HtmlEdit *edit) : QWidget(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("LineNumberArea"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(edit, &QPlainTextEdit::blockCountChanged, this, &LineNumberArea::fitToEdit);
    connect(edit, &QPlainTextEdit::updateRequest, this, &LineNumberArea::followUpdate);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &LineNumberArea::followCaret);
    edit->installEventFilter(this);
    // The signals report later changes only, so the starting state is taken here.
    m_caretLine = edit->textCursor().blockNumber();
    fitToEdit();
    show();
}

int LineNumberArea::neededWidth() const
{
    // The caret's number is drawn in bold, which may be the wider.
    QFont bold = m_edit->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // With 120 lines and a bold "9" 8 pixels wide: 2 * 4 + 3 * 8 = 32.
    return 2 * Padding + digitsOf(m_edit->blockCount()) * metrics.horizontalAdvance(QLatin1Char('9'));
}

// The margin changes only with the width, which relays the whole text out.
void LineNumberArea::fitToEdit()
{
    const int width = neededWidth();
    if (width != m_width) {
        m_width = width;
        m_edit->setViewportMargins(width, 0, 0, 0);
    }
    const QRect inside = m_edit->contentsRect();
    setGeometry(inside.left(), inside.top(), width, inside.height());
    update();
}

bool LineNumberArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitToEdit();
    // The base class lets the event through, so the edit still handles it.
    return QWidget::eventFilter(watched, event);
}

// Typing on a line and the caret's blink repaint the caret's line alone,
// which moves no number as long as the line keeps its rows; a line that
// grows or shrinks by a row repaints the lines below it too.
void LineNumberArea::followUpdate(const QRect &rect, int dy)
{
    // The drawn numbers move with the text; Qt repaints just the strip this uncovers.
    if (dy != 0) {
        scroll(0, dy);
        return;
    }
    const QTextBlock caretLine = m_edit->textCursor().block();
    const int rows = caretLine.layout() ? caretLine.layout()->lineCount() : 1;
    const QRectF shape = m_edit->blockBoundingGeometry(caretLine).translated(m_edit->contentOffset());
    const bool withinCaretLine = rect.top() >= shape.top() - 2 && rect.bottom() <= shape.bottom() + 2;
    if (withinCaretLine && rows == m_caretRows)
        return;
    m_caretRows = rows;
    update(0, rect.y(), width(), rect.height());
}

// A new caret line moves the mark.
void LineNumberArea::followCaret()
{
    const QTextCursor caret = m_edit->textCursor();
    const int line = caret.blockNumber();
    if (line != m_caretLine) {
        m_caretLine = line;
        // Taken along with the line, or followUpdate would compare the new line with the old one's
        // rows.
        m_caretRows = caret.block().layout() ? caret.block().layout()->lineCount() : 1;
        update();
    }
}

int LineNumberArea::numberAt(int y) const
{
    QPointF offset = m_edit->contentOffset();
    for (QTextBlock block = m_edit->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF shape = m_edit->blockBoundingRect(block).translated(offset);
        offset.ry() += shape.height();
        if (shape.top() > y)
            break;
        // Only a line's first row counts: with rows of 16 pixels, a two-row line at 32 answers for
        // 40 but not for 50, where the next line's top, 64, ends the walk.
        if (block.isVisible() && y < shape.top() + QFontMetrics(m_edit->font()).height())
            return block.blockNumber() + 1;
    }
    return 0;
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QColor caretColour = palette().color(QPalette::WindowText);
    const QColor otherColour = readableMix(caretColour, background, background, 0.45);
    // The widget is declared opaque, so Qt erases nothing beforehand and old digits would stay
    // without this fill.
    painter.fillRect(event->rect(), background);
    QFont plain = m_edit->font();
    QFont bold = plain;
    bold.setBold(true);
    const int rowHeight = QFontMetrics(plain).height();
    const QRect clip = event->rect();
    QPointF offset = m_edit->contentOffset();
    for (QTextBlock block = m_edit->firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF shape = m_edit->blockBoundingRect(block).translated(offset);
        // Advanced before the tests below, so that a skipped block still pushes the next ones
        // down.
        offset.ry() += shape.height();
        if (shape.top() > clip.bottom())
            break;
        if (!block.isVisible() || shape.bottom() < clip.top())
            continue;
        const bool caret = block.blockNumber() == m_caretLine;
        painter.setFont(caret ? bold : plain);
        painter.setPen(caret ? caretColour : otherColour);
        const QRect row(0, qRound(shape.top()), width() - Padding, rowHeight);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
    }
}

} // namespace kivo
