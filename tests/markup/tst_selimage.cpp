/*
 * Tests the image selection dialog, the drive helpers behind its folder list, and SelectImage(),
 * which runs the dialog and returns a tag or a file name. The tests share one temporary folder of
 * small pictures, written once in initTestCase(). The dialog starts in the process's current
 * directory and changes it when a folder is chosen, so init() sets that directory before each test
 * and cleanup() puts the old one back. Some tests create the dialog directly and work its
 * controls; those of SelectImage() need a driver created beforehand, because the call returns only
 * when the dialog has closed.
 */
#include "imgdlg.h"

#include "DriveList.h"
#include "HtmlViewer.h"
#include "ModalDialogDriver.h"
#include "PictureFixtures.h"
#include "ScriptedPrompts.h"
#include "SelectImage.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Trimmed, so that blanks used to indent an entry do not matter in comparisons.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text().trimmed());
    return texts;
}

// Gives the first entry with exactly this text, letter case included, or null when there is none.
QListWidgetItem *itemNamed(QListWidget *list, const QString &text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().trimmed() == text)
            return list->item(row);
    }
    return nullptr;
}

// Picks the file with a mouse click in the list, as the user does.
void pick(TFM_SelImage &dialog, const QString &name)
{
    // A failed check in here ends only this helper; the calling test goes on to its next
    // statement.
    QListWidgetItem *item = itemNamed(dialog.FileListBox1, name);
    QVERIFY2(item, qPrintable(name));
    // The rectangle below is in viewport coordinates, so the item is scrolled into view first; a
    // click on a row outside the visible part would miss it.
    dialog.FileListBox1->scrollToItem(item);
    const QRect rect = dialog.FileListBox1->visualItemRect(item);
    // Item views receive mouse events on their viewport, not on the list widget itself.
    QTest::mouseClick(dialog.FileListBox1->viewport(), Qt::LeftButton, {}, rect.center());
    QVERIFY2(item->isSelected(), qPrintable(name));
}

// The caption has to match in full, letter case included; otherwise the result is null.
QRadioButton *alignButton(TFM_SelImage &dialog, const QString &caption)
{
    for (QRadioButton *button : dialog.RG_Align->findChildren<QRadioButton *>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

// The preview's picture as "src|align" and its text.
const QString previewPicture = QStringLiteral(
    "document.images.length ? document.images[0].getAttribute('src') + '|' "
    "+ (document.images[0].getAttribute('align') || '') : '<none>'");

} // namespace

class TestSelImage : public QObject {
    Q_OBJECT

    test::ScriptedPrompts m_prompts;
    // The directory the test program was started in, which cleanup() restores after each test.
    QString m_startDirectory;
    QTemporaryDir m_pictures;

    void writePictures()
    {
        const QDir dir(m_pictures.path());
        // mkpath creates both levels, images and Sub inside it.
        dir.mkpath(QStringLiteral("images/Sub"));
        // Upper and lower case are mixed in the names on purpose of the filter and sorting tests,
        // which expect Logo.GIF and gray.JPG to be listed with the lower-case names.
        test::writeBytes(dir.filePath(QStringLiteral("Logo.GIF")), test::gifFile(320, 200));
        test::writeBytes(dir.filePath(QStringLiteral("photo.jpg")), test::pictureFile(64, 48, "jpg"));
        test::writeBytes(dir.filePath(QStringLiteral("gray.JPG")),
                         test::pictureFile(30, 20, "jpg", test::JpegKind::Grayscale));
        test::writeBytes(dir.filePath(QStringLiteral("shot.png")), test::pictureFile(40, 10, "png"));
        // Only the six signature bytes; the width and height that would follow are absent, so
        // measuring this file fails.
        test::writeBytes(dir.filePath(QStringLiteral("bad.gif")), QByteArray("GIF89a"));
        // The bitmap and the text file show up only under the mask for all files, not in the list
        // the dialog starts with.
        test::writeBytes(dir.filePath(QStringLiteral("pic.bmp")), test::pictureFile(9, 4, "bmp"));
        test::writeBytes(dir.filePath(QStringLiteral("notes.txt")), QByteArray("text"));
        test::writeBytes(dir.filePath(QStringLiteral("images/Inner.gif")), test::gifFile(12, 34));
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", m_pictures.path().toUtf8());
        m_startDirectory = QDir::currentPath();
        writePictures();
    }
    // Tests that choose a folder or a drive leave the process in another directory, so the
    // starting point is set again before every test and data row.
    void init() { QVERIFY(QDir::setCurrent(m_pictures.path())); }
    void cleanup()
    {
        m_prompts.verifyNoUnexpectedMessages();
        QDir::setCurrent(m_startDirectory);
        // Dialogs that were local to a test are destroyed by now, so a window still visible here
        // was left open by something else.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(),
                             [](const QWidget *window) { return window->isVisible(); }));
    }

    void controlsAndCaptions()
    {
        TFM_SelImage dialog(m_prompts, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Image"));
        QCOMPARE(dialog.LB_Filename->text(), QStringLiteral("No File"));
        QCOMPARE(dialog.RG_Align->title(), QStringLiteral("&Image Align"));
        // A star marks the checked button, so one comparison covers the captions, their order and
        // the default choice.
        QStringList aligns;
        for (QRadioButton *button : dialog.RG_Align->findChildren<QRadioButton *>())
            aligns << button->text() + (button->isChecked() ? QStringLiteral("*") : QString());
        QCOMPARE(aligns, QStringList({"Left", "Right", "Top", "Bottom", "Middle", "Default*"}));
        QCOMPARE(dialog.CHK_ExcludePath->text(), QStringLiteral("&Return File Name Only (do not show Path)"));
        QCOMPARE(dialog.CHK_ISMAP->text(), QStringLiteral("IS&MAP"));
        QCOMPARE(dialog.SpeedButton1->text(), QStringLiteral("&Refresh Image"));
        QCOMPARE(dialog.BT_Ok->text(), QStringLiteral("&Done"));
        QCOMPARE(dialog.BT_Select->text(), QStringLiteral("&Cancel"));
        QVERIFY(dialog.BT_Ok->isDefault());
        for (QSpinBox *field : {dialog.ED_Height, dialog.ED_Width}) {
            QCOMPARE(field->value(), 0);
            QCOMPARE(field->minimum(), INT_MIN);
            QCOMPARE(field->maximum(), INT_MAX);
        }
        // Joins caption and mask of each entry with bars, which gives back the one string the
        // dialog's filter is defined by.
        QStringList filter;
        for (int index = 0; index < dialog.FilterComboBox1->count(); ++index)
            filter << dialog.FilterComboBox1->itemText(index)
                   << dialog.FilterComboBox1->itemData(index).toString();
        QCOMPARE(filter.join(QLatin1Char('|')), TFM_SelImage::Filter);
        QVERIFY(dialog.HTMLViewer1->ViewImages());
        QCOMPARE(dialog.HTMLViewer1->ImageCacheCount(), 0);
        QCOMPARE(dialog.HTMLViewer1->HistoryMaxCount(), 0);
        QCOMPARE(dialog.HTMLViewer1->DefFontName(), QStringLiteral("Times New Roman"));
        QCOMPARE(dialog.HTMLViewer1->DefPreFontName(), QStringLiteral("Courier New"));
        // Looks the widgets up by object name, so a renamed or unnamed control fails with its name
        // as the message.
        for (const char *name : {"DriveComboBox1", "DirectoryListBox1", "FilterComboBox1",
                                 "FileListBox1", "HTMLViewer1", "PA_Options", "ED_ALT"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1String(name)), name);
    }

    // A size field has no limits: emptied, it reads and shows 0 at once
    // instead of going back to the measured size.
    void emptiedSizeFieldShowsZero()
    {
        TFM_SelImage dialog(m_prompts, false);
        for (QSpinBox *field : {dialog.ED_Height, dialog.ED_Width}) {
            field->setValue(320);
            // The text is edited through the spin box's inner line edit, since setValue() would
            // not go through the empty state that a user's Delete key produces.
            field->findChild<QLineEdit *>()->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QCOMPARE(field->text(), QStringLiteral("0"));
            QCOMPARE(field->value(), 0);
        }
    }

    void optionsPanelOnlyInPictureMode_data()
    {
        QTest::addColumn<bool>("backgroundMode");
        QTest::newRow("picture mode") << false;
        QTest::newRow("background mode") << true;
    }
    void optionsPanelOnlyInPictureMode()
    {
        QFETCH(bool, backgroundMode);
        TFM_SelImage dialog(m_prompts, backgroundMode);
        dialog.show();
        QCOMPARE(dialog.PA_Options->isVisible(), !backgroundMode);
        // A child of a hidden window counts as invisible too. This check shows that the dialog
        // itself is up, so that a hidden panel is hidden by the mode.
        QVERIFY(dialog.FileListBox1->isVisible());
        dialog.close();
    }

    void drivesInOrder_data()
    {
        QTest::addColumn<QStringList>("mounts");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("drives");
        // /boot and /proc are dropped, the two volumes under /media and /mnt are sorted by path,
        // and the home folder comes last although it is not a mount.
        QTest::newRow("root, removable volumes sorted, home last")
            << QStringList{"/mnt/backup", "/", "/media/u/USB STICK", "/boot", "/proc"}
            << "/home/u" << QStringList{"/", "/media/u/USB STICK", "/mnt/backup", "/home/u"};
        // Without their trailing slashes the first two paths are equal, so the volume is listed
        // once.
        QTest::newRow("a volume mounted twice, trailing slashes")
            << QStringList{"/media/cd/", "/media/cd", "/"} << "/home/u/"
            << QStringList{"/", "/media/cd", "/home/u"};
        // The prefix has to end at a path separator: /mntx merely begins with the same letters and
        // is left out.
        QTest::newRow("/mnt itself, not /mntx")
            << QStringList{"/mnt", "/mntx"} << "/home/u" << QStringList{"/", "/mnt", "/home/u"};
        // The root is listed once even when it is the home folder as well.
        QTest::newRow("home is the root") << QStringList{"/"} << "/" << QStringList{"/"};
    }
    void drivesInOrder()
    {
        QFETCH(QStringList, mounts);
        QFETCH(QString, home);
        QFETCH(QStringList, drives);
        QCOMPARE(orderDrives(mounts, home), drives);
    }

    // The expected number is an index into the drive list of the test. /home/u/web lies under both
    // / at 0 and /home/u at 2, and the closer one wins; /home/user2 shares only letters with
    // /home/u, not a whole folder name, and falls back to 0.
    void driveOfAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("drive");
        QTest::newRow("in the home folder") << "/home/u/web" << 2;
        QTest::newRow("the home folder itself") << "/home/u" << 2;
        QTest::newRow("a name that only begins like home") << "/home/user2" << 0;
        QTest::newRow("on a stick") << "/media/stick/pics" << 1;
        QTest::newRow("elsewhere") << "/srv/www" << 0;
    }
    void driveOfAFolder()
    {
        QFETCH(QString, folder);
        QFETCH(int, drive);
        QCOMPARE(driveOf({"/", "/media/stick", "/home/u"}, folder), drive);
    }

    // Uses the real mounts of the machine, so only the two ends of the list can be checked: the
    // root first and the home folder last.
    void drivesOfThisSystem()
    {
        TFM_SelImage dialog(m_prompts, false);
        QCOMPARE(dialog.DriveComboBox1->itemText(0), QStringLiteral("/"));
        QCOMPARE(dialog.DriveComboBox1->itemText(dialog.DriveComboBox1->count() - 1),
                 QDir::homePath() == QLatin1String("/") ? QStringLiteral("/") : QDir::homePath());
    }

    void startsInTheCurrentDirectory()
    {
        TFM_SelImage dialog(m_prompts, false);
        QCOMPARE(dialog.folder(), m_pictures.path());
        const QString shownDrive = dialog.DriveComboBox1->currentText();
        QVERIFY(m_pictures.path().startsWith(shownDrive));
        QListWidgetItem *current = dialog.DirectoryListBox1->currentItem();
        QVERIFY(current);
        // The user role holds an entry's full path, while its text is only the name.
        QCOMPARE(current->data(Qt::UserRole).toString(), m_pictures.path());
        // The folder list runs from the drive down to the current folder, followed by the
        // subfolders. images is the only subfolder here, so it is the last entry.
        QCOMPARE(dialog.DirectoryListBox1->item(0)->data(Qt::UserRole).toString(), shownDrive);
        QCOMPARE(dialog.DirectoryListBox1->item(dialog.DirectoryListBox1->count() - 1)->text().trimmed(),
                 QStringLiteral("images"));
        // The order ignores letter case: gray.JPG stands before Logo.GIF, which a plain comparison
        // of character codes would turn round.
        QCOMPARE(itemTexts(dialog.FileListBox1),
                 QStringList({"bad.gif", "gray.JPG", "Logo.GIF", "photo.jpg", "shot.png"}));
    }

    void filtersMatchBothLetterCases_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("GIF files") << "GIF files" << QStringList{"bad.gif", "Logo.GIF"};
        QTest::newRow("JPEG files") << "JPEG files" << QStringList{"gray.JPG", "photo.jpg"};
        QTest::newRow("PNG files") << "PNG files" << QStringList{"shot.png"};
        QTest::newRow("All files")
            << "All files (*.*)"
            << QStringList{"bad.gif", "gray.JPG", "Logo.GIF", "notes.txt", "photo.jpg", "pic.bmp", "shot.png"};
    }
    void filtersMatchBothLetterCases()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, files);
        TFM_SelImage dialog(m_prompts, false);
        const int index = dialog.FilterComboBox1->findText(entry);
        QVERIFY(index >= 0);
        dialog.FilterComboBox1->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the test emits it.
        emit dialog.FilterComboBox1->activated(index);
        QCOMPARE(itemTexts(dialog.FileListBox1), files);
    }

    void choosingAFolderMakesItCurrent()
    {
        const QString inner = QDir(m_pictures.path()).filePath(QStringLiteral("images"));
        {
            // The inner block destroys this dialog before the next one is made. The second can
            // then know the folder only from the process's current directory.
            TFM_SelImage dialog(m_prompts, false);
            QListWidgetItem *images = itemNamed(dialog.DirectoryListBox1, QStringLiteral("images"));
            QVERIFY(images);
            emit dialog.DirectoryListBox1->itemActivated(images);
            QCOMPARE(dialog.folder(), inner);
            QCOMPARE(QDir::currentPath(), inner);
            QCOMPARE(itemTexts(dialog.FileListBox1), QStringList{"Inner.gif"});
            QVERIFY(itemNamed(dialog.DirectoryListBox1, QStringLiteral("Sub")));
        }
        TFM_SelImage next(m_prompts, false);
        QCOMPARE(next.folder(), inner);
    }

    void choosingADriveShowsItsRoot()
    {
        TFM_SelImage dialog(m_prompts, false);
        dialog.DriveComboBox1->setCurrentIndex(0);
        emit dialog.DriveComboBox1->activated(0);
        QCOMPARE(dialog.folder(), QStringLiteral("/"));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QCOMPARE(dialog.DirectoryListBox1->item(0)->text(), QStringLiteral("/"));
        // Relies on the system having a /tmp folder in its root.
        QVERIFY(itemNamed(dialog.DirectoryListBox1, QStringLiteral("tmp")));
    }

    void pickMeasuresAndPreviews_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("GIF89a 320 by 200") << "Logo.GIF" << 320 << 200;
        QTest::newRow("colour JPEG") << "photo.jpg" << 64 << 48;
        // 7 and 8 are the values the test puts in the fields before picking, so this row expects
        // them to stay; the picture itself is 30 by 20.
        QTest::newRow("grayscale JPEG keeps the fields") << "gray.JPG" << 7 << 8;
        QTest::newRow("PNG measured") << "shot.png" << 40 << 10;
        QTest::newRow("bitmap") << "pic.bmp" << 9 << 4;
    }
    void pickMeasuresAndPreviews()
    {
        QFETCH(QString, file);
        QFETCH(int, width);
        QFETCH(int, height);
        TFM_SelImage dialog(m_prompts, false);
        // The bitmap is not matched by the mask the dialog starts with and could not be picked
        // without this.
        dialog.setFileMask(QStringLiteral("*.*"));
        dialog.show();
        // The script calls further down need a working engine; if there is none, its own error
        // text is reported here.
        QVERIFY2(dialog.HTMLViewer1->hasEngine(), qPrintable(dialog.HTMLViewer1->engineError()));
        dialog.ED_Width->setValue(7);
        dialog.ED_Height->setValue(8);
        pick(dialog, file);
        const QString full = QDir(m_pictures.path()).filePath(file);
        QCOMPARE(dialog.LB_Filename->text(), full);
        QCOMPARE(dialog.ED_Width->value(), width);
        QCOMPARE(dialog.ED_Height->value(), height);
        // Nothing follows the bar, because the alignment is still Default and the preview's
        // picture has no align attribute.
        QCOMPARE(dialog.HTMLViewer1->evaluateScript(previewPicture).toString(), full + QLatin1Char('|'));
        QVERIFY(dialog.HTMLViewer1->plainText().contains(TFM_SelImage::PreviewText));
        QVERIFY(!QApplication::overrideCursor());
        dialog.close();
    }

    // The arrow keys move through the list and pick each file they reach.
    void arrowKeyPicksTheNextFile()
    {
        TFM_SelImage dialog(m_prompts, false);
        dialog.setFileMask(QStringLiteral("*.*"));
        dialog.show();
        pick(dialog, QStringLiteral("Logo.GIF"));
        const int row = dialog.FileListBox1->currentRow();
        // Makes sure that there is a row below, so that item(row + 1) is not null. In the sorted
        // list of all files it is notes.txt: the label follows the selection even to a file that
        // is no picture.
        QVERIFY(row + 1 < dialog.FileListBox1->count());
        QTest::keyClick(dialog.FileListBox1, Qt::Key_Down);
        const QString next = dialog.FileListBox1->item(row + 1)->text();
        QCOMPARE(dialog.LB_Filename->text(), QDir(m_pictures.path()).filePath(next));
        dialog.close();
    }

    void failedMeasuringKeepsFieldsAndPreview()
    {
        TFM_SelImage dialog(m_prompts, false);
        dialog.show();
        // The good picture comes first to fill the fields and the preview with values that the
        // failed one must leave as they are.
        pick(dialog, QStringLiteral("Logo.GIF"));
        pick(dialog, QStringLiteral("bad.gif"));
        const QString bad = QDir(m_pictures.path()).filePath(QStringLiteral("bad.gif"));
        QCOMPARE(m_prompts.messageTexts(),
                 QStringList{QStringLiteral("Cannot read the size of %1: the file is too short to be a GIF picture.").arg(bad)});
        QCOMPARE(m_prompts.messages().last().kind, MessageKind::Error);
        // The label already names the new file, although size and preview still belong to
        // Logo.GIF.
        QCOMPARE(dialog.LB_Filename->text(), bad);
        QCOMPARE(dialog.ED_Width->value(), 320);
        QCOMPARE(dialog.ED_Height->value(), 200);
        QVERIFY(dialog.HTMLViewer1->evaluateScript(previewPicture).toString().endsWith(
            QStringLiteral("/Logo.GIF|")));
        // The wait cursor has to go on the failure path as well.
        QVERIFY(!QApplication::overrideCursor());
        dialog.close();
    }

    void alignmentRefreshesAtOnceTheRestOnRefresh()
    {
        TFM_SelImage dialog(m_prompts, false);
        dialog.show();
        pick(dialog, QStringLiteral("Logo.GIF"));
        alignButton(dialog, QStringLiteral("Middle"))->click();
        QVERIFY(dialog.HTMLViewer1->evaluateScript(previewPicture).toString().endsWith(
            QStringLiteral("|MIDDLE")));
        const QString width = QStringLiteral("document.images[0].getAttribute('width')");
        dialog.ED_Width->setValue(33);
        // The preview still has the measured 320: a changed size field waits for the refresh
        // button, unlike the alignment above.
        QCOMPARE(dialog.HTMLViewer1->evaluateScript(width).toString(), QStringLiteral("320"));
        dialog.SpeedButton1->click();
        QCOMPARE(dialog.HTMLViewer1->evaluateScript(width).toString(), QStringLiteral("33"));
        dialog.close();
    }

    // While the preview loads the file list takes no clicks, and the wait
    // cursor shows; both end with the load.
    void fileListDisabledWhileThePreviewLoads()
    {
        TFM_SelImage dialog(m_prompts, false);
        dialog.show();
        QList<bool> enabled;
        QList<bool> busy;
        // Connected after the dialog is shown and just before the pick, so that only the signals
        // of this one load are recorded.
        connect(dialog.HTMLViewer1, &HtmlViewer::OnProcessing, &dialog, [&](bool) {
            enabled << dialog.FileListBox1->isEnabled();
            busy << (QApplication::overrideCursor()
                     && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        });
        pick(dialog, QStringLiteral("photo.jpg"));
        // The signal comes twice, at the start and at the end of the load. By the second time the
        // list is enabled again, but the wait cursor is still set; it is removed only after that
        // signal.
        QCOMPARE(enabled, QList<bool>({false, true}));
        QCOMPARE(busy, QList<bool>({true, true}));
        QVERIFY(dialog.FileListBox1->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        dialog.close();
    }

    void selectImageResults_data()
    {
        QTest::addColumn<bool>("backgroundMode");
        QTest::addColumn<QString>("file");        // in the pictures folder; empty: none picked
        QTest::addColumn<bool>("excludePath");
        QTest::addColumn<QString>("expected");    // %1: the pictures folder
        QTest::newRow("nothing picked, start values")
            << false << "" << false << R"(<IMG SRC="">)";
        QTest::newRow("picture in a subfolder keeps its case")
            << false << "images/Inner.gif" << false
            << R"(<IMG ALIGN=LEFT SRC="images/Inner.gif" WIDTH=12 HEIGHT=34 ALT="Our logo">)";
        QTest::newRow("file name only")
            << false << "Logo.GIF" << true
            << R"(<IMG ALIGN=LEFT SRC="Logo.GIF" WIDTH=320 HEIGHT=200 ALT="Our logo">)";
        // The test sets alignment and alternative text in this mode too, yet the result is the
        // bare path without a tag.
        QTest::newRow("background: the full name") << true << "Logo.GIF" << false << "%1/Logo.GIF";
    }
    void selectImageResults()
    {
        QFETCH(bool, backgroundMode);
        QFETCH(QString, file);
        QFETCH(bool, excludePath);
        QFETCH(QString, expected);
        // Only the path matters, as the base for relative picture names; the tests never create
        // this file.
        const QString document = QDir(m_pictures.path()).filePath(QStringLiteral("index.htm"));
        const test::ModalDialogDriver<TFM_SelImage> closer([&](TFM_SelImage &dialog) {
            QCOMPARE(dialog.PA_Options->isVisible(), !backgroundMode);
            if (!file.isEmpty()) {
                // changeFolder() needs the folder alone: images/Inner.gif is joined to the current
                // folder, path() cuts off the file name, and the pick below uses just Inner.gif.
                if (file.contains(QLatin1Char('/')))
                    dialog.changeFolder(QFileInfo(dialog.folder() + QLatin1Char('/') + file).path());
                pick(dialog, QFileInfo(file).fileName());
                alignButton(dialog, QStringLiteral("Left"))->click();
                dialog.ED_ALT->setText(QStringLiteral("Our logo"));
                dialog.CHK_ExcludePath->setChecked(excludePath);
            }
            dialog.BT_Ok->click();
        });
        // A start value that no result can equal, so the comparison also proves that the result
        // was written.
        QString result = QStringLiteral("<untouched>");
        QVERIFY(SelectImage(m_prompts, document, backgroundMode, &result));
        // The temporary folder's name is known only at run time, so it is filled in here. arg() is
        // skipped for texts without a place marker, for which Qt would print a warning.
        QCOMPARE(result, expected.contains(QLatin1String("%1")) ? expected.arg(m_pictures.path()) : expected);
    }

    // A picture of a kind without a reader of our own is measured by Qt's
    // readers and shown at its size; a size still unknown is left out of
    // the tag, since WIDTH=0 HEIGHT=0 would hide the picture.
    void doneWritesTheSizeOnlyWhenKnown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("shownWidth");   // in the preview; -1: not checked
        QTest::newRow("PNG") << "green8.png" << test::pictureFile(90, 60, "png")
                             << R"(<IMG SRC="img/green8.png" WIDTH=90 HEIGHT=60>)" << 90;
        QTest::newRow("JPEG named .jpeg, grayscale")
            << "gray.jpeg" << test::pictureFile(30, 20, "jpg", test::JpegKind::Grayscale)
            << R"(<IMG SRC="img/gray.jpeg" WIDTH=30 HEIGHT=20>)" << 30;
        // Same bytes as the row above under another extension. The size fields stay at 0 and the
        // tag carries no size, but the preview still shows the picture at its natural width of 30.
        QTest::newRow("grayscale .jpg, which its own reader leaves unmeasured")
            << "gray.jpg" << test::pictureFile(30, 20, "jpg", test::JpegKind::Grayscale)
            << R"(<IMG SRC="img/gray.jpg">)" << 30;
        // Starts with the correct PNG signature, but what follows is no PNG data. The pick still
        // succeeds and the tag is written without a size.
        QTest::newRow("PNG that no reader can measure")
            << "broken.png" << QByteArray("\x89PNG\r\n\x1a\nnot a picture")
            << R"(<IMG SRC="img/broken.png">)" << -1;
    }
    void doneWritesTheSizeOnlyWhenKnown()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(int, shownWidth);
        QTemporaryDir site;
        const QDir folder(site.path());
        QVERIFY(folder.mkpath(QStringLiteral("img")));
        test::writeBytes(folder.filePath(QStringLiteral("img/") + file), bytes);
        // The dialog opens in img while the document lies one level higher, which is why the
        // expected names begin with img/.
        QVERIFY(QDir::setCurrent(folder.filePath(QStringLiteral("img"))));
        int shown = -1;
        const test::ModalDialogDriver<TFM_SelImage> closer([&](TFM_SelImage &dialog) {
            dialog.setFileMask(QStringLiteral("*.*"));
            pick(dialog, file);
            // Reads the width as displayed, not the attribute, so it also gives a number when the
            // tag has no WIDTH. It is read here because the dialog no longer exists once
            // SelectImage() returns.
            shown = dialog.HTMLViewer1->evaluateScript(QStringLiteral("document.images[0].width")).toInt();
            dialog.BT_Ok->click();
        });
        QString result;
        QVERIFY(SelectImage(m_prompts, folder.filePath(QStringLiteral("index.htm")), false, &result));
        // QTEST compares directly with the column of that name in the current row, so tag needs no
        // QFETCH.
        QTEST(result, "tag");
        if (shownWidth >= 0)
            QCOMPARE(shown, shownWidth);
    }

    void cancelReturnsNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Esc key") << true;
    }
    void cancelReturnsNothing()
    {
        QFETCH(bool, escape);
        // A picture is picked before cancelling, so there would be something to return if the
        // cancel were ignored.
        const test::ModalDialogDriver<TFM_SelImage> closer([&](TFM_SelImage &dialog) {
            pick(dialog, QStringLiteral("Logo.GIF"));
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.BT_Select->click();
        });
        QString result = QStringLiteral("<untouched>");
        // Both ways out give false and leave the result string as it was, so a caller can keep its
        // old value.
        QVERIFY(!SelectImage(m_prompts, QString(), false, &result));
        QCOMPARE(result, QStringLiteral("<untouched>"));
    }
};

QTEST_MAIN(TestSelImage)
#include "tst_selimage.moc"
