#include "QtPrompts.h"

#include "FileFilter.h"
#include "ProgramFilesProxy.h"
#include "FontColourDialog.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeView>

namespace kivo {

QtPrompts::QtPrompts(QWidget *parent) : m_parent(parent) {}

void QtPrompts::setParent(QWidget *parent)
{
    m_parent = parent;
}

Answer QtPrompts::message(MessageKind kind, const QString &text, Buttons buttons)
{
    QMessageBox box(m_parent);
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(QStringLiteral("Warning"));
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(QStringLiteral("Error"));
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(QStringLiteral("Information"));
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("Confirm"));
        break;
    }
    box.setText(text);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::YesNoDiscard:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard);
        // Some desktops call it "Close without Saving", which is not what it does here.
        box.button(QMessageBox::Discard)->setText(QStringLiteral("Discard"));
        // Where the desktop puts "Discard" first it would take the focus, and
        // Enter would throw the text away: Enter says Yes, Esc says No.
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

namespace {

// A filter entry for program files ("*.exe") shows only the files with an
// executable bit: the dialog's name filter lets every file through, and a
// proxy of the dialog's own widgets hides the rest while that entry is
// chosen. Proxy models need Qt's own dialog, not the desktop's.
void showProgramsOnlyForProgramFilters(QFileDialog &dialog, const QString &filter)
{
    const QStringList entries = toQtFilter(filter).split(QLatin1String(";;"));
    bool any = false;
    for (int i = 1; i <= entries.size(); ++i)
        any = any || isProgramFilter(filter, i);
    if (!any)
        return;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto *proxy = new ProgramFilesProxy(&dialog);
    dialog.setProxyModel(proxy);
    const auto follow = [proxy, filter](const QString &chosen) {
        proxy->setProgramsOnly(isProgramFilter(filter, filterIndexOf(filter, chosen)));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, follow);
    follow(dialog.selectedNameFilter());
}

// A name typed without an extension gets that of the filter entry chosen
// ("newpage" saved as HTML is "newpage.htm"), following the entry while the
// user changes it; the default extension only where the entry stands for
// any name. So "table" saved as comma-separated is "table.csv", not
// "table.TXT", as the desktop's own save dialogs do it.
void completeSavedNames(QFileDialog &dialog, const FileDialogState &state)
{
    const QString fallback = defaultSuffix(state.defaultExt);
    const QString filter = state.filter;
    const auto follow = [&dialog, filter, fallback](const QString &chosen) {
        const QString own = filterSuffix(filter, filterIndexOf(filter, chosen));
        dialog.setDefaultSuffix(own.isEmpty() ? fallback : own);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow(dialog.selectedNameFilter());
}

// Qt's own dialog gives its detail columns fixed widths that cut "HTML
// document" short: the size, type and date columns take what their texts
// need, and the name column the rest. The desktop's dialog has no such view.
void giveNameColumnTheRoom(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace

std::optional<QString> QtPrompts::runFileDialog(FileDialogState &state, bool save)
{
    QFileDialog dialog(m_parent, state.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own replace question after a save dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(toQtFilter(state.filter));
    const QString selected = qtFilterAt(state.filter, state.filterIndex);
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    // An open dialog must accept a file without the extension (a program on
    // Linux has none), so the default extension only completes saved names.
    if (save)
        completeSavedNames(dialog, state);
    showProgramsOnlyForProgramFilters(dialog, state.filter);
    giveNameColumnTheRoom(dialog);
    if (!state.initialDir.isEmpty())
        dialog.setDirectory(state.initialDir);
    if (!state.fileName.isEmpty() && !state.fileName.contains(QLatin1Char('*')))
        dialog.selectFile(state.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    state.fileName = dialog.selectedFiles().constFirst();
    state.filterIndex = qMax(1, filterIndexOf(state.filter, dialog.selectedNameFilter()));
    state.initialDir = QFileInfo(state.fileName).absolutePath();
    return state.fileName;
}

std::optional<QString> QtPrompts::openFile(FileDialogState &state)
{
    return runFileDialog(state, false);
}

std::optional<QString> QtPrompts::saveFile(FileDialogState &state)
{
    return runFileDialog(state, true);
}

std::optional<QString> QtPrompts::chooseFolder(const QString &caption, const QString &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, caption, startFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> QtPrompts::inputText(const QString &caption, const QString &label,
                                            const QString &initial)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QColor> QtPrompts::chooseColour(const QColor &initial)
{
    const QColor colour = QColorDialog::getColor(initial, m_parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<FontChoice> QtPrompts::chooseFont(const FontChoice &initial)
{
    FontColourDialog dialog(initial, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<PrintChoice> QtPrompts::choosePrinter(QPrinter &printer, bool selectionAvailable)
{
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionAvailable);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PrintChoice{dialog.printRange() == QAbstractPrintDialog::Selection};
}

} // namespace kivo
