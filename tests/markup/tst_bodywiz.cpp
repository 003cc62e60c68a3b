/*
 * Operates the body tag dialog with real mouse and key events, then checks the tag text, the
 * contrast labels and the styles that the preview page really computes. open creates a dialog from
 * the scripted prompts and the fake picture chooser, hands it a tag and a document name, and shows
 * it. Colour answers and picture names are queued before the button that asks for them is pressed.
 * The dialog may change the process's current folder to the document's, so cleanup puts it back
 * for the next test. The last test runs the dialog modally through EditBodyTag instead.
 */
#include "Bodywiz.h"

#include "ColourGrid.h"
#include "HtmlViewer.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kivo;

namespace {

// Cells are numbered from 0, row by row, and cellRect gives the cell in the grid's own
// coordinates, so the click goes to the grid itself.
void clickCell(ColourGrid *grid, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(grid, button, {}, grid->cellRect(index).center());
}

// Asks the page for the computed style, which proves that a colour reached the preview and not
// just the tag. The property is spelled as in script, such as backgroundColor, and colours come
// back as "rgb(128, 128, 128)".
QString bodyStyle(HtmlViewer *viewer, const char *property)
{
    return viewer->evaluateScript(QStringLiteral("getComputedStyle(document.body).%1")
                                      .arg(QLatin1String(property)))
        .toString();
}

// Reads the first link of the sample page, since a LINK colour shows on links and not in the
// body's own style.
QString linkColour(HtmlViewer *viewer)
{
    return viewer->evaluateScript(QStringLiteral("getComputedStyle(document.querySelector('a')).color"))
        .toString();
}

} // namespace

// The body code generator, driven as the user drives it: grid cells clicked,
// the palette and picture buttons pressed, the check box ticked, the code
// typed. The picture chooser is a fake that answers from a queue.
class TestBodyCode : public QObject {
    Q_OBJECT

    test::ScriptedPrompts prompts;
    // One folder for the whole run, filled by initTestCase. The tests only read from it.
    QTemporaryDir dir;
    QString startFolder;
    QStringList pictureAnswers;   // one name per choice; empty for Cancel
    int pictureChoices = 0;
    // Calling open again replaces the dialog. cleanup destroys it before it restores the current
    // folder.
    std::unique_ptr<TFM_BodyCode> dialog;

    // The returned function captures this object, so it reads the queue at the moment of the
    // choice. Names added after the dialog was opened are therefore found.
    ChooseBackgroundPicture fakeChooser()
    {
        return [this](QString *fileName) {
            // Counted before the answer is looked at, so cancelled choices count too.
            ++pictureChoices;
            // Both an empty queue and an empty name mean Cancel. The queue is tested first because
            // first() needs an element to read.
            if (pictureAnswers.isEmpty() || pictureAnswers.first().isEmpty()) {
                // A queued Cancel is used up like any other answer, so the next choice gets the
                // next name. The caller's file name is left untouched.
                if (!pictureAnswers.isEmpty())
                    pictureAnswers.removeFirst();
                return false;
            }
            *fileName = pictureAnswers.takeFirst();
            return true;
        };
    }

    // Only the folder "web" is created. The tests use this name to find the folder and do not
    // create the document itself.
    QString documentFile() const { return dir.filePath(QStringLiteral("web/index.htm")); }

    void open(const QString &tag, const QString &document)
    {
        dialog = std::make_unique<TFM_BodyCode>(prompts, fakeChooser());
        // Stops with the viewer's own error text if it has no script engine, as the style checks
        // depend on evaluating script in the page.
        QVERIFY2(dialog->BodyViewer->hasEngine(), qPrintable(dialog->BodyViewer->engineError()));
        dialog->begin(tag, document);
        dialog->show();
    }

private slots:
    void initTestCase()
    {
        // Recorded before any dialog is opened, because opening one for a document moves the
        // process to that document's folder.
        startFolder = QDir::currentPath();
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("web/images")));
        // A real image with a blank in its name, so that the tests cover both a picture that can
        // be loaded and a name that needs encoding in a URL.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("web/images/my bg.png")), "PNG"));
    }
    void init()
    {
        pictureAnswers.clear();
        pictureChoices = 0;
        prompts.colourDialogs.clear();
    }
    void cleanup()
    {
        // The dialog goes first, so a message raised while it closes would still be seen by the
        // check at the end.
        dialog.reset();
        QDir::setCurrent(startFolder);
        prompts.verifyNoUnexpectedMessages();
    }

    void windowAndControls()
    {
        open(QStringLiteral("<BODY>"), QString());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Body Code Generator"));
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY>"));
        QVERIFY(!dialog->HTML_Code->isReadOnly());
        QVERIFY(dialog->BitBtn1->isDefault());
        QCOMPARE(dialog->BitBtn1->text(), QStringLiteral("&OK"));
        QCOMPARE(dialog->BitBtn2->text(), QStringLiteral("&Cancel"));
        QCOMPARE(dialog->CHK_ExcludePath->text(), QStringLiteral("&Return File Name Only (do not show Path)"));
        QVERIFY(!dialog->LB_BGFN->isVisible());
        int tag = 1;
        // The order matters: the grids carry tags 1, 2 and 3 for text, background and link. A
        // foreground index of -1 means that no cell has been picked yet.
        for (ColourGrid *grid : {dialog->FntColorGrid, dialog->BGColorGrid, dialog->LinkColorGrid}) {
            QCOMPARE(grid->Tag(), tag++);
            QCOMPARE(grid->ForegroundIndex(), -1);
            // The grids take focus through the Tab key but not from a mouse click.
            QCOMPARE(grid->focusPolicy(), Qt::TabFocus);
        }
        QCOMPARE(dialog->FntColorGrid->toolTip(), QStringLiteral("Use left mouse button to pick color"));
        for (QPushButton *button : {dialog->SpeedButton2, dialog->SpeedButton3, dialog->SpeedButton4}) {
            QCOMPARE(button->text(), QStringLiteral("Color Palette"));
            QCOMPARE(button->toolTip(), QStringLiteral("Select a color from Windows Color Palette"));
        }
        QVERIFY(dialog->BodyViewer->ViewImages());
        QCOMPARE(dialog->BodyViewer->HistoryMaxCount(), 0);
        QCOMPARE(dialog->BodyViewer->plainText().trimmed().left(7), QStringLiteral("Heading"));
    }

    void gridCellsAreTheSixteenColours()
    {
        ColourGrid grid;
        QCOMPARE(grid.cellColour(0), QColor(Qt::black));
        QCOMPARE(grid.cellColour(9), QColor(Qt::red));
        QCOMPARE(grid.cellColour(12), QColor(Qt::blue));
        QCOMPARE(grid.cellColour(15), QColor(Qt::white));
        // 4 by 4, row by row: cell 5 is the second cell of the second row.
        QCOMPARE(grid.cellAt(grid.cellRect(5).center()), 5);
        // Together these fix the layout: 4 and 5 share a row with 5 to the right, and 4 begins a
        // new row below 3.
        QVERIFY(grid.cellRect(5).left() > grid.cellRect(4).left());
        QCOMPARE(grid.cellRect(5).top(), grid.cellRect(4).top());
        QVERIFY(grid.cellRect(4).top() > grid.cellRect(3).top());
    }

    void backgroundFieldFromTheTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("field");
        QTest::newRow("relative name") << "<BODY BACKGROUND=\"images/bg.gif\">" << "images/bg.gif";
        // The URL form is turned back into a Windows name for the field: the bar becomes a colon
        // and the slashes become backslashes. Relative names are shown as written.
        QTest::newRow("Windows file URL") << "<BODY BACKGROUND=\"file:///c|/pics/bg.gif\">"
                                          << "c:\\pics\\bg.gif";
        QTest::newRow("name with a blank read whole")
            << "<BODY BACKGROUND=\"images/my bg.png\" TEXT=\"#000000\">" << "images/my bg.png";
        QTest::newRow("lower-case attribute not read") << "<BODY background=\"bg.gif\">" << "";
        QTest::newRow("no background") << "<BODY>" << "";
    }
    void backgroundFieldFromTheTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, field);
        open(tag, QString());
        QCOMPARE(dialog->ED_FileName->text(), field);
    }

    void gridPickChangesTagPreviewAndContrast()
    {
        open(QStringLiteral("<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\">"), QString());
        // Black on white is the largest contrast there is: (1 + 0.05) / (0 + 0.05) = 21.
        QCOMPARE(dialog->LB_TextContrast->text(), QStringLiteral("Text: 21.00:1, passes 4.5:1"));
        // Taken before the pick and compared afterwards: the grid remembers the chosen cell but
        // draws no mark on it.
        const QImage unmarked = dialog->BGColorGrid->grab().toImage();

        clickCell(dialog->BGColorGrid, 8);   // grey
        QCOMPARE(dialog->HTML_Code->text(),
                 QStringLiteral("<BODY TEXT=\"#000000\" BGCOLOR=\"#808080\" LINK=\"#0000FF\">"));
        QCOMPARE(bodyStyle(dialog->BodyViewer, "backgroundColor"), QStringLiteral("rgb(128, 128, 128)"));
        // The ratio works out near 5.317 and the label says 5.31, and the link's 2.176 appears as
        // 2.17. Decimals beyond the second are cut off, not rounded, so a label never shows more
        // contrast than there is.
        QCOMPARE(dialog->LB_TextContrast->text(), QStringLiteral("Text: 5.31:1, passes 4.5:1"));
        QCOMPARE(dialog->LB_LinkContrast->text(), QStringLiteral("Link: 2.17:1, fails 4.5:1"));
        QCOMPARE(dialog->BGColorGrid->ForegroundIndex(), 8);
        QCOMPARE(dialog->BGColorGrid->grab().toImage(), unmarked);

        clickCell(dialog->FntColorGrid, 9);   // red
        QCOMPARE(bodyStyle(dialog->BodyViewer, "color"), QStringLiteral("rgb(255, 0, 0)"));
        clickCell(dialog->LinkColorGrid, 11);   // yellow
        QCOMPARE(linkColour(dialog->BodyViewer), QStringLiteral("rgb(255, 255, 0)"));
        // Existing attributes are changed where they stand. LINK came right before the closing
        // bracket, and its new value is followed by a blank, hence the gap before the bracket.
        QCOMPARE(dialog->HTML_Code->text(),
                 QStringLiteral("<BODY TEXT=\"#FF0000\" BGCOLOR=\"#808080\" LINK=\"#FFFF00\" >"));
    }

    void rightButtonPicksNothing()
    {
        open(QStringLiteral("<BODY>"), QString());
        clickCell(dialog->FntColorGrid, 9, Qt::RightButton);
        QCOMPARE(dialog->FntColorGrid->ForegroundIndex(), -1);
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY>"));
    }

    void keyboardPicksACell()
    {
        open(QStringLiteral("<BODY>"), QString());
        dialog->FntColorGrid->setFocus();
        // The cursor starts at cell 0 although nothing is picked: Down moves it to 4, Right to 5,
        // and only Space picks. Cell 5 is the #800080 in the expected tag.
        QTest::keyClick(dialog->FntColorGrid, Qt::Key_Down);
        QTest::keyClick(dialog->FntColorGrid, Qt::Key_Right);
        QTest::keyClick(dialog->FntColorGrid, Qt::Key_Space);
        QCOMPARE(dialog->FntColorGrid->ForegroundIndex(), 5);
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY TEXT=\"#800080\" >"));
    }

    void paletteButtonsRememberTheLastColour()
    {
        open(QStringLiteral("<BODY>"), QString());
        prompts.colourAnswers.enqueue(QColor(0x12, 0x34, 0x56));
        dialog->SpeedButton3->click();
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BGCOLOR=\"#123456\" >"));
        // An empty answer is Cancel. The tag must stay as it is, and the remembered colour must
        // survive for the next button.
        prompts.colourAnswers.enqueue(std::nullopt);
        dialog->SpeedButton2->click();
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BGCOLOR=\"#123456\" >"));
        prompts.colourAnswers.enqueue(QColor(Qt::white));
        dialog->SpeedButton4->click();
        // A new attribute goes in before the closing bracket with a blank on each side. The blank
        // left by BGCOLOR is still there, so two blanks precede LINK.
        QCOMPARE(dialog->HTML_Code->text(),
                 QStringLiteral("<BODY BGCOLOR=\"#123456\"  LINK=\"#FFFFFF\" >"));
        QCOMPARE(linkColour(dialog->BodyViewer), QStringLiteral("rgb(255, 255, 255)"));
        // These are the colours each palette opened with, not the ones chosen. The first starts
        // from black, and the other two from #123456, because all three buttons share one
        // remembered colour and Cancel does not change it.
        QCOMPARE(prompts.colourDialogs,
                 (QList<QColor>{Qt::black, QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)}));

        // A new opening starts from black again.
        open(QStringLiteral("<BODY>"), QString());
        prompts.colourAnswers.enqueue(std::nullopt);
        dialog->SpeedButton2->click();
        // The list still holds the three earlier entries, so only the last one is checked. White
        // was chosen last in the previous dialog, but it is not carried over.
        QCOMPARE(prompts.colourDialogs.last(), QColor(Qt::black));
    }

    void pictureFromASubfolder()
    {
        open(QStringLiteral("<BODY TEXT=\"#000000\">"), documentFile());
        const QString picture = dir.filePath(QStringLiteral("web/images/my bg.png"));
        pictureAnswers << picture;
        dialog->SpeedButton1->click();
        // The field and the label keep the full name, while the tag gets it relative to the
        // document's folder: web/images/my bg.png seen from web is images/my bg.png.
        QCOMPARE(dialog->ED_FileName->text(), picture);
        QCOMPARE(dialog->LB_BGFN->text(), picture);
        QCOMPARE(dialog->HTML_Code->text(),
                 QStringLiteral("<BODY TEXT=\"#000000\" BACKGROUND=\"images/my bg.png\" >"));
        // The preview finds the picture from the document's folder.
        QCOMPARE(QDir::currentPath(), dir.filePath(QStringLiteral("web")));
        // The page reports a URL with the blank encoded, so the expected name is encoded in the
        // same way. The check is repeated for a while instead of demanding the style at once.
        QTRY_VERIFY(bodyStyle(dialog->BodyViewer, "backgroundImage")
                        .contains(QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded)));
    }

    void pictureCancelledChangesNothing()
    {
        open(QStringLiteral("<BODY BACKGROUND=\"old.gif\">"), documentFile());
        pictureAnswers << QString();
        dialog->SpeedButton1->click();
        // Shows that the button really asked for a picture. Without this, a button that did
        // nothing would pass as well.
        QCOMPARE(pictureChoices, 1);
        QCOMPARE(dialog->ED_FileName->text(), QStringLiteral("old.gif"));
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"old.gif\">"));
    }

    void fileNameOnlyTickedBeforeChoosing()
    {
        open(QStringLiteral("<BODY>"), documentFile());
        QTest::mouseClick(dialog->CHK_ExcludePath, Qt::LeftButton);
        QVERIFY(dialog->CHK_ExcludePath->isChecked());
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY>"));   // no name to shorten
        const QString picture = dir.filePath(QStringLiteral("elsewhere/pic.gif"));
        pictureAnswers << picture;
        dialog->SpeedButton1->click();
        QCOMPARE(dialog->ED_FileName->text(), QStringLiteral("pic.gif"));
        // The label keeps the full name while the field is shortened, and clearing the box later
        // brings that full name back.
        QCOMPARE(dialog->LB_BGFN->text(), picture);
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"pic.gif\" >"));

        // Cleared: the full name comes back, written relative to the document.
        QTest::mouseClick(dialog->CHK_ExcludePath, Qt::LeftButton);
        QCOMPARE(dialog->ED_FileName->text(), picture);
        // The picture lies beside the folder web, not below it, so the relative name has to climb
        // one level first.
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"../elsewhere/pic.gif\" >"));
        // Ticked again: the bare name.
        QTest::mouseClick(dialog->CHK_ExcludePath, Qt::LeftButton);
        QCOMPARE(dialog->ED_FileName->text(), QStringLiteral("pic.gif"));
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"pic.gif\" >"));
    }

    void fileNameOnlyClearedBeforeAnyPictureKeepsTheTag()
    {
        const QString tag = QStringLiteral("<BODY BACKGROUND=\"images/bg.gif\">");
        open(tag, documentFile());
        QTest::mouseClick(dialog->CHK_ExcludePath, Qt::LeftButton);
        QCOMPARE(dialog->ED_FileName->text(), QStringLiteral("bg.gif"));
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"bg.gif\" >"));
        // No picture was chosen in this dialog, so there is no full name to return to. Clearing
        // the box keeps "bg.gif" and must not empty the attribute.
        QTest::mouseClick(dialog->CHK_ExcludePath, Qt::LeftButton);
        QVERIFY(!dialog->CHK_ExcludePath->isChecked());
        QCOMPARE(dialog->ED_FileName->text(), QStringLiteral("bg.gif"));
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY BACKGROUND=\"bg.gif\" >"));
    }

    void typedCodeCountsForTheContrast()
    {
        open(QStringLiteral("<BODY>"), QString());
        // The field already holds the opening tag, so it is emptied before typing.
        dialog->HTML_Code->clear();
        QTest::keyClicks(dialog->HTML_Code, QStringLiteral("<BODY TEXT=\"#777777\">"));
        // The tag sets no background, so the text is measured against white: 1.05 / 0.2345 is
        // about 4.478, shown as 4.47 and below the limit of 4.5.
        QCOMPARE(dialog->LB_TextContrast->text(), QStringLiteral("Text: 4.47:1, fails 4.5:1"));
        QCOMPARE(dialog->tagText(), QStringLiteral("<BODY TEXT=\"#777777\">"));
    }

    void missingDocumentFolderIsReported()
    {
        open(QStringLiteral("<BODY>"), dir.filePath(QStringLiteral("gone/index.htm")));
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QStringLiteral("Cannot change to folder %1").arg(dir.filePath(QStringLiteral("gone")))});
        prompts.answers.clear();
        // The pick still changes the tag although the folder is missing. It also leads to a second
        // attempt to enter the folder, hence two messages in all, and the current folder stays
        // where it was.
        clickCell(dialog->FntColorGrid, 9);
        QCOMPARE(dialog->HTML_Code->text(), QStringLiteral("<BODY TEXT=\"#FF0000\" >"));
        QCOMPARE(prompts.messageTexts().size(), 2);
        QCOMPARE(QDir::currentPath(), startFolder);
    }

    void editBodyTagOkAndCancel()
    {
        {
            // Each driver has its own block, so the first is gone before the second is set up.
            // Both must exist before EditBodyTag, which returns only when the dialog has closed.
            test::ModalDialogDriver<TFM_BodyCode> driver([](TFM_BodyCode &d) {
                clickCell(d.FntColorGrid, 12);
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            // Escape discards the colour just picked: the result has no value, which tells Cancel
            // apart from an Ok that returns a tag.
            QCOMPARE(EditBodyTag(prompts, fakeChooser(), QStringLiteral("<BODY>"), QString()),
                     std::optional<QString>());
        }
        {
            test::ModalDialogDriver<TFM_BodyCode> driver([](TFM_BodyCode &d) {
                clickCell(d.FntColorGrid, 12);
                d.BitBtn1->click();
            });
            QCOMPARE(EditBodyTag(prompts, fakeChooser(), QStringLiteral("<BODY>"), QString()),
                     std::optional<QString>(QStringLiteral("<BODY TEXT=\"#0000FF\" >")));
        }
    }
};

QTEST_MAIN(TestBodyCode)
#include "tst_bodywiz.moc"
