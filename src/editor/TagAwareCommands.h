#pragma once

#include "TagPairFinder.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace kivo {

class Prompts;
class TextControl;

// The commands and events of the text control that look at the markup in
// the document or at the caret's place in it: the context menu's offer to
// remove the tag pair around the selection and the removal, case change,
// the tag-free export, "Jump to line" and the line position in the status
// text. Whether the document has unsaved changes is FileCommands' to keep.
//
// The main window connects the control's events to the HTML_WINDOW*
// handlers (HtmlEdit::clicked, keyUp, keyDown with its modifiers, and
// cursorPositionChanged), runs PopHTMLPopup when PopHTML is about to show, and opens
// PopHTML at formatSelectionPoint() for "Format Selection".
class TagAwareCommands : public QObject {
    Q_OBJECT
public:
    using StatusSetter = std::function<void(const QString &text)>;
    using TextEditorOpener = std::function<void(const QString &filePath)>;

    static inline const QString ExportFileName = QStringLiteral("TMPFILE.TXT");

    TagAwareCommands(TextControl &control, Prompts &prompts, StatusSetter setStatus,
                     TextEditorOpener openInTextEditor, QObject *parent = nullptr);

    // True while the last key went down with Shift and no other modifier.
    bool ShiftSelectsLine() const { return m_shiftSelectsLine; }

    void HTML_WINDOWClick();
    void HTML_WINDOWKeyUp();
    void HTML_WINDOWKeyDown(Qt::KeyboardModifiers modifiers);
    // The caret moved, whatever moved it (a key, a click, a command that
    // inserted text, Jump to line): the status text shows its line.
    void HTML_WINDOWCaretMoved();

    // Runs each time PopHTML opens: with Shift held it first selects the
    // caret's line; then it sets the caption and enabled state of the
    // "&Remove Tag" item for the tag pair around the selection.
    void PopHTMLPopup(QAction *removeTagItem);
    void RemoveTag1Click();
    // Removes the tag pair PopHTMLPopup offers, and nothing else; the caret
    // ends at the end of the selection's first line. Without a pair nothing
    // changes.
    void RemoveTagPair();

    // "U&PPER CASE" upper-cases the selection; any other caption lower-cases.
    void MNU_UpperClick(const QString &caption);

    // The screen point at which "Format Selection" opens PopHTML: the centre
    // of the main window's outer placement.
    static QPoint formatSelectionPoint(const QRect &windowFrame);

    void Exportwithouttags1Click();
    void MNU_JumpLineClick();
    // Puts the caret at the start of line `number` (from 1) and scrolls it
    // to the top, as "Jump to line" does.
    void jumpToLine(int number);

private:
    std::optional<TagPair> tagPairAroundSelection() const;
    void selectCaretLine();
    void showLinePosition();

    TextControl &m_control;
    Prompts &m_prompts;
    StatusSetter m_setStatus;
    TextEditorOpener m_openInTextEditor;
    bool m_shiftSelectsLine = false;
};

} // namespace kivo
