#pragma once

#include "SpellMarks.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <optional>

namespace kivo {

class HtmlHighlighter;
class LineNumberArea;
class TagMatchMarks;
class TagClosingTyping;
class TagCompleter;

// The widget behind the text control: a QPlainTextEdit that reports keys
// before it acts on them, lets the context menu's shortcuts win over its own
// key bindings, and exposes its first visible line.
//
// Unlike a bare QPlainTextEdit it never puts a soft line break (U+2028) into
// the text, and what it hands to the clipboard or a drag is the text as it
// stands (a no-break space stays one).
//
// It colours the HTML source in colours taken from its palette (on unless
// switched off); the colours are display only.
//
// It can also mark the tag at the caret and its partner (TagMatchMarks),
// show a line number column (LineNumberArea) and underline the misspelt
// words of the page's text (SpellMarks), all display only as well.
class HtmlEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HtmlEdit(QWidget *parent = nullptr);

    int firstVisibleLine() const;
    // Scrolls so that `line` (a document line) is the first visible one, as
    // far as the control can scroll.
    void scrollToLine(int line);

    // Shows or hides the scroll bars for the text as it now stands, at once
    // rather than in the next pass of the event loop.
    void settleScrollBars();

    void setColouring(bool on);
    bool colouring() const;
    HtmlHighlighter *highlighter() const { return m_highlighter; }

    // The marks of the caret's tag and its partner, and the line number
    // column: both display only, both off until switched on.
    void setMatchTag(bool on);
    bool matchTag() const;
    // Puts the caret at the "<" of the partner of the tag at the caret
    // (whether the marks are shown or not); false, and the caret stays,
    // when there is none within reach.
    bool goToMatchingTag();
    void setLineNumbers(bool on);
    bool lineNumbers() const { return m_lineNumbers != nullptr; }
    LineNumberArea *lineNumberArea() const { return m_lineNumbers; }
    // Typing help: end tags put in as tags are typed, and the list of what
    // may be typed at the caret. Both off until switched on.
    void setCloseTags(bool on);
    bool closeTags() const { return m_closeTags; }
    // True while the last undo step is an end tag added behind a typed key
    // and nothing has followed it.
    bool undoTakesAddedEndTag() const;
    void setCompletion(bool on);
    bool completion() const { return m_completion; }
    TagCompleter *tagCompleter() const { return m_tagCompleter; }
    // The spelling marks: off until switched on. The language is the page's
    // own when installed, else `fallback`.
    void setSpelling(bool on);
    bool spelling() const;
    void setSpellLanguage(const QString &fallback);
    SpellMarks *spellMarks() const { return m_spellMarks; }
    // The misspelt word under a point of the viewport, if it is marked.
    std::optional<MarkedWord> misspeltWordAt(const QPoint &viewportPoint) const;
    // Makes the marked word read `replacement`, as one undo step, changing
    // only the part of it that differs; false, and nothing changes, when
    // the word's line changed since it was found.
    bool replaceMisspelt(const MarkedWord &marked, const QString &replacement);

signals:
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // A typed character, before the control inserts it.
    void keyPress(QChar character);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void clicked();

protected:
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keepTextReadable();
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private slots:
    void desktopPaletteChanged();
    void keepCaretLineShaped();
    void redrawRecolouredLines(int from, int to);
    void redrawLines(int from, int to);
    void noteWordBeingTyped(const QKeyEvent &e);
    void leaveWordBeingTyped();

private:
    // The column reads the layout of the visible lines and sets the margin.
    friend class LineNumberArea;

    bool isActionShortcut(const QKeySequence &pressed) const;
    void typeKey(QKeyEvent *e);
    void requestContextMenuAtCaret();

    HtmlHighlighter *m_highlighter = nullptr;
    TagClosingTyping *m_tagClosing = nullptr;
    bool m_closeTags = false;
    TagCompleter *m_tagCompleter = nullptr;
    bool m_completion = false;
    bool m_focusKeptForList = false;  // the completion list is open over the text
    bool m_adjustingBase = false;
    // At the first of the two lines whose layouts keep their shaped text; a
    // cursor follows the line through edits.
    QTextCursor m_shapedLines;
    TagMatchMarks *m_matchMarks = nullptr;
    LineNumberArea *m_lineNumbers = nullptr;
    SpellMarks *m_spellMarks = nullptr;
    QColor m_spellColour;  // the error colour of the palette, for the marks
    // The caret's position while a letter typed there ends a word still
    // being typed: that word shows no mark until the caret leaves it, so
    // that a word is not marked at each of its letters; -1 otherwise.
    int m_wordBeingTyped = -1;
};

} // namespace kivo
