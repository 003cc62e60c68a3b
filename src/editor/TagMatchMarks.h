#pragma once

#include "TagMarkColours.h"
#include "TagMatching.h"

#include <QObject>
#include <QTimer>
#include <optional>

namespace kivo {

class HtmlEdit;

// Marks the tag at the caret and its partner in an HtmlEdit (its extra
// selections), an end tag without a start tag in the error colour. The
// marks are display only: the text, its undo steps and its modified state
// stay as they are.
//
// The colours follow the edit's palette. The search reads at most
// TypingHelpLineLimit lines either way from the caret, which on a large page
// takes up to a few milliseconds: far more than a keystroke itself. So text
// typed takes the marks away, and the search runs once the typing pauses for
// TypingPause, off the keystroke's path. A caret moved otherwise (an arrow
// key, a click, a command) is looked at at once, and an edit that leaves
// the caret where it was once the program is idle.
class TagMatchMarks : public QObject {
    Q_OBJECT
public:
    // Off until switched on.
    explicit TagMatchMarks(HtmlEdit *edit);

    static constexpr int TypingPause = 250;  // milliseconds

    // Off takes the marks away at once; on marks the caret's tag.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    void setColours(const TagMarkColours &colours);

    // The tag at the caret and its partner, looked up now (shown or not).
    std::optional<TagMatch> matchAtCaret() const;
    // The document position of the "<" of the caret tag's partner; -1 when
    // the caret is in no tag or its tag has no partner within reach.
    int partnerPosition() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void caretMoved();
    void textChanged();
    int positionOf(int line, int column) const;

    HtmlEdit *m_edit;
    TagMarkColours m_colours;
    bool m_enabled = false;
    bool m_keyDown = false;
    bool m_typed = false;  // the key that is down changed the text
    QTimer m_later;
};

} // namespace kivo
