#pragma once

#include "Prompts.h"
#include "ReplaceText.h"
#include "TextSearch.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;

namespace kivo {

class TextControl;
class TFM_Replace;

// What the search commands need of the main window.
struct SearchCommandsHost {
    // Whether the preview viewer is the main window's active control; when it
    // is not (or this is not set), the text control is the active one.
    std::function<bool()> viewerIsActive;
    // Searches the preview onward from its own caret, selects and shows the
    // match, and calls `answer` with whether there was one: at once, or once
    // the page the viewer is loading is there.
    std::function<void(const QString &text, bool matchCase, std::function<void(bool found)> answer)>
        findInViewer;
};

// The "&Search" menu: "&Find", "Find &Next" and "&Replace" over the source in
// the text control, and find in the preview when the viewer is the active
// control. With "Regular E&xpression" or "&Whole Words" ticked the source
// is searched by a SearchPattern (an invalid expression is reported and
// nothing is searched); the preview always takes plain text, and its find
// greys those boxes out. The main window makes one, after the dialog, and binds the menu
// items to the handlers; the history of search texts is kept here.
class SearchCommands : public QObject {
    Q_OBJECT
public:
    // A search text is cut to this many characters.
    static constexpr int SearchTextLimit = 200;

    SearchCommands(TextControl &control, Prompts &prompts, TFM_Replace &dialog,
                   SearchCommandsHost host, QObject *parent = nullptr);

    // Runs the dialog modally in find or replace mode. Answer::Ok for "Ok",
    // Answer::Yes for "Replace &All", Answer::Cancel otherwise.
    Answer ShowFindDialog(bool replace);

    // The find field lost the focus: its text goes to the top of the history.
    void CB_FindExit();

    // The item "&Find", which opens the dialog; every other item that runs
    // MNU_FindClick is "Find &Next". Whoever copies the item into another
    // menu hands the original item to MNU_FindClick.
    void setFindItem(const QAction *MNU_Find);

    // "&Find" (the dialog first) or "Find &Next" (no dialog), told apart by
    // the item that ran the handler. The search goes to the preview when the
    // viewer is the active control as the command starts.
    void MNU_FindClick(const QAction *sender);

    // "&Replace": "Ok" replaces the next occurrence, "Replace &All" every
    // occurrence from there to the end, as one undo step.
    void MNU_ReplaceClick();

    static QString notFoundMessage(const QString &searchText);
    // Regular expression "(ab": missing closing parenthesis at position 3
    static QString invalidPatternMessage(const SearchPattern &pattern);

    // The dialog's three options as they stand.
    SearchOptions searchOptions() const;

private:
    bool editorIsActive() const;
    QString searchText() const;
    bool matchCase() const;
    bool reportInvalidPattern(const SearchPattern &pattern);
    bool findInEditor(const QString &text, int start);
    int replaceInEditor(const SearchPattern &pattern, int start, ReplaceScope scope);
    void findInViewer(const QString &text);
    void reportFind(const QString &text, bool found);
    void bringMainWindowToFront();

    TextControl &m_control;
    Prompts &m_prompts;
    TFM_Replace &m_dialog;
    SearchCommandsHost m_host;
    const QAction *m_findItem = nullptr;
};

} // namespace kivo
