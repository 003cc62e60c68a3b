#pragma once

#include "DiskWatch.h"
#include "DocumentFile.h"
#include "Prompts.h"
#include "RecentFiles.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMenu;

namespace kivo {

class RecoveryWriter;
struct RecoveryRecord;
class TextControl;

// What the file commands need of the main window.
struct FileCommandsHost {
    QString settingsFile;   // the recent files are kept there
    std::function<QString()> baseTitle;
    std::function<void(const QString &caption)> setCaption;
    // Selects the tab "HTML Document", which shows the document page.
    std::function<void()> showDocumentPage;
    std::function<void(const QString &text)> setStatus;
};

// The commands that tie the document to files: new, open, save, save as,
// insert a file, save the selection, print, the unsaved-changes question,
// the changes another program makes to the file, and the recovery file.
// Opening and saving go into the recent files (recentFiles()), whose items
// at the end of the "&File" menu open their file.
//
// It owns the main window's state of the document, CurrentFile and
// UnsavedChanges, and announces what happens to the document as signals.
// The main window connects TextControl::changed to HTML_WINDOWChange.
class FileCommands : public QObject {
    Q_OBJECT
public:
    static inline const QString OpenFilter = QStringLiteral(
        "HTML files|*.HTM;*.HTML;*.HTX|TXT files|*.TXT|INI files|*.INI|Perl Script|*.pl|All files|*.*");
    static inline const QString InsertFilter =
        QStringLiteral("HTML files|*.HTML;*.HTM|TXT files|*.TXT|INI files|*.INI|All files|*.*");
    static inline const QString SaveFilter =
        QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*");

    FileCommands(TextControl &control, Prompts &prompts, QMenu *fileMenu, FileCommandsHost host,
                 QObject *parent = nullptr);
    ~FileCommands() override;

    // The document's file, absolute; empty while it is untitled.
    const QString &CurrentFile() const { return m_currentFile; }
    RecentFiles &recentFiles() { return m_recent; }
    const RecentFiles &recentFiles() const { return m_recent; }
    // The one open dialog and the one save dialog, shared by the commands.
    FileDialogState OpenDlg;
    FileDialogState SaveDialog1;

    // Set by every change of the text; cleared when the document is saved,
    // opened or made new.
    bool UnsavedChanges() const { return m_unsavedChanges; }
    // Clearing it removes the recovery file: the text is saved or given up.
    void setUnsavedChanges(bool unsaved);
    const DocumentFile &documentFile() const { return m_file; }

    void HTML_WINDOWChange();

    void BT_NEWClick();
    void BT_LOADHTMLClick();
    void BT_SaveClick();
    void SaveAsClick();
    void MNU_InsertClick();
    void BT_SaveBlockClick();
    void MNU_PrintClick();
    // A recent-file item: opens the file and enters its folder.
    void historyItemClick(const QString &fileName);

    enum class OpenResult { Opened, Cancelled, Failed };

    bool ConfirmSave();
    void NewDocument();
    // Cancelled: the user kept the unsaved document; Failed: the file could
    // not be read, which was reported, and nothing changed.
    OpenResult OpenDocument(const QString &fileName);

    // Keeps a recovery file in `folder` while the document has unsaved
    // changes (see RecoveryWriter); off until called.
    void enableRecovery(const QString &folder);
    RecoveryWriter *recoveryWriter() const { return m_recovery.get(); }
    // The window closes: an unsaved document is given up.
    void closeDocument();
    // Makes the recovered text an unsaved edit of the file it belonged to,
    // after the unsaved-changes question, and takes over its recovery file
    // at `path`. False when the user kept the current document or the text
    // could not be held (which was reported).
    bool restoreRecovered(const RecoveryRecord &record, const QString &path);

    // Looks whether another program changed or removed the document's file
    // and says so, once for each change: an unedited document is reloaded
    // when the user agrees; with unsaved edits the user is told that Save
    // will ask first; a removed file's text stays as an unsaved document.
    // Runs when the file system reports a change and when the window is
    // activated; waits while a modal window is open.
    void checkDiskVersion();
    const DiskWatch &diskWatch() const { return m_disk; }

signals:
    // UnsavedChanges() became `unsaved`: the text was changed after being
    // saved, opened or made new, or it was saved, opened or made new.
    void unsavedChangesChanged(bool unsaved);
    // OpenDocument read `file` as the document, or a recovered text became
    // the document (`file` is the one it belonged to, empty when untitled).
    void documentOpened(const QString &file);
    // The document's own file was read again, after another program had
    // changed it.
    void documentReloadedFromDisk(const QString &file);
    // Save or Save As wrote the document to `file`, which it now belongs to.
    void documentSaved(const QString &file);
    // The document was given up: NewDocument put an untitled text in its
    // place, or the window closes.
    void documentClosed();

private:
    void noteUnsavedChanges(bool unsaved);
    bool saveTo(const QString &fileName);
    bool mayWriteOverDiskVersion(const QString &fileName);
    void reloadFromDisk();
    void trackRecoveredVersion(const QByteArray &sha256);
    bool mayReplace(const QString &fileName);
    void showTitled();

    TextControl &m_control;
    Prompts &m_prompts;
    FileCommandsHost m_host;
    RecentFiles m_recent;
    QString m_currentFile;
    DocumentFile m_file;
    bool m_unsavedChanges = false;
    std::unique_ptr<RecoveryWriter> m_recovery;
    DiskWatch m_disk;
    bool m_checkingDisk = false;
    // While the program itself replaces the whole text (a file read, a new
    // document): such a change is no edit of the user's and writes no record.
    bool m_replacingText = false;
};

} // namespace kivo
