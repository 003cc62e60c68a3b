/*
 * Tests which folder holds the program's files, how pipe-separated file filters turn into Qt's
 * form, and the dialogs that QtPrompts opens. The folder tests steer the code through environment
 * variables; the filter tests call plain functions with rows of input. A dialog call blocks until
 * its window closes, so those tests first set up a driver or timer that works the window from
 * inside the event loop, and check the recorded values and the result afterwards. File dialog
 * parts are found by the object names of Qt's own dialog, which a native one does not have.
 */
#include "FileFilter.h"
#include "FontColourDialog.h"
#include "ModalDialogDriver.h"
#include "ProgramFolder.h"
#include "QtPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QComboBox>
#include <QTreeView>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The program folder rule, the filter conversion of the file dialogs, and
// the Qt message boxes behind Prompts.
class TestPrompts : public QObject {
    Q_OBJECT

    QTemporaryDir qtSettings;

private slots:
    // Qt's file dialog keeps its view and columns in a settings file of Qt's
    // own: this test's, so that no earlier run's state reaches it.
    void initTestCase()
    {
        QVERIFY(qtSettings.isValid());
        // Affects only QSettings objects made later, so it has to come before the first file
        // dialog; initTestCase() runs once, ahead of the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    }

    void programFolderPrefersKivoHome()
    {
        QTemporaryDir home;
        // The variable is looked up at each call and not remembered, so tests in one process can
        // point the program folder to different places.
        qputenv("KIVO_HOME", home.path().toUtf8());
        QCOMPARE(programFolder(), QDir(home.path()).absolutePath());
        QCOMPARE(programFile(QStringLiteral("KIVO.INI")), QDir(home.path()).absolutePath() + "/KIVO.INI");
        // Left set, the variable would also decide the folder in the tests that follow.
        qunsetenv("KIVO_HOME");
    }

    // Tests run from the build tree, which is writable: a writable folder
    // alone must not hold the settings, or cleaning the build deletes them.
    void writableExecutableFolderWithoutSettingsIsNotUsed()
    {
        QTemporaryDir config;
        // KIVO_HOME takes precedence, so it has to be gone before the next rule can show, also
        // when it was set outside the test.
        qunsetenv("KIVO_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // A precondition: a KIVO.INI beside the test program would mark its folder as portable,
        // and the folder expected below would be wrong.
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/KIVO.INI"));
        QCOMPARE(programFolder(), QDir(config.path()).absolutePath() + "/kivopro");
        qunsetenv("XDG_CONFIG_HOME");
    }

    void programFolderIsThePortableExecutableFolder()
    {
        QTemporaryDir config;
        QTemporaryDir install;
        qunsetenv("KIVO_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The same folder is asked about twice: without a KIVO.INI the answer is kivopro under the
        // configuration folder, with one it is the folder itself.
        QCOMPARE(programFolderFor(install.path()), QDir(config.path()).absolutePath() + "/kivopro");
        QFile portable(install.filePath("KIVO.INI"));
        // Opening for writing creates the file, which stays empty: its presence alone decides, not
        // its content.
        QVERIFY(portable.open(QIODevice::WriteOnly));
        portable.close();
        QCOMPARE(programFolderFor(install.path()), install.path());
        qunsetenv("XDG_CONFIG_HOME");
    }

    void makeProgramFolderCreatesIt()
    {
        QTemporaryDir base;
        // Neither deeper nor kivopro exists yet, so the missing parent has to be created as well.
        const QString folder = base.filePath(QStringLiteral("deeper/kivopro"));
        qputenv("KIVO_HOME", folder.toUtf8());
        QVERIFY(makeProgramFolder());
        QVERIFY(QFileInfo(folder).isDir());
        qunsetenv("KIVO_HOME");
    }

    void toQtFilter_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("qt");
        // Each pattern is joined by its other letter case, so that PAGE.HTM is listed too where
        // file names are case-sensitive. "*.*" becomes "*", because as a wildcard it would demand
        // a dot and leave out a name such as README.
        QTest::newRow("save dialog") << QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*")
                                     << QStringLiteral("HTML files (*.htm *.HTM);;Text files (*.txt *.TXT);;All files (*)");
        // The pattern as given comes first and its other letter case second: *.HTM turns into
        // *.HTM *.htm.
        QTest::newRow("several patterns") << QStringLiteral("HTML files|*.HTM;*.HTML;*.HTX")
                                          << QStringLiteral("HTML files (*.HTM *.htm *.HTML *.html *.HTX *.htx)");
        QTest::newRow("empty") << QString() << QString();
    }
    void toQtFilter()
    {
        QFETCH(QString, pipe);
        QFETCH(QString, qt);
        // The kivo:: prefix is needed: inside the class the plain name finds this slot, which
        // hides the function. The same holds for defaultSuffix() and filterSuffix() below.
        QCOMPARE(kivo::toQtFilter(pipe), qt);
    }

    void filterIndexRoundTrips()
    {
        const QString pipe = QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*");
        // Entries count from 1, so 2 is the text entry, and its Qt form has to lead back to 2.
        // Past the third entry there is no text, and a filter that is not in the list gives 0,
        // which is no entry's number.
        QCOMPARE(filterIndexOf(pipe, qtFilterAt(pipe, 2)), 2);
        QCOMPARE(qtFilterAt(pipe, 4), QString());
        QCOMPARE(filterIndexOf(pipe, QStringLiteral("nothing")), 0);
    }

    void defaultSuffix_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("suffix");
        // The star and dot in front are dropped and the letter case is kept: TXT does not become
        // txt.
        QTest::newRow("star dot") << QStringLiteral("*.TXT") << QStringLiteral("TXT");
        QTest::newRow("dot") << QStringLiteral(".htm") << QStringLiteral("htm");
        QTest::newRow("bare") << QStringLiteral("htm") << QStringLiteral("htm");
        // "*.*" stands for any name, so it yields no extension to add.
        QTest::newRow("any") << QStringLiteral("*.*") << QString();
        QTest::newRow("none") << QString() << QString();
    }
    void defaultSuffix()
    {
        QFETCH(QString, ext);
        QFETCH(QString, suffix);
        QCOMPARE(kivo::defaultSuffix(ext), suffix);
    }

    void filterSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("suffix");
        const QString save = QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*");
        QTest::newRow("HTML entry") << save << 1 << QStringLiteral("htm");
        QTest::newRow("text entry") << save << 2 << QStringLiteral("txt");
        QTest::newRow("any file: none") << save << 3 << QString();
        QTest::newRow("the entry's first pattern")
            << QStringLiteral("HTML files|*.HTM;*.HTML") << 1 << QStringLiteral("HTM");
        // An entry for *.exe gives no suffix, although it names an extension as plainly as *.htm
        // does.
        QTest::newRow("program files: none") << QStringLiteral("Programs|*.exe") << 1 << QString();
        QTest::newRow("every name: none") << QStringLiteral("All|*") << 1 << QString();
        // With three entries counted from 1, both 4 and 0 lie outside the list and give an empty
        // suffix.
        QTest::newRow("past the last entry") << save << 4 << QString();
        QTest::newRow("before the first entry") << save << 0 << QString();
    }
    void filterSuffix()
    {
        QFETCH(QString, filter);
        QFETCH(int, index);
        QFETCH(QString, suffix);
        QCOMPARE(kivo::filterSuffix(filter, index), suffix);
    }

    // Save As with a name typed without an extension adds the extension of
    // the filter entry chosen, also one chosen in the dialog itself; a
    // default extension only where the entry stands for any name.
    void saveDialogCompletesTheNameFromTheChosenFilter_data()
    {
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<int>("startEntry");
        QTest::addColumn<bool>("nextEntryChosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        const QString none;
        // Upper case tells the two sources apart: table.txt got its extension from the filter
        // entry, table.TXT from this default.
        const QString txt = QStringLiteral("TXT");
        QTest::newRow("HTML entry: newpage becomes newpage.htm") << none << 1 << false << "newpage" << "newpage.htm";
        QTest::newRow("text entry chosen in the dialog") << none << 1 << true << "notes" << "notes.txt";
        QTest::newRow("all files: the name as typed") << none << 3 << false << "README" << "README";
        QTest::newRow("an extension typed is kept") << none << 1 << false << "page.html" << "page.html";
        QTest::newRow("default TXT, HTML entry: the entry's htm") << txt << 1 << false << "table" << "table.htm";
        QTest::newRow("default TXT, entry chosen: the entry's txt") << txt << 1 << true << "table" << "table.txt";
        QTest::newRow("default TXT, all files: the default") << txt << 3 << false << "table" << "table.TXT";
    }
    void saveDialogCompletesTheNameFromTheChosenFilter()
    {
        QFETCH(QString, defaultExt);
        QFETCH(int, startEntry);
        QFETCH(bool, nextEntryChosen);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FileDialogState state;
        state.filter = QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*");
        state.filterIndex = startEntry;
        state.defaultExt = defaultExt;
        state.initialDir = dir.path();
        std::optional<QString> chosen;
        {
            // The driver has to exist before saveFile() is called, because that call returns only
            // when the dialog has closed. The block around both ends the driver before the result
            // is checked.
            test::ModalDialogDriver<QFileDialog> driver([&](QFileDialog &dialog) {
                if (nextEntryChosen) {
                    // One step down from entry 1 chooses entry 2, the text files, while
                    // state.filterIndex still says 1: the extension has to follow the dialog and
                    // not the start value.
                    if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
                        QTest::keyClick(types, Qt::Key_Down);
                }
                // The name goes in after the filter was changed, so that change cannot alter it
                // before the dialog is accepted.
                if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(typed);
                // accept() is virtual, so the call through the base class still runs QFileDialog's
                // version.
                static_cast<QDialog &>(dialog).accept();   // QFileDialog's own accept() is protected
            });
            QtPrompts prompts;
            chosen = prompts.saveFile(state);
        }
        QCOMPARE(chosen, std::optional<QString>(dir.filePath(saved)));
    }

    // Qt's own file dialog: the name column takes the room that the size,
    // type and date columns leave, so that "HTML document" is not cut short.
    void fileDialogsGiveTheNameColumnTheRoom_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open dialog") << false;
        QTest::newRow("save dialog") << true;
    }
    void fileDialogsGiveTheNameColumnTheRoom()
    {
        QFETCH(bool, save);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FileDialogState state;
        state.filter = QStringLiteral("HTML files|*.htm|All files|*.*");
        state.initialDir = dir.path();
        // Stays empty when the tree view is not found, and the comparison at the end then fails.
        QList<int> modes;
        {
            test::ModalDialogDriver<QFileDialog> driver([&](QFileDialog &dialog) {
                dialog.setViewMode(QFileDialog::Detail);
                if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
                    for (int column = 0; column < view->header()->count(); ++column)
                        modes.append(int(view->header()->sectionResizeMode(column)));
                }
                // A cancelled dialog gives an empty result, so both calls below are expected to
                // return nothing.
                dialog.reject();
            });
            QtPrompts prompts;
            if (save)
                QVERIFY(!prompts.saveFile(state));
            else
                QVERIFY(!prompts.openFile(state));
        }
        // The columns come as name, size, type and date: the first stretches, the other three are
        // as wide as their content.
        QCOMPARE(modes, (QList<int>{QHeaderView::Stretch, QHeaderView::ResizeToContents,
                                    QHeaderView::ResizeToContents, QHeaderView::ResizeToContents}));
    }

    void messageBoxAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(Buttons::YesNoCancel) << int(QMessageBox::Yes) << int(Answer::Yes);
        QTest::newRow("No") << int(Buttons::YesNoCancel) << int(QMessageBox::No) << int(Answer::No);
        QTest::newRow("Cancel") << int(Buttons::YesNoCancel) << int(QMessageBox::Cancel) << int(Answer::Cancel);
        QTest::newRow("OK") << int(Buttons::Ok) << int(QMessageBox::Ok) << int(Answer::Ok);
        QTest::newRow("Discard") << int(Buttons::YesNoDiscard) << int(QMessageBox::Discard) << int(Answer::Discard);
    }

    void messageBoxAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        QString shownText;
        const test::ModalDialogDriver<QMessageBox> driver([&](QMessageBox &box) {
            shownText = box.text();
            // The button has to belong to the set in the same row, as button() returns null for
            // one the box does not have; that is why Discard goes with YesNoDiscard.
            box.button(QMessageBox::StandardButton(press))->click();
        });
        QtPrompts prompts;
        const Answer got = prompts.message(MessageKind::Confirmation,
                                           QStringLiteral("Save changes to HTML file?"), Buttons(buttons));
        QCOMPARE(int(got), answer);
        QCOMPARE(shownText, QStringLiteral("Save changes to HTML file?"));
    }

    void fontDialogStartsFromTheFontsOwnStyle_data()
    {
        QTest::addColumn<QFont>("font");
        QFont boldItalic(QStringLiteral("DejaVu Sans Mono"), 12, QFont::Bold, true);
        QTest::newRow("upright monospaced") << QFont(QStringLiteral("DejaVu Sans Mono"), 11);
        QTest::newRow("upright serif") << QFont(QStringLiteral("DejaVu Serif"), 11);
        QTest::newRow("bold italic") << boldItalic;
    }
    void fontDialogStartsFromTheFontsOwnStyle()
    {
        QFETCH(QFont, font);
        // The dialog is not shown: choice() returns what the constructor set up, and that has to
        // match the font passed in.
        const FontColourDialog dialog(FontChoice{font, Qt::black});
        const QFont shown = dialog.choice().font;
        QCOMPARE(shown.family(), font.family());
        QCOMPARE(shown.pointSize(), font.pointSize());
        QCOMPARE(shown.italic(), font.italic());
        QCOMPARE(shown.bold(), font.bold());
        // Family, size, slant and weight can all match while the style is a narrower one of the
        // same family, so the style name is checked by itself.
        QVERIFY2(!shown.styleName().contains(QStringLiteral("Condensed")), qPrintable(shown.styleName()));
    }

    void fontDialogOffersTheColour_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK returns the font and the colour chosen") << true;
        QTest::newRow("Cancel returns nothing and keeps the colour") << false;
    }
    void fontDialogOffersTheColour()
    {
        QFETCH(bool, accept);
        const QFont start(QStringLiteral("DejaVu Sans Mono"), 11);
        const QColor startColour(0x80, 0x00, 0x20);
        const QColor picked(0x12, 0x34, 0x56);
        // Empty until the font dialog has been seen once; together with colourPicked it tells the
        // callback which step is due.
        std::optional<QFont> shownFont;
        QColor shownSwatch;
        bool colourPicked = false;
        // Acts on whichever modal window is up: the font dialog, then the
        // colour dialog it opens, then the font dialog again.
        const auto drive = [&](QWidget &window) {
            QWidget *modal = &window;
            if (auto *colours = qobject_cast<QColorDialog *>(modal)) {
                colours->setCurrentColor(picked);
                colours->accept();
                colourPicked = true;
                return;
            }
            // The font dialog must hold a colour button; Qt's own has none.
            auto *fonts = qobject_cast<QFontDialog *>(modal) ? nullptr : modal->findChild<QFontDialog *>();
            auto *colourButton = modal->findChild<QPushButton *>(QStringLiteral("BT_FontColor"));
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!fonts || !colourButton || !dialog) {
                // Closing a window that does not fit lets chooseFont() return, so the checks below
                // fail instead of the test waiting on.
                modal->close();
                return;
            }
            // The last step, due once the colour was accepted. A poll that falls between the click
            // and the opening of the colour dialog meets neither this condition nor the next and
            // does nothing.
            if (shownFont && colourPicked) {
                accept ? dialog->accept() : dialog->reject();
                return;
            }
            if (!shownFont) {
                shownFont = fonts->currentFont();
                // Pixel (8, 8) is the middle of the 16 by 16 icon. It is read before a colour is
                // picked, so it has to show startColour.
                shownSwatch = colourButton->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
                // Family and size both differ from the start font, so the result shows whether the
                // choice made in the dialog was returned.
                fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 15));
                // Queued, because a direct click would open the colour dialog inside this callback
                // and keep it from returning before that dialog closes.
                QMetaObject::invokeMethod(colourButton, &QAbstractButton::click, Qt::QueuedConnection);
            }
        };
        // The callback has to run at each poll, since one call handles one step: font dialog,
        // colour dialog, then font dialog again.
        const test::ModalDialogDriver<QWidget> driver(
            drive, {.runs = test::DialogDriving::Runs::EveryPoll, .guardMs = 10000});
        QtPrompts qtPrompts;
        // Called through the interface, so this compiles only while Prompts itself offers the
        // colour parameter.
        Prompts &prompts = qtPrompts;
        QColor colour = startColour;
        const std::optional<QFont> chosen = prompts.chooseFont(start, &colour);
        QVERIFY(shownFont.has_value());
        QCOMPARE(shownFont->family(), start.family());
        QCOMPARE(shownFont->pointSize(), start.pointSize());
        QCOMPARE(shownSwatch, startColour);
        QVERIFY(colourPicked);
        QCOMPARE(chosen.has_value(), accept);
        if (accept) {
            QCOMPARE(chosen->family(), QStringLiteral("DejaVu Serif"));
            QCOMPARE(chosen->pointSize(), 15);
        }
        // colour goes in and comes out, but changes only with OK. After Cancel it is still
        // startColour, although another colour was picked and accepted in the colour dialog.
        QCOMPARE(colour, accept ? picked : startColour);
    }

    void folderChooser_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK returns the folder chosen") << true;
        QTest::newRow("Cancel returns nothing") << false;
    }
    void folderChooser()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // inner lies below start, so a chooser that merely returned the folder it began in would
        // fail.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("start/inner")));
        const QString start = dir.filePath(QStringLiteral("start"));
        const QString inner = dir.filePath(QStringLiteral("start/inner"));
        QString shownCaption;
        QString shownFolder;
        QTimer closer;
        closer.setInterval(10);
        // The timer keeps firing in the event loop that chooseFolder() runs, so this reaches the
        // dialog while the test is blocked in that call. Timeouts before the dialog is up find
        // none and simply wait for the next.
        connect(&closer, &QTimer::timeout, &closer, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the dialog is touched, so that no further timeout acts on it a second
            // time.
            closer.stop();
            shownCaption = dialog->windowTitle();
            shownFolder = dialog->directory().absolutePath();
            if (!accept) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(inner);
            static_cast<QDialog *>(dialog)->accept();  // QFileDialog's own accept() is protected
        });
        closer.start();
        // Bound to `closer`, so it cannot reach a dialog of a later test.
        QTimer::singleShot(5000, &closer, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        QtPrompts prompts;
        const std::optional<QString> chosen =
            prompts.chooseFolder(QStringLiteral("Choose the launch folder"), start);
        QCOMPARE(shownCaption, QStringLiteral("Choose the launch folder"));
        QCOMPARE(shownFolder, QDir(start).absolutePath());
        QCOMPARE(chosen.has_value(), accept);
        if (accept)
            QCOMPARE(QDir(*chosen).absolutePath(), QDir(inner).absolutePath());
    }
};

// The dialogs are widgets, so this program needs the full QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
