#pragma once

#include "CompletionContext.h"

#include <QObject>

class QCompleter;
class QKeyEvent;
class QPlainTextEdit;
class QStringListModel;

namespace kivo {

class HtmlHighlighter;

// The list of what may be typed at the caret: element names after "<",
// the tag's attributes inside a start tag, an attribute's fixed values
// inside its value, the named character references after "&". A QCompleter
// shows it as a popup; the keys typed for the text still go to the editor,
// and the list follows them, filtered by what is typed of the word. Enter or
// Tab takes the current item, Esc closes the list, and so does typing on
// with nothing left that matches.
class TagCompleter : public QObject {
    Q_OBJECT
public:
    TagCompleter(QPlainTextEdit *edit, const HtmlHighlighter *highlighter);

    QCompleter *completer() const { return m_completer; }
    bool isListShown() const;

    // The keys the open list acts on (Enter, Tab, Esc): the editor leaves
    // them to the completer, which takes or closes the list.
    bool leavesKeyToList(const QKeyEvent &e) const;
    // After the editor has acted on `e`: the open list follows the caret's
    // word; a "<", "&", blank, "=", quote or "/" that starts a word opens it.
    void keyTyped(const QKeyEvent &e);
    // Opens the list for the caret's place, as Ctrl+Space asks.
    void openAtCaret();
    void close();

    // The text a choice puts in for the current context, and how many of its
    // characters come before the caret.
    struct Insertion {
        QString text;
        int caret = 0;
    };
    Insertion insertionFor(const QString &choice) const;

private:
    CompletionContext contextAtCaret() const;
    QStringList itemsFor(const CompletionContext &context) const;
    void show(const CompletionContext &context);
    void insertChoice(const QString &choice);

    QPlainTextEdit *m_edit;
    const HtmlHighlighter *m_highlighter;
    QCompleter *m_completer;
    QStringListModel *m_items;
    CompletionContext m_context;  // what the list shows, while it is open
    CompletionContext m_loaded;   // the context the model's items were loaded for
    int m_listWidth = 0;          // the list's width for those items; 0 before any
};

} // namespace kivo
