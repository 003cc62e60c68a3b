#include "FileCommands.h"

#include "AtomicFile.h"
#include "BlankTest.h"
#include "HtmlEdit.h"
#include "InsertionRoad.h"
#include "NumberedList.h"
#include "PositionHelpers.h"
#include "ProfileFile.h"
#include "ProgramFolder.h"
#include "RecoveryWriter.h"
#include "SourcePrinter.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>

namespace kivo {

namespace {
const QString HistorySection = QStringLiteral("History");
const QString HistoryPrefix = QStringLiteral("H");
} // namespace

FileCommands::FileCommands(TextControl &control, Prompts &prompts, QMenu *fileMenu,
                           FileCommandsHost host, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts), m_fileMenu(fileMenu),
      m_host(std::move(host))
{
    SaveDialog1.filter = SaveFilter;
    connect(&m_disk, &DiskWatch::changedOnDisk, this, &FileCommands::checkDiskVersion);
}

FileCommands::~FileCommands() = default;

void FileCommands::HTML_WINDOWChange()
{
    m_control.setModifyFlag(true);
    noteUnsavedChanges(true);
    if (m_recovery && !m_replacingText)
        m_recovery->noteEdit();
}

void FileCommands::setUnsavedChanges(bool unsaved)
{
    noteUnsavedChanges(unsaved);
    if (!unsaved && m_recovery)
        m_recovery->discard();
}

void FileCommands::noteUnsavedChanges(bool unsaved)
{
    if (m_unsavedChanges == unsaved)
        return;
    m_unsavedChanges = unsaved;
    emit unsavedChangesChanged(unsaved);
}

void FileCommands::enableRecovery(const QString &folder)
{
    m_recovery = std::make_unique<RecoveryWriter>(m_control, folder, [this] {
        RecoveryRecord record;
        record.fileName = CurrentFile;
        if (!isBlank(CurrentFile))
            record.fileSha256 = m_disk.knownSha256();
        record.format = m_file.format();
        return record;
    });
}

void FileCommands::documentClosed()
{
    if (m_recovery)
        m_recovery->discard();
}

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
    CurrentFile = record.fileName;
    if (isBlank(CurrentFile))
        m_host.setCaption(m_host.baseTitle());
    else
        showTitled();
    m_host.resetPreviewPosition();
    DocumentReloaded = true;
    m_control.setCaret(0);
    m_control.setModifyFlag(true);
    noteUnsavedChanges(true);
    trackRecoveredVersion(record.fileSha256);
    if (m_recovery) {
        // Kept under this process's name even if the move fails (another
        // window took it first): the next write makes it this one's own.
        m_recovery->adopt(path);
        m_recovery->noteEdit();
    }
    emit documentReplaced();
    return true;
}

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
        return !UnsavedChanges();
    default:
        return false;
    }
}

void FileCommands::NewDocument()
{
    CurrentFile.clear();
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
    const int sixthLine = m_control.lineIndex(5);
    m_control.setCaret(sixthLine >= 0 ? sixthLine : 0);
    // After the caret has moved, which shows the line position.
    m_host.setStatus(QStringLiteral(" "));
    setUnsavedChanges(false);
    m_host.showDocumentPage();
    emit documentReplaced();
}

void FileCommands::BT_NEWClick()
{
    if (!ConfirmSave())
        return;
    NewDocument();
    RebuildHistoryMenu();
}

void FileCommands::BT_LOADHTMLClick()
{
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
    if (!m_file.LoadTextFile(m_control, name, &error)) {
        showError(m_prompts, error);
        return OpenResult::Failed;
    }
    m_control.setFocus();
    m_host.resetPreviewPosition();
    DocumentReloaded = true;
    CurrentFile = name;
    m_disk.track(name, m_file.fileBytes());
    m_host.setStatus(QStringLiteral(" "));
    RebuildHistoryMenu();
    // Loading the text marked it changed; cleared before the caption names
    // the file, so that the file never shows as unsaved.
    setUnsavedChanges(false);
    showTitled();
    AddToHistory(CurrentFile);
    emit documentReplaced();
    return OpenResult::Opened;
}

void FileCommands::showTitled()
{
    m_host.setCaption(m_host.baseTitle() + QStringLiteral(" - ") + CurrentFile);
}

bool FileCommands::saveTo(const QString &fileName)
{
    if (!mayWriteOverDiskVersion(fileName))
        return false;
    QString error;
    if (!m_file.SaveTextFile(m_control, fileName, &error)) {
        showError(m_prompts, error);
        return false;
    }
    m_disk.track(fileName, m_file.fileBytes());
    return true;
}

// Saving over a version that another program wrote since the document was
// opened or saved asks first.
bool FileCommands::mayWriteOverDiskVersion(const QString &fileName)
{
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
    if (m_checkingDisk || isBlank(CurrentFile) || QApplication::activeModalWidget())
        return;
    const DiskWatch::State state = m_disk.check();
    if (state == DiskWatch::State::Same || m_disk.isReported())
        return;
    const QScopedValueRollback checking(m_checkingDisk, true);
    m_disk.markReported();
    if (state == DiskWatch::State::Removed) {
        m_prompts.message(MessageKind::Warning,
                          QStringLiteral("%1 was removed from the disk by another program. Its text"
                                         " stays in the editor as an unsaved document.")
                              .arg(CurrentFile),
                          Buttons::Ok);
        HTML_WINDOWChange();
        return;
    }
    if (UnsavedChanges()) {
        m_prompts.message(MessageKind::Warning,
                          QStringLiteral("%1 was changed by another program. Your unsaved changes"
                                         " are kept; Save will ask before writing over the other"
                                         " version.")
                              .arg(CurrentFile),
                          Buttons::Ok);
        return;
    }
    if (m_prompts.message(MessageKind::Confirmation,
                          QStringLiteral("%1 was changed by another program. Reload it?")
                              .arg(CurrentFile),
                          Buttons::YesNo)
        == Answer::Yes)
        reloadFromDisk();
}

void FileCommands::reloadFromDisk()
{
    const int caret = m_control.SelectionStart();
    QString error;
    const QScopedValueRollback replacing(m_replacingText, true);
    if (!m_file.LoadTextFile(m_control, CurrentFile, &error)) {
        showError(m_prompts, error);
        return;
    }
    m_disk.track(CurrentFile, m_file.fileBytes());
    m_control.setCaret(caret);
    DocumentReloaded = true;
    setUnsavedChanges(false);
}

// The version the recovered text was made from is the known one: a file that
// differs from it (changed since, or of unknown version) is "changed by
// another program", so that Save asks before writing over it. A removed
// file is no news: the recovered text is an unsaved document anyway.
void FileCommands::trackRecoveredVersion(const QByteArray &sha256)
{
    m_disk.clear();
    if (isBlank(CurrentFile))
        return;
    m_disk.trackVersion(CurrentFile, sha256);
    if (m_disk.check() == DiskWatch::State::Removed)
        m_disk.markReported();
}

void FileCommands::BT_SaveClick()
{
    if (isBlank(CurrentFile)) {
        SaveAsClick();
        return;
    }
    if (saveTo(CurrentFile))
        setUnsavedChanges(false);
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
    if (!mayReplace(name) || !saveTo(name))
        return;
    CurrentFile = name;
    showTitled();
    setUnsavedChanges(false);
    AddToHistory(CurrentFile);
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

void FileCommands::Undo1Click()
{
    m_control.undo();
}

void FileCommands::MNU_CutClick()
{
    m_control.cut();
}

void FileCommands::MNU_CopyClick()
{
    m_control.copy();
}

void FileCommands::MNU_PasteClick()
{
    m_control.paste();
}

void FileCommands::SelectAll1Click()
{
    if (m_control.hasFocus())
        m_control.selectAll();
}

void FileCommands::MNU_EditorFontClick()
{
    // The colour lives in the palette, from which the settings take it for
    // KIVO.INI, as they take the font.
    HtmlEdit *edit = m_control.widget();
    const std::optional<FontChoice> chosen =
        m_prompts.chooseFont(FontChoice{edit->font(), edit->palette().color(QPalette::Text)});
    if (!chosen)
        return;
    edit->setFont(chosen->font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, chosen->color);
    edit->setPalette(palette);
}

void FileCommands::AddToHistory(const QString &fileName)
{
    HistoryList.removeOne(fileName);
    HistoryList.prepend(fileName);
    while (HistoryList.size() > HistoryLength)
        HistoryList.removeLast();
    const QString settings = m_host.settingsFile();
    QString reason;
    if (!WriteNumberedList(settings, HistorySection, HistoryPrefix, HistoryList, &reason))
        showError(m_prompts, unableToWriteMessage(settings, reason));
}

QString FileCommands::historyCaption(int number, const QString &fileName)
{
    QString shown = fileName;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(number).arg(shown);
}

void FileCommands::RebuildHistoryMenu()
{
    QList<QAction *> items = m_fileMenu->actions();
    while (items.size() > FileMenuBaseCount) {
        QAction *item = items.takeLast();
        m_fileMenu->removeAction(item);
        item->deleteLater();
    }
    ReadNumberedList(m_host.settingsFile(), HistorySection, HistoryPrefix, HistoryList);
    if (HistoryList.isEmpty())
        return;
    m_fileMenu->addSeparator();
    for (int k = 0; k < HistoryList.size(); ++k) {
        QAction *item = m_fileMenu->addAction(historyCaption(k + 1, HistoryList.at(k)));
        item->setObjectName(QStringLiteral("History%1").arg(k + 1));
        item->setData(HistoryList.at(k));
        connect(item, &QAction::triggered, this, [this, item] { historyItemClick(item); });
    }
}

void FileCommands::historyItemClick(QAction *item)
{
    // The whole name travels with the item: a caption cut at 200 characters
    // would open another file.
    const QString fileName = item->data().toString();
    if (OpenDocument(fileName) == OpenResult::Failed)
        return;
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir::setCurrent(folder))
        showError(m_prompts, QStringLiteral("I/O error: cannot enter %1").arg(folder));
}

} // namespace kivo
