#include "PageCheckCommands.h"

#include "DocumentFolder.h"
#include "PageCheck.h"
#include "PageCheckPanel.h"
#include "TextControl.h"

#include <QtConcurrent/QtConcurrentRun>

namespace kivo {

namespace {

// The text control's lines, separated by "\n" as the check reads them.
QString pageOf(const TextControl &control)
{
    QString page = control.rawText();
    page.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    return page;
}

} // namespace

PageCheckCommands::PageCheckCommands(TextControl &control, PageCheckPanel &panel, Host host,
                                     QObject *parent)
    : QObject(parent), m_control(control), m_panel(panel), m_host(std::move(host))
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &PageCheckCommands::onCheckFinished);
    connect(&m_control, &TextControl::changed, this, &PageCheckCommands::onTextChanged);
    connect(&m_panel, &PageCheckPanel::findingActivated, this, &PageCheckCommands::jumpTo);
}

void PageCheckCommands::Check_PageClick()
{
    m_panel.show();
    m_panel.raise();
    // One check at a time: a second request runs once the first is done.
    if (m_checking) {
        m_checkAgain = true;
        return;
    }
    startCheck();
}

void PageCheckCommands::startCheck()
{
    const QString file = m_host.currentFile ? m_host.currentFile() : QString();
    const QString folder = file.trimmed().isEmpty() ? QString() : documentFolder(file);
    m_relativeLinksSkipped = folder.isEmpty();
    m_checking = true;
    m_changedDuringCheck = false;
    m_checkAgain = false;
    m_discardCheck = false;
    m_panel.showChecking();
    m_watcher.setFuture(QtConcurrent::run(checkPage, pageOf(m_control), folder));
}

void PageCheckCommands::onCheckFinished()
{
    if (m_checkAgain) {
        startCheck();
        return;
    }
    m_checking = false;
    if (m_discardCheck) {
        m_discardCheck = false;
        return;
    }
    m_panel.showFindings(m_watcher.result(),
                         m_relativeLinksSkipped
                             ? QStringLiteral("Relative links are checked once the page is saved.")
                             : QString());
    if (m_changedDuringCheck)
        m_panel.markOutOfDate();
    emit checked();
}

void PageCheckCommands::forgetFindings()
{
    // A check asked for again belonged to the old text too.
    m_checkAgain = false;
    m_discardCheck = m_checking;
    m_panel.clearFindings();
}

void PageCheckCommands::onTextChanged()
{
    if (m_checking)
        m_changedDuringCheck = true;
    else if (!m_panel.isHidden())
        m_panel.markOutOfDate();
}

// Lines and columns count from 1; a line of 0 means the page's start, and a
// column past the end of its line the line's end.
void PageCheckCommands::jumpTo(int line, int column)
{
    if (m_host.showText)
        m_host.showText();
    int offset = 0;
    if (line > 0) {
        const int start = m_control.lineIndex(line - 1);
        offset = start < 0 ? m_control.textLength()
                           : start + qBound(0, column - 1, m_control.lineLength(start));
    }
    m_control.setCaret(offset);
    m_control.setFocus();
}

} // namespace kivo
