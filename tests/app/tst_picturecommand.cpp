/*
 * Runs the picture command from its menu action to the tag it leaves in the text. Each test starts
 * with a new window on an empty index.htm, which lies beside an images folder holding one GIF. A
 * driver set up before the action is triggered works the selector dialog, either picking the file
 * or leaving without one, and the test then compares the text, the selection and the unsaved mark.
 */
#include "FileCommands.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "PictureFixtures.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"
#include "imgdlg.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {

// In the selector: opens the folder "images", picks `file`, aligns it left
// with an ALT text and presses "&Done".
void pickFromImages(TFM_SelImage &dialog, const QString &file)
{
    // Goes down from the folder the selector opened in, so this works only if that is the page's
    // folder.
    dialog.changeFolder(dialog.folder() + QStringLiteral("/images"));
    // An exact match heeds case, so the list must show "Logo.GIF" just as it is spelled on disk.
    const QList<QListWidgetItem *> items = dialog.FileListBox1->findItems(file, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    dialog.FileListBox1->setCurrentItem(items.first());
    // The first button of the group stands for left alignment, which the expected tag shows as
    // ALIGN=LEFT.
    dialog.RG_Align->findChildren<QRadioButton *>().first()->click();
    dialog.ED_ALT->setText(QStringLiteral("Our logo"));
    dialog.BT_Ok->click();
}

} // namespace

class TestPictureCommand : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString startDirectory;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        startDirectory = QDir::currentPath();
        QDir(home.path()).mkpath(QStringLiteral("images"));
        // The size reappears in the tag as WIDTH=120 HEIGHT=60, and the mixed case of the name
        // must come through in SRC.
        test::writeBytes(home.filePath(QStringLiteral("images/Logo.GIF")), test::gifFile(120, 60));
    }
    void init()
    {
        QVERIFY(QDir::setCurrent(home.path()));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->StartupDone());
        // The document is the page index.htm, beside the images folder.
        const QString page = home.filePath(QStringLiteral("index.htm"));
        // The page needs a path on disk, as the expected SRC "images/Logo.GIF" is relative to its
        // folder. Writing it again empties it for each test.
        test::writeBytes(page, {});
        QCOMPARE(window->fileCommands().OpenDocument(page), FileCommands::OpenResult::Opened);
    }
    void cleanup()
    {
        // Destroyed before the prompts are verified, so messages from closing down count too.
        window.reset();
        prompts.verifyNoUnexpectedMessages();
        QDir::setCurrent(startDirectory);
    }

    void pictureItemInBothImageMenus()
    {
        QAction *item = window->menuAction(QStringLiteral("MNU_Picture"));
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("&Picture"));
        QVERIFY(window->PopBT_Image->actions().contains(item));
        QStringList copies;
        // Compared by text and not by pointer, so the second menu may hold an action of its own.
        for (QAction *copy : window->PopHTML_Image->actions())
            copies << copy->text();
        QVERIFY(copies.contains(QStringLiteral("&Picture")));
    }

    void tagReplacesTheSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        const QString tag = QStringLiteral(
            R"(<IMG ALIGN=LEFT SRC="images/Logo.GIF" WIDTH=120 HEIGHT=60 ALT="Our logo">)");
        // "see " is four characters long, so start 4 with length 4 covers LOGO, while length 0
        // puts the tag in front of it and keeps the word.
        QTest::newRow("selection replaced") << 4 << 4 << "see " + tag + " here";
        QTest::newRow("inserted at the caret") << 4 << 0 << "see " + tag + "LOGO here";
    }
    void tagReplacesTheSelection()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, expected);
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("see LOGO here"));
        text.select(start, length);
        // Cleared after the text is set up, so that the mark found at the end can come only from
        // the inserted tag.
        window->fileCommands().setUnsavedChanges(false);
        {
            // The driver must be in place before trigger(), which returns only once the dialog has
            // been dealt with.
            const test::ModalDialogDriver<TFM_SelImage> closer([](TFM_SelImage &dialog) {
                QVERIFY(dialog.PA_Options->isVisible());
                pickFromImages(dialog, QStringLiteral("Logo.GIF"));
            });
            window->menuAction(QStringLiteral("MNU_Picture"))->trigger();
        }
        QCOMPARE(text.text(), expected);
        // The first ">" in the expected text ends the tag, so the caret must stand right behind
        // the tag with nothing selected.
        QCOMPARE(text.SelectionStart(), int(expected.indexOf(QLatin1Char('>'))) + 1);
        QCOMPARE(text.SelectionLength(), 0);
        QVERIFY(window->fileCommands().UnsavedChanges());
    }

    void cancelChangesNothing()
    {
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("see LOGO here"));
        text.select(4, 4);
        window->fileCommands().setUnsavedChanges(false);
        {
            const test::ModalDialogDriver<TFM_SelImage> closer([](TFM_SelImage &dialog) {
                // BT_Select is the way out without a picture here, where pickFromImages() uses
                // BT_Ok to accept one.
                dialog.BT_Select->click();
            });
            window->menuAction(QStringLiteral("MNU_Picture"))->trigger();
        }
        QCOMPARE(text.text(), QStringLiteral("see LOGO here"));
        // The selection has to survive as well, so the user can call the command again on the same
        // word.
        QCOMPARE(text.SelectedText(), QStringLiteral("LOGO"));
        QVERIFY(!window->fileCommands().UnsavedChanges());
    }
};

QTEST_MAIN(TestPictureCommand)
#include "tst_picturecommand.moc"
