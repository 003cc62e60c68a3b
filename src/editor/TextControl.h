#pragma once

#include "TextCapacity.h"

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <optional>

class QTextBlock;

namespace kivo {

class HtmlEdit;

// The document's text control. Every command works through it in character
// offsets in which each line break counts two characters (CR LF), lines
// counted from 0. It keeps those offsets over a QPlainTextEdit, whose own
// positions count a line break once.
class TextControl : public QObject {
    Q_OBJECT
public:
    // The most characters the control holds.
    static constexpr int MemoCapacity = TextCapacity;
    // The limit is written as the English messages write numbers: 16,777,215.
    static inline const QString CapacityMessage =
        QStringLiteral("Text exceeds memo capacity (%1 characters)")
            .arg(QLocale(QLocale::English).toString(MemoCapacity));

    explicit TextControl(HtmlEdit *edit, QObject *parent = nullptr);

    HtmlEdit *widget() const { return m_edit; }

    // Selection, in offsets. SelectionStart is the lower end (the caret when
    // nothing is selected).
    int SelectionStart() const;
    int SelectionLength() const;
    QString SelectedText() const;
    void setCaret(int offset);                  // past the end means the end
    void setSelectionLength(int length);        // from SelectionStart; 0 collapses
    void select(int start, int length);         // caret at the far end
    void selectAll();

    // The selection is replaced by `text` (or it goes in at the caret); the
    // caret ends behind it. Undoable.
    void ReplaceSelection(const QString &text);

    // Lines.
    int LineTotal() const;                      // a final empty line is not counted
    QString ReadLine(int line) const;           // the whole line; empty when missing
    void ReplaceLine(int line, const QString &text);
    void InsertLine(int line, const QString &text);

    int lineIndex(int line) const;              // offset of the line's start, -1 if none
    int lineFromChar(int offset) const;         // line holding the offset
    int lineLength(int offset) const;           // length of the offset's line
    int lineCount() const;                      // lines including a final empty one
    int textLength() const;                     // in offsets

    // Whole text with CR LF line breaks; replacing it checks the capacity.
    QString text() const;
    // The widget's own text: lines separated by U+2029, nothing converted.
    QString rawText() const;
    bool setText(const QString &text, QString *error = nullptr);
    void clear();

    int firstVisibleLine() const;
    void lineScroll(int lines);

    // Edits between these two form one undo step, and the widget lays the
    // text out once at the end instead of after every edit. Blocks nest:
    // the step ends with the outermost endEditBlock.
    void beginEditBlock();
    void endEditBlock();

    // One-step undo: a second undo right after the first redoes. An end tag
    // added as a tag was typed is taken back with an undo of its own, and the
    // undo after it takes back the key.
    void undo();
    void cut();
    void copy();
    void paste();

    bool ModifyFlag() const { return m_modified; }
    void setModifyFlag(bool modified) { m_modified = modified; }

    void hide();
    void show();
    void setFocus();
    bool hasFocus() const;

    // Conversions between offsets and the widget's document positions.
    int positionOfOffset(int offset) const;
    int offsetOfPosition(int position) const;

signals:
    // After every change of the text.
    void changed();

private:
    QTextBlock blockOfOffset(int offset) const;
    QTextCursor currentCursor() const;
    void setCursor(const QTextCursor &cursor);
    void onContentsChange();

    HtmlEdit *m_edit;
    std::optional<QTextCursor> m_editBlock;
    int m_editBlockDepth = 0;
    std::optional<QTextCursor> m_pendingCaret;
    bool m_modified = false;
    bool m_undoing = false;
    bool m_lastWasUndo = false;
};

} // namespace kivo
