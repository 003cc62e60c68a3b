/*
 * Carries the document through new, open, save, reload, insert, print and crash recovery. Commands
 * that drop the current text go through ConfirmSave first, then replace the text with
 * m_replacingText set, then bring the file name, the disk watch, the caption and the unsaved flag
 * into step. DiskWatch holds the contents last read or written, so that saving can ask before
 * covering another program's version and checkDiskVersion can offer a reload. The recovery writer,
 * when enabled, hears of real edits and is told to discard its copy once the document counts as
 * saved.
 */
#include "FileCommands.h"

#include "AtomicFile.h"
#include "BlankTest.h"
#include "HtmlEdit.h"
#include "InsertionRoad.h"
#include "PositionHelpers.h"
#include "ProgramFolder.h"
#include "RecoveryWriter.h"
#include "SourcePrinter.h"
#include "TextControl.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace kivo {

// The settings path is read from m_host because `host` has been moved from by then, so m_host must
// stay declared before m_recent in the class.
FileCommands::FileCommands(TextControl &control, Prompts &prompts, QMenu *fileMenu,
                           FileCommandsHost host, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts),
      m_host(std::move(host)), m_recent(fileMenu, m_host.settingsFile, prompts)
{
    SaveDialog1.filter = SaveFilter;
    connect(&m_disk, &DiskWatch::changedOnDisk, this, &FileCommands::checkDiskVersion);
    connect(&m_recent, &RecentFiles::fileChosen, this, &FileCommands::historyItemClick);
}

// Defined here, where RecoveryWriter is a complete type, which m_recovery needs for deleting it.
FileCommands::~FileCommands() = default;

// Marks the document unsaved. While a command is replacing the whole text, m_replacingText keeps
// the change from counting as an edit worth a recovery copy; the command settles the flag itself
// afterwards.
void FileCommands::HTML_WINDOWChange()
{
    m_control.setModifyFlag(true);
    noteUnsavedChanges(true);
    if (m_recovery && !m_replacingText)
        m_recovery->noteEdit();
}

// Unlike noteUnsavedChanges, this also drops the recovery copy when the document becomes clean.
// The discard happens even if the flag was already false, since a copy could be left from before.
void FileCommands::setUnsavedChanges(bool unsaved)
{
    noteUnsavedChanges(unsaved);
    if (!unsaved && m_recovery)
        m_recovery->discard();
}

// Signals a change of the flag, not each call: typing a hundred characters into a saved document
// emits once.
void FileCommands::noteUnsavedChanges(bool unsaved)
{
    if (m_unsavedChanges == unsaved)
        return;
    m_unsavedChanges = unsaved;
    emit unsavedChangesChanged(unsaved);
}

void FileCommands::enableRecovery(const QString &folder)
{
    // The callback reads the name, hash and format at the moment it is called, so a record made
    // after Save As carries the new file. An untitled document leaves the hash unset. Until this
    // method runs m_recovery is null, which the other methods test for.
    m_recovery = std::make_unique<RecoveryWriter>(m_control, folder, [this] {
        RecoveryRecord record;
        record.fileName = m_currentFile;
        if (!isBlank(m_currentFile))
            record.fileSha256 = m_disk.knownSha256();
        record.format = m_file.format();
        return record;
    });
}

void FileCommands::closeDocument()
{
    if (m_recovery)
        m_recovery->discard();
    emit documentClosed();
}

// Puts a recovered text in place of the current document. A refusal or a text the control rejects
// returns false before the name, format and disk watch are touched.
bool FileCommands::restoreRecovered(const RecoveryRecord &record, const QString &path)
{
    if (!ConfirmSave())
        return false;
    QString error;
    {
        const QScopedValueRollback replacing(m_replacingText, true);
        if (!m_control.setText(record.text, &error)) {
            showError(m_prompts, error);
            return false;
        }
    }
    m_file.adopt(record.format);
    m_currentFile = record.fileName;
    if (isBlank(m_currentFile))
        m_host.setCaption(m_host.baseTitle());
    else
        showTitled();
    m_control.setCaret(0);
    m_control.setModifyFlag(true);
    noteUnsavedChanges(true);
    // Needs m_currentFile already set to the recovered name, because it decides from that whether
    // there is a file to watch.
    trackRecoveredVersion(record.fileSha256);
    if (m_recovery) {
        // Kept under this process's name even if the move fails (another
        // window took it first): the next write makes it this one's own.
        m_recovery->adopt(path);
        // Setting the text was hidden from the recovery writer by m_replacingText, so the need for
        // a new copy is told to it explicitly, after the old one is adopted.
        m_recovery->noteEdit();
    }
    emit documentOpened(m_currentFile);
    return true;
}

// Tells whether the caller may drop the current text. Answering No returns true but leaves the
// flag set, so the caller must clear or set it once the new text is in.
bool FileCommands::ConfirmSave()
{
    m_host.showDocumentPage();
    if (!UnsavedChanges())
        return true;
    switch (m_prompts.message(MessageKind::Confirmation, QStringLiteral("Save changes to HTML file?"),
                              Buttons::YesNoCancel)) {
    case Answer::No:
        return true;
    case Answer::Yes:
        BT_SaveClick();
        // BT_SaveClick returns nothing, so its success is read from the flag: a failed write or a
        // cancelled Save As leaves it set, and the caller's action stops.
        return !UnsavedChanges();
    default:
        return false;
    }
}

// Replaces the text without asking; BT_NEWClick calls ConfirmSave beforehand, and a new caller has
// to do the same if the text matters.
void FileCommands::NewDocument()
{
    m_currentFile.clear();
    m_disk.clear();
    m_host.setCaption(m_host.baseTitle());
    const QScopedValueRollback replacing(m_replacingText, true);
    m_control.clear();
    m_file.reset();
    const QString normal = programFile(QStringLiteral("NORMAL.TXT"));
    if (QFileInfo::exists(normal)) {
        QString error;
        if (!m_file.LoadTextFile(m_control, normal, &error))
            showError(m_prompts, error);
        m_file.reset();   // the template's text becomes a new, untitled document
    }
    // Lines count from 0, so 5 is the sixth line; a negative index puts the caret at the start
    // instead.
    const int sixthLine = m_control.lineIndex(5);
    m_control.setCaret(sixthLine >= 0 ? sixthLine : 0);
    // After the caret has moved, which shows the line position.
    m_host.setStatus(QStringLiteral(" "));
    setUnsavedChanges(false);
    m_host.showDocumentPage();
    emit documentClosed();
}

void FileCommands::BT_NEWClick()
{
    if (!ConfirmSave())
        return;
    NewDocument();
    m_recent.RebuildHistoryMenu();
}

void FileCommands::BT_LOADHTMLClick()
{
    // OpenDlg is shared with MNU_InsertClick, which leaves its own filter there, so it is set on
    // each use.
    OpenDlg.filter = OpenFilter;
    if (const std::optional<QString> name = m_prompts.openFile(OpenDlg))
        OpenDocument(*name);
}

FileCommands::OpenResult FileCommands::OpenDocument(const QString &fileName)
{
    if (!ConfirmSave())
        return OpenResult::Cancelled;
    // Kept absolute and whole, so that Save writes to the file that was
    // opened whatever the current folder becomes.
    const QString name = QFileInfo(fileName).absoluteFilePath();
    QString error;
    const QScopedValueRollback replacing(m_replacingText, true);
    // Nothing about the current file has changed yet, so after a failed load the old name, caption
    // and disk watch still stand.
    if (!m_file.LoadTextFile(m_control, name, &error)) {
        showError(m_prompts, error);
        return OpenResult::Failed;
    }
    m_control.setFocus();
    m_currentFile = name;
    m_disk.track(name, m_file.fileBytes());
    m_host.setStatus(QStringLiteral(" "));
    m_recent.RebuildHistoryMenu();
    // Loading the text marked it changed; cleared before the caption names
    // the file, so that the file never shows as unsaved.
    setUnsavedChanges(false);
    showTitled();
    m_recent.AddToHistory(m_currentFile);
    emit documentOpened(m_currentFile);
    return OpenResult::Opened;
}

void FileCommands::showTitled()
{
    m_host.setCaption(m_host.baseTitle() + QStringLiteral(" - ") + m_currentFile);
}

// Writes the text and makes it the known disk version. The document's name and unsaved flag are
// left to the callers, which change them after a true result.
bool FileCommands::saveTo(const QString &fileName)
{
    if (!mayWriteOverDiskVersion(fileName))
        return false;
    QString error;
    if (!m_file.SaveTextFile(m_control, fileName, &error)) {
        showError(m_prompts, error);
        return false;
    }
    // The write itself wakes the file watcher; with the new bytes tracked, the check that follows
    // finds the same contents and no message appears.
    m_disk.track(fileName, m_file.fileBytes());
    return true;
}

// Saving over a version that another program wrote since the document was
// opened or saved asks first.
bool FileCommands::mayWriteOverDiskVersion(const QString &fileName)
{
    // Another path than the watched one passes without a question here, since SaveAsClick has
    // asked through mayReplace. A removed file passes too: there is no other version to lose.
    if (QFileInfo(fileName).absoluteFilePath() != m_disk.path()
        || m_disk.check() != DiskWatch::State::Changed)
        return true;
    return m_prompts.message(MessageKind::Warning,
                             QStringLiteral("%1 was changed by another program since it was opened"
                                            " or saved. Write over the other version?")
                                 .arg(fileName),
                             Buttons::YesNo)
           == Answer::Yes;
}

void FileCommands::checkDiskVersion()
{
    // A message box runs its own event loop, in which another disk report can arrive;
    // m_checkingDisk stops a second box from opening over the first. A change skipped here is not
    // marked as reported, so a later check can still tell of it.
    if (m_checkingDisk || isBlank(m_currentFile) || QApplication::activeModalWidget())
        return;
    const DiskWatch::State state = m_disk.check();
    if (state == DiskWatch::State::Same || m_disk.isReported())
        return;
    const QScopedValueRollback checking(m_checkingDisk, true);
    // Marked before asking, so that a No is not followed by the same question again until the
    // file's stamp changes once more.
    m_disk.markReported();
    if (state == DiskWatch::State::Removed) {
        m_prompts.message(MessageKind::Warning,
                          QStringLiteral("%1 was removed from the disk by another program. Its text"
                                         " stays in the editor as an unsaved document.")
                              .arg(m_currentFile),
                          Buttons::Ok);
        // Counted as an edit, because the editor now holds the text without a file behind it: the
        // flag is set and the recovery writer is told.
        HTML_WINDOWChange();
        return;
    }
    if (UnsavedChanges()) {
        m_prompts.message(MessageKind::Warning,
                          QStringLiteral("%1 was changed by another program. Your unsaved changes"
                                         " are kept; Save will ask before writing over the other"
                                         " version.")
                              .arg(m_currentFile),
                          Buttons::Ok);
        return;
    }
    if (m_prompts.message(MessageKind::Confirmation,
                          QStringLiteral("%1 was changed by another program. Reload it?")
                              .arg(m_currentFile),
                          Buttons::YesNo)
        == Answer::Yes)
        reloadFromDisk();
}

// Loads the file again under the same name without asking; checkDiskVersion calls it when there
// are no unsaved changes and the user agreed. The caret position is taken before loading, which
// replaces the text.
void FileCommands::reloadFromDisk()
{
    const int caret = m_control.SelectionStart();
    QString error;
    const QScopedValueRollback replacing(m_replacingText, true);
    if (!m_file.LoadTextFile(m_control, m_currentFile, &error)) {
        showError(m_prompts, error);
        return;
    }
    m_disk.track(m_currentFile, m_file.fileBytes());
    m_control.setCaret(caret);
    setUnsavedChanges(false);
    emit documentReloadedFromDisk(m_currentFile);
}

// The version the recovered text was made from is the known one: a file that
// differs from it (changed since, or of unknown version) is "changed by
// another program", so that Save asks before writing over it. A removed
// file is no news: the recovered text is an unsaved document anyway.
void FileCommands::trackRecoveredVersion(const QByteArray &sha256)
{
    // Cleared first, so that an untitled recovered text does not stay tied to the file of the
    // document it replaced.
    m_disk.clear();
    if (isBlank(m_currentFile))
        return;
    m_disk.trackVersion(m_currentFile, sha256);
    if (m_disk.check() == DiskWatch::State::Removed)
        m_disk.markReported();
}

// Saves under the current name, or through Save As when there is none. A failure returns with the
// unsaved flag still set, which ConfirmSave relies on.
void FileCommands::BT_SaveClick()
{
    if (isBlank(m_currentFile)) {
        SaveAsClick();
        return;
    }
    if (!saveTo(m_currentFile))
        return;
    setUnsavedChanges(false);
    emit documentSaved(m_currentFile);
}

bool FileCommands::mayReplace(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    return m_prompts.message(MessageKind::Warning,
                             fileName + QStringLiteral(" - this file already exists, do you want to replace it?"),
                             Buttons::YesNo) == Answer::Yes;
}

void FileCommands::SaveAsClick()
{
    const std::optional<QString> chosen = m_prompts.saveFile(SaveDialog1);
    if (!chosen)
        return;
    const QString name = QFileInfo(*chosen).absoluteFilePath();
    // The name is taken over after the write succeeds, so a refusal or an error leaves the
    // document tied to its former file.
    if (!mayReplace(name) || !saveTo(name))
        return;
    m_currentFile = name;
    showTitled();
    setUnsavedChanges(false);
    m_recent.AddToHistory(m_currentFile);
    emit documentSaved(m_currentFile);
}

void FileCommands::MNU_InsertClick()
{
    OpenDlg.fileName.clear();
    OpenDlg.filter = InsertFilter;
    OpenDlg.defaultExt = QStringLiteral("*.TXT");
    const std::optional<QString> name = m_prompts.openFile(OpenDlg);
    if (!name)
        return;
    QString error;
    const std::optional<QStringList> lines = readFileLines(*name, &error);
    // No value means the file could not be read; an empty list is a readable file without text,
    // for which nothing is inserted.
    if (!lines) {
        showError(m_prompts, error);
        return;
    }
    if (!lines->isEmpty())
        insertLines(m_control, *lines, false);
}

void FileCommands::BT_SaveBlockClick()
{
    if (m_control.SelectionLength() == 0) {
        showError(m_prompts, QStringLiteral("No text is selected"));
        return;
    }
    SaveDialog1.fileName = QStringLiteral("*.htm");
    const std::optional<QString> chosen = m_prompts.saveFile(SaveDialog1);
    if (!chosen || !mayReplace(*chosen))
        return;
    // A copy, so that forcing CR LF for the block does not change how the document itself is
    // saved. The block keeps the document's other format settings.
    TextFileFormat format = m_file.format();
    format.lineBreak = TextFileFormat::LineBreak::CrLf;
    QString reason;
    if (!saveFileAtomically(*chosen, format.encode(m_control.SelectedText()), &reason))
        showError(m_prompts, cannotCreateMessage(*chosen, reason));
}

void FileCommands::MNU_PrintClick()
{
    QPrinter printer;
    const std::optional<PrintChoice> choice = m_prompts.choosePrinter(printer, true);
    if (!choice)
        return;
    QStringList lines;
    int first = 0;
    // Both bounds are included: ten lines print as 0 to 9, and a selection narrows them to its own
    // first and last line.
    int last = m_control.LineTotal() - 1;
    if (choice->selectionOnly) {
        const LineRange range = SelectionLines(m_control);
        first = range.first;
        last = range.last;
    }
    for (int i = first; i <= last; ++i)
        lines << m_control.ReadLine(i);
    if (!printSourceLines(printer, lines, m_control.widget()->font()))
        showError(m_prompts, QStringLiteral("Printing failed"));
}

void FileCommands::historyItemClick(const QString &fileName)
{
    if (OpenDocument(fileName) == OpenResult::Failed)
        return;
    const QString folder = QFileInfo(fileName).absolutePath();
    // This moves the whole process to another folder, where a relative document name would point
    // elsewhere; OpenDocument has stored an absolute one.
    if (!QDir::setCurrent(folder))
        showError(m_prompts, QStringLiteral("I/O error: cannot enter %1").arg(folder));
}

} // namespace kivo
