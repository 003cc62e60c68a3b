/*
 * Checks that the open dialog can list programs by their executable bit instead of by name. One
 * test asks isProgramFilter which filter entries stand for programs. The other opens the real
 * dialog, reads the files it shows through its proxy model, switches to the second entry and reads
 * them again. openFile blocks while the dialog is up, so the steps run in a callback set up
 * beforehand.
 */
#include "FileFilter.h"
#include "ModalDialogDriver.h"
#include "QtPrompts.h"
#include "TestFiles.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

const QString programFilter = QStringLiteral("Executable Files|*.exe|All Files|*.*");

// The file names the dialog shows in its folder.
QStringList shownFiles(QFileDialog &dialog)
{
    // The dialog's own model lists the folder, and the proxy on top of it decides what is shown.
    // Both are needed, so a dialog without them gives a marker that matches no expected list.
    auto *proxy = dialog.proxyModel();
    auto *files = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : nullptr);
    if (!files)
        return {"<no proxy>"};
    const QModelIndex folder = files->index(dialog.directory().absolutePath());
    QStringList names;
    // The model loads in the background and this counts the rows present so far, so callers have
    // to repeat the call until the expected names appear.
    for (int row = 0; row < files->rowCount(folder); ++row) {
        const QModelIndex index = files->index(row, 0, folder);
        // A row that the proxy filters out has no valid index there. Folders are left out of the
        // result whether or not they are shown.
        if (!files->isDir(index) && proxy->mapFromSource(index).isValid())
            names << files->fileName(index);
    }
    names.sort();
    return names;
}

} // namespace

// The open dialog's program-files entry ("*.exe") lists the files with an
// executable bit, whatever their names; "All Files" lists every file.
class TestProgramFilter : public QObject {
    Q_OBJECT

private slots:
    void programEntryIsMarked_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("programs");
        QTest::newRow("executable files entry") << programFilter << 1 << true;
        QTest::newRow("all files entry") << programFilter << 2 << false;
        // The pattern matches in any letter case, and the pipe at the end of the filter does no
        // harm.
        QTest::newRow("upper-case pattern") << QString("Program Files|*.EXE|All files|*.*|") << 1 << true;
        QTest::newRow("html entry") << QString("HTML files|*.htm") << 1 << false;
        // Entries are counted from 1, so 3 is past the end of a filter with two entries and gives
        // false.
        QTest::newRow("out of range") << programFilter << 3 << false;
    }
    void programEntryIsMarked()
    {
        QFETCH(QString, filter);
        QFETCH(int, index);
        QFETCH(bool, programs);
        QCOMPARE(isProgramFilter(filter, index), programs);
    }

    void dialogListsExecutableFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *name : {"tool", "notes.txt", "setup.exe"})
            test::writeBytes(dir.filePath(name), "#!/bin/sh\n");
        // tool gets the executable bit and has no ending, while setup.exe has the ending but not
        // the bit. A filter that went by name would list exactly the wrong one.
        QVERIFY(QFile::setPermissions(dir.filePath("tool"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        QStringList programsShown;
        QStringList allShown;
        const test::ModalDialogDriver<QFileDialog> driver([&](QFileDialog &dialog) {
            const QStringList all{"notes.txt", "setup.exe", "tool"};
            // The folder loads in the background: wait until the program shows.
            QTRY_VERIFY_WITH_TIMEOUT(shownFiles(dialog).contains("tool"), 5000);
            // Kept for comparison after the dialog has closed.
            programsShown = shownFiles(dialog);
            // The user picks "All Files" in the file type list.
            auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
            QVERIFY(types);
            // Moves the list from its first entry to the second, as a user would with the
            // keyboard.
            QTest::keyClick(types, Qt::Key_Down);
            QTRY_COMPARE_WITH_TIMEOUT(shownFiles(dialog), all, 5000);
            allShown = shownFiles(dialog);
            // Ends the dialog with no file chosen, which lets openFile return an empty result.
            dialog.reject();
        });
        QtPrompts prompts;
        FileDialogState state;
        state.filter = programFilter;
        state.initialDir = dir.path();
        QVERIFY(!prompts.openFile(state).has_value());
        QCOMPARE(programsShown, QStringList{"tool"});
        // The extra parentheses keep the commas between the names from splitting the macro's
        // arguments.
        QCOMPARE(allShown, (QStringList{"notes.txt", "setup.exe", "tool"}));
    }
};

// The dialog is a widget, so this needs a full QApplication and not just a QCoreApplication.
QTEST_MAIN(TestProgramFilter)
#include "tst_programfilter.moc"
