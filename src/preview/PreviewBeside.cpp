// The preview beside the text: the page follows the edits and the caret,
// and a double-click in the page finds the source line.
#include "PreviewController.h"

#include "BlankTest.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "PreviewFragment.h"
#include "SyncCall.h"
#include "TextControl.h"

#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>

namespace kivo {

namespace {

constexpr int DocumentTab = 0;
constexpr int PreviewTab = 1;

// How far down the text's view the top of `line` is, as a share of the
// view's height, held to 0..1 (a line above the view counts as its top).
double viewShareOfLine(const HtmlEdit &edit, int line)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    const int height = edit.viewport()->height();
    if (!block.isValid() || height <= 0)
        return 0;
    QTextCursor cursor(block);
    const double top = edit.cursorRect(cursor).top();
    return qBound(0.0, top / height, 1.0);
}

} // namespace

void PreviewController::connectBeside()
{
    m_besideRefresh = new QTimer(this);
    m_besideRefresh->setSingleShot(true);
    // A coarse timer may fire up to 5 % late: 15 ms more before the page follows.
    m_besideRefresh->setTimerType(Qt::PreciseTimer);
    m_besideRefresh->setInterval(BesideRefreshDelayMs);
    connect(m_besideRefresh, &QTimer::timeout, this, &PreviewController::refreshBeside);
    HtmlEdit *edit = m_parts.HTML_WINDOW.widget();
    connect(edit->document(), &QTextDocument::contentsChanged, this, &PreviewController::textEditedBeside);
    connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &PreviewController::caretMovedBeside);
    connect(&m_view, &HtmlViewer::OnSourceLineActivated, this,
            &PreviewController::ViewPageSourceLineActivated);
}

// Turned on, the page shows the text at once; turned off, the page set shows
// the tab's page again, as the classic preview does.
void PreviewController::setBeside(bool on)
{
    if (on == m_beside)
        return;
    m_beside = on;
    m_caretLine = -1;
    if (!on) {
        m_besideRefresh->stop();
        m_besidePage = {};
        m_pageBeside.clear();
        m_pageBesideLines.clear();
        m_parts.NB_MainWindow->setCurrentIndex(m_parts.TabSet1->currentIndex());
        // The marks of the page shown go with the next load of the text.
        m_documentReloaded = true;
        if (m_parts.TabSet1->currentIndex() == PreviewTab)
            UpdatePreview(Requester::TabSet1);
        return;
    }
    m_documentReloaded = true;
    refreshBeside();
}

// The editing buttons follow the tab as in the classic layout; the keyboard
// goes to the side the tab names.
void PreviewController::showTabBeside(int t)
{
    showToolsOfTab(t);
    if (t == PreviewTab) {
        UpdatePreview(Requester::TabSet1);
        return;
    }
    showDocumentCaption();
    m_parts.HTML_WINDOW.setFocus();
}

void PreviewController::textEditedBeside()
{
    if (m_beside)
        m_besideRefresh->start();
}

// The page is refreshed only while it shows the text: a page reached by a
// link stays until Home or Prev brings the text back. A load that runs
// meanwhile is let end first. The keyboard stays where it is.
void PreviewController::refreshBeside()
{
    if (!m_beside)
        return;
    if (deferredWhileViewerWorks([this] { refreshBeside(); }))
        return;
    if (!m_view.DocumentFile().isEmpty())
        return;
    const bool changed = m_parts.HTML_WINDOW.ModifyFlag() || m_documentReloaded;
    if (!changed || !enterDocumentFolder())
        return;
    if (!m_documentReloaded && updatePageInPlace()) {
        emit pageFollowedText(true);
        return;
    }
    reloadKeepingPlace();
    emit pageFollowedText(false);
}

// An edit changes the page shown in place where the viewer can: far less
// work than a load, and the page stays as it was around the change.
bool PreviewController::updatePageInPlace()
{
    const QString file = m_host.currentFile();
    const QString folder = isBlank(file) ? QDir::currentPath() : QFileInfo(file).absolutePath();
    const QStringList shownLines = m_pageBesideLines;
    const QString page = pageForViewer();
    if (!updatePagePart(shownLines, page, folder) && !m_view.updateTextBuffer(page, folder))
        return false;
    m_pageBeside = page;
    m_pageBesideLines = m_besidePage.markedLines;
    m_parts.HTML_WINDOW.setModifyFlag(false);
    return true;
}

// An edit within paragraphs and headings has the viewer parse only their
// lines, not the whole page again.
bool PreviewController::updatePagePart(const QStringList &shownLines, const QString &page, const QString &folder)
{
    const std::optional<PreviewFragment> part = findPreviewFragment(shownLines, m_besidePage.markedLines);
    return part && m_view.updateTextLines(m_pageBeside, page, part->firstLine, part->endLine, part->html, folder);
}

// A move within the line leaves the page; a load of the text under way
// keeps its place, and the next move follows. The text control scrolls to
// the caret after it reports the move: the page follows once it has.
void PreviewController::caretMovedBeside()
{
    if (m_beside)
        postWhenNoWait(this, [this] { followCaretBeside(); });
}

void PreviewController::followCaretBeside()
{
    if (!m_beside)
        return;
    HtmlEdit &edit = *m_parts.HTML_WINDOW.widget();
    const int line = edit.textCursor().blockNumber();
    if (line == m_caretLine || m_view.isLoading() || !m_view.DocumentFile().isEmpty())
        return;
    m_caretLine = line;
    const int elementLine = m_besidePage.map.elementLineOf(line);
    const int shownLine = elementLine < 0 ? line : elementLine;
    m_view.showSourceLine(elementLine, viewShareOfLine(edit, shownLine));
}

void PreviewController::ViewPageSourceLineActivated(int line)
{
    if (!m_beside || !m_view.DocumentFile().isEmpty())
        return;
    TextControl &text = m_parts.HTML_WINDOW;
    const int start = text.lineIndex(qBound(0, line, text.lineCount() - 1));
    if (start < 0)
        return;
    // The page is where it should be already: moving the caret does not scroll it.
    m_caretLine = qBound(0, line, text.lineCount() - 1);
    text.setCaret(start);
    m_parts.TabSet1->setCurrentIndex(DocumentTab);
    text.setFocus();
}

} // namespace kivo
