/*
 * Runs the find and replace commands from the state of a dialog that is kept between calls, so a
 * repeated find reuses its text and options. Each command settles where to start and what to
 * search, then hands plain text to the line search, other options to the pattern search, or the
 * text to the viewer. The outcome is shown by scrolling to the caret or by a message. setFindItem
 * has to come before the first find, since without it no item opens the dialog.
 */
#include "SearchCommands.h"

#include "AsciiCase.h"
#include "BlankTest.h"
#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "PatternSearch.h"
#include "PositionHelpers.h"
#include "ReplaceText.h"
#include "TextControl.h"
#include "TextSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace kivo {

namespace {

// The first history entry equal to `text` ignoring the case of ASCII
// letters, or -1.
int findInHistory(const QComboBox &field, const QString &text)
{
    const QString wanted = asciiUpper(text);
    for (int i = 0; i < field.count(); ++i) {
        if (asciiUpper(field.itemText(i)) == wanted)
            return i;
    }
    return -1;
}

// The search starts from the line holding this offset; any offset of the
// first line would do, but 0 would mean the line of the selection.
constexpr int FirstLineOffset = 1;

} // namespace

// The control, the prompts and the dialog are held by reference and must outlive this object.
SearchCommands::SearchCommands(TextControl &control, Prompts &prompts, TFM_Replace &dialog,
                               SearchCommandsHost host, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts), m_dialog(dialog), m_host(std::move(host))
{
    connect(&m_dialog, &TFM_Replace::findFieldExited, this, &SearchCommands::CB_FindExit);
}

QString SearchCommands::notFoundMessage(const QString &searchText)
{
    return QStringLiteral("Search String \"") + searchText + QStringLiteral("\" not found");
}

Answer SearchCommands::ShowFindDialog(bool replace)
{
    m_dialog.setReplaceMode(replace);
    // A result other than the two named ones, such as a closed dialog, counts as Cancel, so
    // callers need no further case.
    switch (m_dialog.exec()) {
    case QDialog::Accepted:
        return Answer::Ok;
    case TFM_Replace::ReplaceAllResult:
        return Answer::Yes;
    default:
        return Answer::Cancel;
    }
}

void SearchCommands::CB_FindExit()
{
    QComboBox &field = *m_dialog.CB_Find;
    const QString text = field.currentText();
    const int found = findInHistory(field, text);
    // The comparison ignores ASCII case, so "Foo" typed while "foo" is on top leaves the old entry
    // as it is.
    if (found == 0)
        return;
    field.insertItem(0, text);
    // The insertion moved the old entry down by one: found at 3, it is now at 4.
    if (found > 0)
        field.removeItem(found + 1);
    // Item 0 is the text as just typed, whatever the case of the old entry.
    field.setCurrentIndex(0);
}

bool SearchCommands::editorIsActive() const
{
    return !m_host.viewerIsActive || !m_host.viewerIsActive();
}

QString SearchCommands::searchText() const
{
    // The cut applies to the search only; CB_FindExit puts the uncut text into the history.
    return m_dialog.CB_Find->currentText().left(SearchTextLimit);
}

bool SearchCommands::matchCase() const
{
    return m_dialog.CHK_Case->isChecked();
}

SearchOptions SearchCommands::searchOptions() const
{
    return {.matchCase = matchCase(),
            .regularExpression = m_dialog.CHK_RegExp->isChecked(),
            .wholeWords = m_dialog.CHK_WholeWords->isChecked()};
}

QString SearchCommands::invalidPatternMessage(const SearchPattern &pattern)
{
    return QStringLiteral("Regular expression \"") + pattern.text() + QStringLiteral("\": ")
        + pattern.errorMessage();
}

bool SearchCommands::reportInvalidPattern(const SearchPattern &pattern)
{
    // True means that the pattern was bad and the user has been told, so the caller must stop.
    if (pattern.isValid())
        return false;
    showWarning(m_prompts, invalidPatternMessage(pattern));
    return true;
}

bool SearchCommands::findInEditor(const QString &text, int start)
{
    const SearchOptions options = searchOptions();
    if (options.isPlain())
        return FindInLines(m_control, text, start, options.matchCase);
    return FindPattern(m_control, SearchPattern(text, options), start);
}

void SearchCommands::setFindItem(const QAction *MNU_Find)
{
    // The pointer is only compared with the sender, never dereferenced.
    m_findItem = MNU_Find;
}

// The active control is read once, before the dialog takes the focus: while
// and after it runs, the main window's focus is not to be relied on.
void SearchCommands::MNU_FindClick(const QAction *sender)
{
    const bool inEditor = editorIsActive();
    // Find goes on from the end of the selection: start 40 and length 5 give 45. The line holding
    // that offset is where the search begins.
    int start = m_control.SelectionStart() + m_control.SelectionLength();
    if (sender && sender == m_findItem) {
        m_dialog.CHK_FromTop->setVisible(inEditor);
        m_dialog.setPatternOptionsEnabled(inEditor);
        if (ShowFindDialog(false) == Answer::Cancel)
            return;
        // Read only when the dialog was shown; otherwise a box left ticked would send each "Find
        // Next" back to the first line. The viewer search takes no start, so the box has no effect
        // there.
        if (m_dialog.CHK_FromTop->isChecked())
            start = FirstLineOffset;
    }
    const QString text = searchText();
    // A blank text ends the command without a message.
    if (isBlank(text))
        return;
    if (inEditor) {
        if (!reportInvalidPattern(SearchPattern(text, searchOptions())))
            reportFind(text, findInEditor(text, start));
    } else
        findInViewer(text);
}

// The viewer may answer only once its load has ended; by then this object
// may be gone.
void SearchCommands::findInViewer(const QString &text)
{
    // Without a viewer callback the text is reported as not found.
    if (!m_host.findInViewer) {
        reportFind(text, false);
        return;
    }
    // The text is captured by copy because the answer may come after this call has returned.
    m_host.findInViewer(text, matchCase(), [self = QPointer<SearchCommands>(this), text](bool found) {
        if (self)
            self->reportFind(text, found);
    });
}

void SearchCommands::reportFind(const QString &text, bool found)
{
    if (found)
        ScrollCaretToTop(m_control);
    else
        showInformation(m_prompts, notFoundMessage(text));
}

void SearchCommands::MNU_ReplaceClick()
{
    m_dialog.setPatternOptionsEnabled(true);
    const Answer answer = ShowFindDialog(true);
    if (answer != Answer::Ok && answer != Answer::Yes)
        return;
    const QString text = searchText();
    const SearchPattern pattern(text, searchOptions());
    if (reportInvalidPattern(pattern))
        return;
    // Saved before the selection may be emptied below, so that a replace without a match can put
    // it back. Unlike find, replace begins on the line where the selection starts, not where it
    // ends.
    const int selectionStart = m_control.SelectionStart();
    const int selectionLength = m_control.SelectionLength();
    int start = selectionStart;
    if (m_dialog.CHK_FromTop->isChecked()) {
        // No selection, so that the search takes the first line from its start.
        start = FirstLineOffset;
        m_control.setSelectionLength(0);
    }
    const ReplaceScope scope = answer == Answer::Yes ? ReplaceScope::All : ReplaceScope::First;
    if (replaceInEditor(pattern, start, scope) > 0) {
        bringMainWindowToFront();
        ScrollCaretToTop(m_control);
    } else {
        m_control.select(selectionStart, selectionLength);
        showInformation(m_prompts, notFoundMessage(text));
    }
}

int SearchCommands::replaceInEditor(const SearchPattern &pattern, int start, ReplaceScope scope)
{
    const QString replaceText = m_dialog.CB_Replace->currentText();
    // The plain path inserts the replace text literally; group references are filled only by
    // ReplacePattern.
    if (pattern.options().isPlain())
        return ReplaceOccurrences(m_control, pattern.text(), replaceText, start, matchCase(), scope);
    return ReplacePattern(m_control, pattern, replaceText, start, scope);
}

void SearchCommands::bringMainWindowToFront()
{
    // window() gives the top-level window around the text widget; raise() changes the stacking and
    // activateWindow() asks for the keyboard focus, so both are called.
    QWidget *window = m_control.widget()->window();
    window->raise();
    window->activateWindow();
}

} // namespace kivo
