#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class QPlainTextEdit;

namespace kivo {

class HtmlHighlighter;

// Closes tags as they are typed: the ">" that ends a start tag gets the
// element's end tag behind the caret, and a typed "</" the rest of the end
// tag of the innermost element still open. What is added is an undo step of
// its own, after the key's own one, so that one undo takes back the added
// text only and a second the key.
//
// A user who types the end tag in full anyway gets it once: "</" typed just
// before the end tag of the innermost open element goes behind that end tag,
// and the keys that go on typing an end tag already there (its name and
// ">") are taken as typed.
class TagClosingTyping : public QObject {
    Q_OBJECT
public:
    struct Addition {
        QString text;
        bool caretBehind = false;  // the caret ends behind the added text, else before it
        int caretAfterKey = 0;     // the document position the key's character leaves the caret at
    };

    TagClosingTyping(QPlainTextEdit *edit, const HtmlHighlighter *highlighter);

    // What typing `e` will add behind its character, worked out from the
    // line as it will stand once the character is in; none for any other key
    // and when nothing is to be added.
    std::optional<Addition> additionFor(const QKeyEvent &e) const;
    // Puts the addition in after the key's own edit, as an undo step of its
    // own. Nothing when the key did not leave the caret where it was expected.
    void add(const Addition &addition);

    // True while the last undo step is an addition that nothing has followed.
    bool undoTakesAddition() const;

    // Before a key: true when the key types an end tag that is already
    // there (see above) and so is taken without a change of its own.
    bool typesThrough(const QKeyEvent &e);

private:
    QPlainTextEdit *m_edit;
    const HtmlHighlighter *m_highlighter;
    int m_additionStep = -1;  // the undo steps available right after the addition
    bool slashBeforeOpenEndTag();
    void expectRetyping(const QString &text, int caret);

    // What the next keys may type of an end tag already behind the caret,
    // while the caret stays at m_retypeAt.
    QString m_retype;
    int m_retypeAt = -1;
};

} // namespace kivo
