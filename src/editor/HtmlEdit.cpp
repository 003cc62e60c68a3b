#include "HtmlEdit.h"

#include "ColourRunPainter.h"
#include "HtmlHighlighter.h"
#include "LineNumberArea.h"
#include "ReadableBase.h"
#include "SourceDocumentLayout.h"
#include "SpellReplacement.h"
#include "SpellUnderlinePainter.h"
#include "TagMatchMarks.h"
#include "TagClosingTyping.h"
#include "TagCompleter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QtMath>
#include <algorithm>

namespace kivo {

namespace {

// The text of a selection as other programs take it: the widget's block
// separators become LF, every other character stays as it is.
QString clipboardText(QString selected)
{
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

// Soft line breaks in text from elsewhere become ordinary line breaks.
QString withOrdinaryLineBreaks(QString text)
{
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// Shift+F10 asks for the context menu, as the Menu key does. Windows turns
// it into a context menu request itself; other platforms leave it to us.
bool isContextMenuShortcut(const QKeyEvent &e)
{
#ifdef Q_OS_WIN
    Q_UNUSED(e);
    return false;
#else
    return e.key() == Qt::Key_F10 && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
#endif
}

// Ctrl+Space opens the completion list at the caret.
bool isCompletionRequest(const QKeyEvent &e)
{
    return e.key() == Qt::Key_Space && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// A document laid out by SourceDocumentLayout, owned by `owner`.
QTextDocument *sourceDocument(QObject *owner)
{
    auto *document = new QTextDocument(owner);
    document->setDocumentLayout(new SourceDocumentLayout(document));
    return document;
}

} // namespace

HtmlEdit::HtmlEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setDocument(sourceDocument(this));
    m_highlighter = new HtmlHighlighter(document());
    m_tagClosing = new TagClosingTyping(this, m_highlighter);
    m_tagCompleter = new TagCompleter(this, m_highlighter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &HtmlEdit::keepCaretLineShaped);
    connect(m_highlighter, &HtmlHighlighter::recoloured, this, &HtmlEdit::redrawRecolouredLines);
    m_highlighter->setColours(sourceColoursFor(palette()));
    m_spellColour = spellMarkColourFor(palette());
    m_matchMarks = new TagMatchMarks(this);
    m_spellMarks = new SpellMarks(document());
    // The colouring's slices go first: the rest of the page is checked once
    // it is coloured (the lines changed are checked at once either way).
    m_spellMarks->waitWhile([highlighter = m_highlighter] { return !highlighter->isComplete(); });
    connect(m_spellMarks, &SpellMarks::remarked, this, &HtmlEdit::redrawLines);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &HtmlEdit::leaveWordBeingTyped);
    // Once the page colour was set here the widget no longer follows the
    // desktop's, and is told nothing when the desktop's palette changes; the
    // application still says so (by name: the signal is kept only for such
    // listeners in Qt 6). Queued: the widget's own palette is brought up to
    // date after the signal.
    connect(qApp, SIGNAL(paletteChanged(QPalette)), this, SLOT(desktopPaletteChanged()),
            Qt::QueuedConnection);
}

void HtmlEdit::desktopPaletteChanged()
{
    keepTextReadable();
    m_highlighter->setColours(sourceColoursFor(palette()));
    m_spellColour = spellMarkColourFor(palette());
}

// The base class draws the text of a coloured line invisibly (the layout's
// one format); its colours are drawn over it here. The selection keeps the
// widget's own colours. The misspelt words' underlines go over the text.
void HtmlEdit::paintEvent(QPaintEvent *e)
{
    QPlainTextEdit::paintEvent(e);
    const bool colours = m_highlighter->isEnabled();
    const bool marks = m_spellMarks->hasMarks();
    if (!colours && !marks)
        return;
    QPainter painter(viewport());
    const QRectF clip = e->rect();
    const QColor plain = palette().color(QPalette::Text);
    const QTextCursor caret = textCursor();
    const int skipFrom = caret.selectionStart();
    const int skipTo = caret.selectionEnd();
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF shape = blockBoundingRect(block).translated(offset);
        if (shape.top() > clip.bottom())
            break;
        offset.ry() += shape.height();
        if (!block.isVisible() || shape.bottom() < clip.top())
            continue;
        const QList<QTextLayout::FormatRange> runs =
            colours ? HtmlHighlighter::colourRunsOf(block) : QList<QTextLayout::FormatRange>();
        if (!runs.isEmpty())
            paintColourRuns(painter, *block.layout(), shape.topLeft(), runs, plain,
                            skipFrom - block.position(), skipTo - block.position(), clip);
        QList<SpellWord> misspelt =
            marks ? m_spellMarks->misspeltWordsOf(block.blockNumber()) : QList<SpellWord>();
        if (m_wordBeingTyped >= block.position() && m_wordBeingTyped <= block.position() + block.length()) {
            const int column = m_wordBeingTyped - block.position();
            misspelt.removeIf([column](const SpellWord &word) {
                const SpellPiece &last = word.pieces.last();
                return last.start + last.length == column;
            });
        }
        if (!misspelt.isEmpty())
            paintSpellUnderlines(painter, *block.layout(), shape.topLeft(), misspelt, m_spellColour, clip);
    }
}

// New colours outside a change of the text: the lines the view shows of
// them are redrawn, no others.
void HtmlEdit::redrawRecolouredLines(int from, int to)
{
    static_cast<SourceDocumentLayout *>(document()->documentLayout())->takeNewColours(from, to);
    redrawLines(from, to);
}

// The lines the view shows from document position `from` up to `to` are
// redrawn, no others: new colours or marks outside a change of the text.
void HtmlEdit::redrawLines(int from, int to)
{
    const int height = viewport()->height();
    int top = height;
    int bottom = 0;
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() < height;
         block = block.next()) {
        const QRectF shape = blockBoundingRect(block).translated(offset);
        offset.ry() += shape.height();
        if (block.position() + block.length() <= from)
            continue;
        if (block.position() > to)
            break;
        top = qMin(top, qFloor(shape.top()));
        bottom = qMax(bottom, qCeil(shape.bottom()));
    }
    if (top < bottom)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

// A layout forgets how its text was shaped once it is laid out or drawn,
// and each paint of a line shapes it again, once more for its colours and
// again for the caret. The caret's line keeps it, so that typing shapes the
// line once per keystroke, and so does the line above it: the repaint of a
// changed line takes in a row of pixels of the line above. The lines left
// behind are laid out once more, which lets them forget it, so that only
// these two lines ever keep their shaped text.
void HtmlEdit::keepCaretLineShaped()
{
    const QTextBlock caretLine = textCursor().block();
    const QTextBlock from = caretLine.previous().isValid() ? caretLine.previous() : caretLine;
    if (!m_shapedLines.isNull() && m_shapedLines.block() == from)
        return;
    const auto linesFrom = [](QTextBlock first) {
        QList<QTextBlock> lines;
        for (int i = 0; i < 2 && first.isValid(); ++i, first = first.next())
            lines << first;
        return lines;
    };
    const QList<QTextBlock> kept = linesFrom(from);
    if (!m_shapedLines.isNull()) {
        for (const QTextBlock &line : linesFrom(m_shapedLines.block())) {
            if (kept.contains(line))
                continue;
            line.layout()->setCacheEnabled(false);
            // Within the line, so that the layout redoes only this line.
            if (line.length() > 1)
                document()->markContentsDirty(line.position(), line.length() - 1);
        }
    }
    for (const QTextBlock &line : kept)
        line.layout()->setCacheEnabled(true);
    m_shapedLines = QTextCursor(from);
}

// A new text that needs the vertical scroll bar narrows the viewport, and a
// new width makes the layout forget every line's layout (creating one for
// each line that has none yet): for a 16 MB page some 20 ms. The scroll area
// does it in a queued call, so the first key typed after putting the text in
// would wait for it; done here, it is part of putting the text in.
void HtmlEdit::settleScrollBars()
{
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void HtmlEdit::setColouring(bool on)
{
    m_highlighter->setEnabled(on);
}

bool HtmlEdit::colouring() const
{
    return m_highlighter->isEnabled();
}

void HtmlEdit::setMatchTag(bool on)
{
    m_matchMarks->setEnabled(on);
}

bool HtmlEdit::matchTag() const
{
    return m_matchMarks->isEnabled();
}

bool HtmlEdit::goToMatchingTag()
{
    const int partner = m_matchMarks->partnerPosition();
    if (partner < 0)
        return false;
    QTextCursor caret = textCursor();
    caret.setPosition(partner);
    setTextCursor(caret);
    ensureCursorVisible();
    return true;
}

void HtmlEdit::setLineNumbers(bool on)
{
    if (on == lineNumbers())
        return;
    if (on) {
        m_lineNumbers = new LineNumberArea(this);
    } else {
        delete m_lineNumbers;
        m_lineNumbers = nullptr;
        setViewportMargins(0, 0, 0, 0);
    }
}

void HtmlEdit::setCloseTags(bool on)
{
    m_closeTags = on;
}

bool HtmlEdit::undoTakesAddedEndTag() const
{
    return m_tagClosing->undoTakesAddition();
}

void HtmlEdit::setCompletion(bool on)
{
    m_completion = on;
    if (!on)
        m_tagCompleter->close();
}

void HtmlEdit::setSpelling(bool on)
{
    m_spellMarks->setEnabled(on);
}

bool HtmlEdit::spelling() const
{
    return m_spellMarks->isEnabled();
}

void HtmlEdit::setSpellLanguage(const QString &fallback)
{
    m_spellMarks->setFallbackLanguage(fallback);
}

std::optional<MarkedWord> HtmlEdit::misspeltWordAt(const QPoint &viewportPoint) const
{
    return m_spellMarks->wordAt(cursorForPosition(viewportPoint).position());
}

bool HtmlEdit::replaceMisspelt(const MarkedWord &marked, const QString &replacement)
{
    const QTextBlock line = document()->findBlockByNumber(marked.line);
    if (!line.isValid() || line.text() != marked.lineText)
        return false;
    const QList<LineEdit> edits = spellReplacementEdits(marked.word, replacement);
    if (edits.isEmpty())
        return true;
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (const LineEdit &change : edits) {
        edit.setPosition(line.position() + change.start);
        edit.setPosition(line.position() + change.start + change.length, QTextCursor::KeepAnchor);
        edit.insertText(change.text);
    }
    edit.endEditBlock();
    // The caret goes behind the word as it now reads.
    const SpellPiece &last = marked.word.pieces.last();
    int end = line.position() + last.start + last.length;
    for (const LineEdit &change : edits)
        end += int(change.text.size()) - change.length;
    QTextCursor caret(document());
    caret.setPosition(qMin(end, line.position() + line.length() - 1));
    setTextCursor(caret);
    return true;
}

// The colours follow the palette: a new desktop style (light to dark) or a
// new text colour gives new colours.
void HtmlEdit::changeEvent(QEvent *e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange) {
        keepTextReadable();
        m_highlighter->setColours(sourceColoursFor(palette()));
        m_spellColour = spellMarkColourFor(palette());
    }
}

// The text colour stays the user's; the page behind it follows the desktop
// while the text reads on it, and is white or black where it would not.
void HtmlEdit::keepTextReadable()
{
    if (m_adjustingBase)
        return;
    // Setting the page colour can bring the rest of the palette up to date
    // (a new text colour among it), so it is looked at once more after.
    for (int round = 0; round < 2; ++round) {
        const QColor base = readableBase(palette().color(QPalette::Text),
                                         QApplication::palette(this).color(QPalette::Base));
        if (palette().color(QPalette::Base) == base)
            return;
        const QScopedValueRollback adjusting(m_adjustingBase, true);
        QPalette adjusted = palette();
        adjusted.setColor(QPalette::Base, base);
        setPalette(adjusted);
    }
}

int HtmlEdit::firstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

void HtmlEdit::scrollToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(qMax(0, line));
    if (!block.isValid())
        return;
    // The vertical scroll bar of a QPlainTextEdit counts laid-out lines.
    verticalScrollBar()->setValue(block.firstLineNumber());
}

bool HtmlEdit::event(QEvent *e)
{
    // QPlainTextEdit claims keys such as Ctrl+A (select all) or, on some
    // platforms, Alt+Backspace (its own undo) before any shortcut sees them.
    // A shortcut of an action of this window (the menus, and the copies of
    // the pull-down menus added to this widget) takes precedence over those
    // bindings; a key that no shortcut takes still reaches keyPressEvent.
    if (e->type() == QEvent::ShortcutOverride) {
        const bool handled = QPlainTextEdit::event(e);
        const QKeySequence pressed(static_cast<QKeyEvent *>(e)->keyCombination());
        if (e->isAccepted() && isActionShortcut(pressed)) {
            e->ignore();
            return false;
        }
        return handled;
    }
    return QPlainTextEdit::event(e);
}

bool HtmlEdit::isActionShortcut(const QKeySequence &pressed) const
{
    const auto takes = [&pressed](const QAction *action) {
        return action->isEnabled() && action->shortcut() == pressed;
    };
    const QList<QAction *> own = actions();
    if (std::any_of(own.cbegin(), own.cend(), takes))
        return true;
    const QList<QAction *> inWindow = window()->findChildren<QAction *>();
    return std::any_of(inWindow.cbegin(), inWindow.cend(), takes);
}

void HtmlEdit::keyPressEvent(QKeyEvent *e)
{
    // The completion list takes or closes itself on these keys.
    if (m_completion && m_tagCompleter->leavesKeyToList(*e)) {
        e->ignore();
        return;
    }
    emit keyDown(e->key(), e->modifiers());
    if (isContextMenuShortcut(*e)) {
        requestContextMenuAtCaret();
        e->accept();
        return;
    }
    if (m_completion && isCompletionRequest(*e)) {
        m_tagCompleter->openAtCaret();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::InsertLineSeparator)) {
        // Shift+Enter would insert a soft line break: it acts as Enter.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        e->isAutoRepeat());
        typeKey(&enter);
        e->setAccepted(enter.isAccepted());
        return;
    }
    typeKey(e);
    noteWordBeingTyped(*e);
}

void HtmlEdit::noteWordBeingTyped(const QKeyEvent &e)
{
    const QString typed = e.text();
    const bool letter = typed.size() == 1 && (typed.front().isLetter() || typed.front().isMark());
    if (letter && e.isAccepted() && !textCursor().hasSelection() && m_spellMarks->hasMarks())
        m_wordBeingTyped = textCursor().position();
    else
        leaveWordBeingTyped();
}

void HtmlEdit::leaveWordBeingTyped()
{
    if (m_wordBeingTyped < 0 || textCursor().position() == m_wordBeingTyped)
        return;
    const int left = std::min(m_wordBeingTyped, document()->characterCount() - 1);
    m_wordBeingTyped = -1;
    redrawLines(left, left);
}

void HtmlEdit::typeKey(QKeyEvent *e)
{
    // What the key handlers put in before a line break (the automatic <BR>)
    // and the break itself are one undo step.
    const bool lineBreak = e->matches(QKeySequence::InsertParagraphSeparator);
    if (m_closeTags && m_tagClosing->typesThrough(*e)) {
        e->accept();
        if (m_completion)
            m_tagCompleter->keyTyped(*e);
        return;
    }
    // A key that gets an end tag behind it is an undo step of its own (not
    // merged with the typing before it), and so is the end tag.
    const std::optional<TagClosingTyping::Addition> addition =
        m_closeTags ? m_tagClosing->additionFor(*e) : std::nullopt;
    QTextCursor step(document());
    if (lineBreak || addition)
        step.beginEditBlock();
    const QString text = e->text();
    if (text.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        emit keyPress(text.at(0));
    QPlainTextEdit::keyPressEvent(e);
    if (lineBreak || addition)
        step.endEditBlock();
    if (lineBreak)
        ensureCursorVisible();
    if (addition)
        m_tagClosing->add(*addition);
    if (m_completion)
        m_tagCompleter->keyTyped(*e);
}

// As the Menu key does: a keyboard context menu event at the caret.
void HtmlEdit::requestContextMenuAtCaret()
{
    const QPoint pos = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, mapToGlobal(pos));
    QApplication::sendEvent(this, &request);
}

// While the completion list is open the keys still come here: the text
// keeps its caret and is not redrawn as though it had lost the focus.
void HtmlEdit::focusOutEvent(QFocusEvent *e)
{
    if (e->reason() == Qt::PopupFocusReason && m_tagCompleter->isListShown()) {
        m_focusKeptForList = true;
        return;
    }
    m_focusKeptForList = false;
    QPlainTextEdit::focusOutEvent(e);
}

void HtmlEdit::focusInEvent(QFocusEvent *e)
{
    const bool kept = m_focusKeptForList;
    m_focusKeptForList = false;
    if (kept && e->reason() == Qt::PopupFocusReason)
        return;
    QPlainTextEdit::focusInEvent(e);
}

void HtmlEdit::keyReleaseEvent(QKeyEvent *e)
{
    emit keyUp(e->key(), e->modifiers());
    QPlainTextEdit::keyReleaseEvent(e);
}

void HtmlEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    emit clicked();
}

QMimeData *HtmlEdit::createMimeDataFromSelection() const
{
    // Also what a drag carries. Qt's own export would turn U+00A0 into a blank.
    auto *data = new QMimeData;
    data->setText(clipboardText(textCursor().selectedText()));
    return data;
}

void HtmlEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Only the plain text goes in, whatever other forms the source offers.
    QMimeData plain;
    plain.setText(withOrdinaryLineBreaks(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

} // namespace kivo
