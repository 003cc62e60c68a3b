/*
 * Checks the link dialog from its widgets to the values it hands back. Tests either build a
 * TFM_HREFLINK directly and inspect it, or run ShowLinkDialog modally while a driver presses the
 * buttons. The Remote mode tests follow the header buttons, which rewrite the start of the address
 * and can be stored as a default; the Bookmark mode tests follow the grid, whose current row
 * becomes the link. All tests share one temporary folder, and init deletes the settings file so
 * that no stored default carries over.
 */
#include "Hreflnk.h"
#include "LinkHeader.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// QFETCH and the data columns carry values as QVariant, which needs these types declared.
Q_DECLARE_METATYPE(QList<kivo::Bookmark>)
Q_DECLARE_METATYPE(std::optional<kivo::LinkChoice>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(kivo::LinkMode)

namespace {

// The order matters to the tests that pick a grid row: row 0 is the heading, so "top" is row 1,
// "intro" row 2 and "end" row 3, with the empty row at 4.
const QList<Bookmark> ThreeBookmarks = {
    {QStringLiteral("top"), QStringLiteral("Top of the page")},
    {QStringLiteral("intro"), QStringLiteral("Introduction")},
    {QStringLiteral("end"), QStringLiteral("The end")},
};

// Replaces any earlier content and reports success only when all the bytes were accepted. The file
// is closed, and so flushed, when the function returns.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The link dialog: the header group and its rewriting of the address, the
// stored default header, the bookmark grid and what the dialog returns.
class TestHrefLink : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Just a path: the file does not exist until a test or the dialog writes it.
    QString settings;
    test::ScriptedPrompts prompts;

    // Writes the value unchecked, so that tests can also store numbers out of range and text that
    // is no number.
    void storeDefault(const QByteArray &value)
    {
        QVERIFY(writeFile(settings, "[Remote Link]\r\nDefault=" + value + "\r\n"));
    }

private slots:
    void init()
    {
        settings = dir.filePath(QStringLiteral("KIVO.INI"));
        // The folder outlives the single test, so a default stored by an earlier one has to be
        // removed here.
        QFile::remove(settings);
        prompts = test::ScriptedPrompts();
    }
    void cleanup()
    {
        prompts.verifyNoUnexpectedMessages();
        // Retries for a while, since a closing dialog may need the event loop before it stops
        // being the active modal widget.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void headerGroupRunsDownThreeColumns()
    {
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Link to other documents"));
        QCOMPARE(dialog.RG1->title(), QStringLiteral("Header"));
        auto *grid = qobject_cast<QGridLayout *>(dialog.RG1->layout());
        QVERIFY(grid);
        for (int i = 0; i < LinkHeaderCaptions.size(); ++i) {
            QRadioButton *item = dialog.headerItem(i);
            QVERIFY(item);
            QCOMPARE(item->text(), LinkHeaderCaptions.at(i));
            int row = -1, col = -1, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(grid->indexOf(item), &row, &col, &rowSpan, &colSpan);
            // Items fill a column of two before moving right: item 3 belongs in column 3 / 2 = 1,
            // row 3 % 2 = 1.
            QCOMPARE(QPoint(col, row), QPoint(i / 2, i % 2));
        }
        QCOMPARE(dialog.headerIndex(), 0);
        QCOMPARE(dialog.ED_LINK->text(), QStringLiteral("http://"));
        QCOMPARE(dialog.CHK_Default->text(), QStringLiteral("Save as Default Header"));
        QVERIFY(!dialog.CHK_Default->isChecked());
    }

    void headerClickRewritesAddress_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selectionStart");
        // Each starts from "ftp://pub/file.txt".
        QTest::newRow("http replaces ftp, path selected") << 0 << "http://pub/file.txt" << 7;
        QTest::newRow("ftp again keeps the address") << 1 << "ftp://pub/file.txt" << 6;
        QTest::newRow("telnet") << 2 << "telnet://pub/file.txt" << 9;
        QTest::newRow("mailto gives mailto and the path") << 3 << "mailto:pub/file.txt" << 7;
        QTest::newRow("news") << 4 << "news:pub/file.txt" << 5;
        QTest::newRow("none leaves the path, all selected") << 5 << "pub/file.txt" << 0;
    }
    void headerClickRewritesAddress()
    {
        QFETCH(int, item);
        QFETCH(QString, expected);
        QFETCH(int, selectionStart);
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        // The path is selected only in a visible dialog, as the test with a hidden one shows.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Starts from another item so that the click is a real change: item 1 when http is tested,
        // item 0 for the rest. Changing the index rewrites the address, so the address is set
        // after it.
        dialog.setHeaderIndex(item == 0 ? 1 : 0);
        dialog.ED_LINK->setText(QStringLiteral("ftp://pub/file.txt"));
        // Leaves nothing selected beforehand, so that the selection checked below must come from
        // the click.
        dialog.ED_LINK->deselect();

        dialog.headerItem(item)->click();

        QCOMPARE(dialog.headerIndex(), item);
        QCOMPARE(dialog.ED_LINK->text(), expected);
        QCOMPARE(dialog.focusWidget(), dialog.ED_LINK);
        QCOMPARE(dialog.ED_LINK->selectionStart(), selectionStart);
        // What is selected is the rest of the address: for http, everything from position 7,
        // "pub/file.txt".
        QCOMPARE(dialog.ED_LINK->selectedText(), expected.mid(selectionStart));
    }

    void hiddenDialogRewritesWithoutSelecting()
    {
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        dialog.ED_LINK->setText(QStringLiteral("ftp://pub"));
        // Setting the index from code takes the same rewriting path as a click, but without a
        // visible dialog there is nothing for the user to type over.
        dialog.setHeaderIndex(3);
        QCOMPARE(dialog.ED_LINK->text(), QStringLiteral("mailto:pub"));
        QVERIFY(!dialog.ED_LINK->hasSelectedText());
    }

    void storedDefaultPreselectedOnShow_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("address");
        // A null array means that no settings file is written at all, which differs from a file
        // holding an empty value.
        QTest::newRow("nothing stored") << QByteArray() << 0 << "http://";
        QTest::newRow("ftp stored") << QByteArray("1") << 1 << "ftp://";
        QTest::newRow("mailto stored") << QByteArray("3") << 3 << "mailto:";
        QTest::newRow("none stored empties the header") << QByteArray("5") << 5 << "";
        // Values that name no header fall back to item 0 instead of leaving the group without a
        // choice.
        QTest::newRow("out of range counts as nothing") << QByteArray("9") << 0 << "http://";
        QTest::newRow("negative counts as nothing") << QByteArray("-1") << 0 << "http://";
        QTest::newRow("not a number counts as nothing") << QByteArray("ftp") << 0 << "http://";
    }
    void storedDefaultPreselectedOnShow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, index);
        QFETCH(QString, address);
        if (!stored.isNull())
            storeDefault(stored);
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        // The stored value is applied on showing, so a dialog that has only been built still has
        // the first header.
        QCOMPARE(dialog.headerIndex(), 0);  // not before it shows
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.headerIndex(), index);
        QCOMPARE(dialog.ED_LINK->text(), address);
    }

    // Typing into the address as the dialog opens keeps the header, whether it
    // is the first-run one or a stored default.
    void openingPutsTheCaretBehindTheHeader_data()
    {
        // The typed column is the whole address after typing "example.org": the header has to
        // survive in front of it.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing stored") << QByteArray() << "http://example.org";
        QTest::newRow("ftp stored") << QByteArray("1") << "ftp://example.org";
        QTest::newRow("mailto stored") << QByteArray("3") << "mailto:example.org";
        QTest::newRow("none stored") << QByteArray("5") << "example.org";
    }
    void openingPutsTheCaretBehindTheHeader()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        if (!stored.isNull())
            storeDefault(stored);
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        dialog.show();
        // Waits for activation, not just exposure, because keyboard focus is given only to an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog.ED_LINK);
        // A selection would be replaced by the first key typed, and the header would be lost with
        // it.
        QVERIFY2(!dialog.ED_LINK->hasSelectedText(), qPrintable(dialog.ED_LINK->selectedText()));
        QCOMPARE(dialog.ED_LINK->cursorPosition(), int(dialog.ED_LINK->text().size()));
        // Sent to whatever has the focus, as a real keyboard would, rather than straight to the
        // address field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("example.org"));
        QCOMPARE(dialog.ED_LINK->text(), typed);
    }

    void showingAgainKeepsTheUsersHeader()
    {
        storeDefault("1");
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.headerItem(3)->click();
        dialog.hide();
        // The stored ftp header applies to the first showing only. Were it loaded again here, it
        // would undo the user's choice of mailto.
        dialog.show();
        QCOMPARE(dialog.headerIndex(), 3);
        QCOMPARE(dialog.ED_LINK->text(), QStringLiteral("mailto:"));
    }

    void bookmarkPageIgnoresStoredHeader()
    {
        // Stores a valid header other than the first, so that ignoring it can be told apart from
        // finding nothing.
        storeDefault("2");
        TFM_HREFLINK dialog(LinkMode::Bookmark, ThreeBookmarks, settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.NB_HREF->currentIndex(), 1);
        QCOMPARE(dialog.headerIndex(), 0);
        QCOMPARE(dialog.ED_LINK->text(), QStringLiteral("http://"));
    }

    void bookmarkGrid_data()
    {
        QTest::addColumn<QList<Bookmark>>("bookmarks");
        QTest::newRow("no bookmark: header, one empty row, panel shown") << QList<Bookmark>();
        QTest::newRow("one bookmark") << ThreeBookmarks.mid(0, 1);
        QTest::newRow("three bookmarks in document order") << ThreeBookmarks;
    }
    void bookmarkGrid()
    {
        QFETCH(QList<Bookmark>, bookmarks);
        TFM_HREFLINK dialog(LinkMode::Bookmark, bookmarks, settings);
        StringGrid *grid = dialog.SG1;
        QCOMPARE(grid->colCount(), 2);
        QCOMPARE(grid->fixedRows(), 1);
        QCOMPARE(grid->fixedCols(), 0);
        QCOMPARE(grid->columnWidth(0), 175);
        QCOMPARE(grid->columnWidth(1), 175);
        QCOMPARE(grid->rowHeight(1), 20);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("Bookmark"));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Description"));
        // One row for the headings and one empty row at the end come on top of the bookmarks:
        // three bookmarks make five rows, none makes two.
        QCOMPARE(grid->rowCount(), bookmarks.size() + 2);
        for (int i = 0; i < bookmarks.size(); ++i) {
            // Cells are addressed by column first, then row.
            QCOMPARE(grid->cell(0, i + 1), bookmarks.at(i).name);
            QCOMPARE(grid->cell(1, i + 1), bookmarks.at(i).description);
        }
        const int last = grid->rowCount() - 1;
        QCOMPARE(grid->cell(0, last), QString());
        QCOMPARE(grid->cell(1, last), QString());
        // The first row below the headings is current from the start. Without bookmarks that is
        // the empty row.
        QCOMPARE(grid->row(), 1);
        QCOMPARE(dialog.PA_Empty->text(), QStringLiteral("No BookMark Defined"));
        // The dialog is not shown here, so isVisible would be false in any case. isVisibleTo tells
        // whether the panel would appear along with the dialog.
        QCOMPARE(dialog.PA_Empty->isVisibleTo(&dialog), bookmarks.isEmpty());
    }

    // Both columns fit the dialog as it opens, nothing is scrolled out of
    // sight, and the rows are drawn without waiting for a click.
    void bookmarkGridShowsItsRowsAtOnce()
    {
        TFM_HREFLINK dialog(LinkMode::Bookmark, ThreeBookmarks, settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        StringGrid *grid = dialog.SG1;
        const QRect viewport = grid->viewport()->rect();
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->columnViewportPosition(0), 0);
        // The widths are fixed at 175 each, so the viewport needs at least 350 pixels.
        QVERIFY2(grid->columnWidth(0) + grid->columnWidth(1) <= viewport.width(),
                 qPrintable(QStringLiteral("columns %1 + %2, viewport %3")
                                .arg(grid->columnWidth(0)).arg(grid->columnWidth(1)).arg(viewport.width())));
        // Testing the right-hand column catches cells cut off at the right as well as rows cut off
        // at the bottom.
        for (int row = 0; row < grid->rowCount(); ++row)
            QVERIFY(viewport.contains(grid->visualRect(grid->model()->index(row, 1))));

        // Looks at the painted result, because a grid can hold the right cells and still not draw
        // them.
        const QImage image = grid->viewport()->grab().toImage();
        const QColor background = grid->palette().color(QPalette::Base);
        // The current row may carry a highlight, whose colour would count as ink even without any
        // text.
        for (int row = 2; row <= ThreeBookmarks.size(); ++row) {  // row 1 is current
            // One pixel is taken off each side so that grid lines are not mistaken for text.
            const QRect cell = grid->visualRect(grid->model()->index(row, 0)).adjusted(1, 1, -1, -1);
            bool ink = false;
            for (int y = cell.top(); y <= cell.bottom() && !ink; ++y)
                for (int x = cell.left(); x <= cell.right() && !ink; ++x)
                    ink = image.pixelColor(x, y) != background;
            // One pixel that differs from the background is enough, and both loops stop there.
            QVERIFY2(ink, qPrintable(QStringLiteral("row %1 is blank").arg(row)));
        }
    }

    void pagesAndDescriptionButtonFollowTheMode_data()
    {
        // Page 0 takes an address and page 1 shows the grid. A description exists only for a
        // bookmark, so the extra button belongs to page 1.
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("descriptionButton");
        QTest::newRow("remote mode: Remote page, no description button") << LinkMode::Remote << 0 << false;
        QTest::newRow("bookmark mode: Local page, description button") << LinkMode::Bookmark << 1 << true;
    }
    void pagesAndDescriptionButtonFollowTheMode()
    {
        QFETCH(LinkMode, mode);
        QFETCH(int, page);
        QFETCH(bool, descriptionButton);
        TFM_HREFLINK dialog(mode, ThreeBookmarks, settings);
        QCOMPARE(dialog.NB_HREF->count(), 2);
        QCOMPARE(dialog.NB_HREF->widget(0)->objectName(), QStringLiteral("Remote"));
        QCOMPARE(dialog.NB_HREF->widget(1)->objectName(), QStringLiteral("Local"));
        QCOMPARE(dialog.NB_HREF->currentIndex(), page);
        QCOMPARE(dialog.BT_Desc->isVisibleTo(&dialog), descriptionButton);
        QCOMPARE(dialog.BT_Desc->text(), QStringLiteral("Insert with Description"));
    }

    void buttonsEndTheDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Ok") << "BitBtn1" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "BitBtn2" << int(QDialog::Rejected);
        // A result code of its own lets the caller tell this button from a plain Ok, which returns
        // the name alone.
        QTest::newRow("Insert with Description") << "BT_Desc" << InsertWithDescription;
    }
    void buttonsEndTheDialog()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        TFM_HREFLINK dialog(LinkMode::Bookmark, ThreeBookmarks, settings);
        dialog.show();
        // The buttons are found by object name, so renaming one breaks this lookup, and the check
        // that follows reports it.
        auto *pressed = dialog.findChild<QPushButton *>(button);
        QVERIFY(pressed);
        pressed->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    void returnInTheAddressIsOk()
    {
        TFM_HREFLINK dialog(LinkMode::Remote, {}, settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The key goes to the address field, yet the dialog has to end as if Ok had been pressed.
        QTest::keyClick(dialog.ED_LINK, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void choice_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::addColumn<QList<Bookmark>>("bookmarks");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("result");
        QTest::addColumn<std::optional<LinkChoice>>("expected");
        // Held as int because the result column is declared int and a data column does not convert
        // enum values.
        const int ok = QDialog::Accepted;
        const int cancel = QDialog::Rejected;
        const QList<Bookmark> none;
        // Remote rows carry row 1 merely because a grid row must be given; the result comes from
        // the address.
        QTest::newRow("remote Ok gives the address")
            << LinkMode::Remote << none << 1 << ok
            << std::optional(LinkChoice{QStringLiteral("http://example.org"), std::nullopt});
        QTest::newRow("remote cancel gives nothing")
            << LinkMode::Remote << none << 1 << cancel << std::optional<LinkChoice>();
        // An absent description means that the caller asked for none. An empty one, as in the row
        // without bookmarks, means that it was asked for and is blank.
        QTest::newRow("bookmark Ok gives the chosen name only")
            << LinkMode::Bookmark << ThreeBookmarks << 2 << ok
            << std::optional(LinkChoice{QStringLiteral("intro"), std::nullopt});
        QTest::newRow("bookmark description gives name and description")
            << LinkMode::Bookmark << ThreeBookmarks << 3 << InsertWithDescription
            << std::optional(LinkChoice{QStringLiteral("end"), QStringLiteral("The end")});
        // Three bookmarks put the empty row at 4. Choosing it is still a confirmed choice, not a
        // cancel.
        QTest::newRow("empty last row gives an empty name")
            << LinkMode::Bookmark << ThreeBookmarks << 4 << ok
            << std::optional(LinkChoice{QString(), std::nullopt});
        QTest::newRow("no bookmark defined gives an empty name")
            << LinkMode::Bookmark << none << 1 << InsertWithDescription
            << std::optional(LinkChoice{QString(), QString()});
        QTest::newRow("bookmark cancel gives nothing")
            << LinkMode::Bookmark << ThreeBookmarks << 2 << cancel << std::optional<LinkChoice>();
    }
    void choice()
    {
        QFETCH(LinkMode, mode);
        QFETCH(QList<Bookmark>, bookmarks);
        QFETCH(int, row);
        QFETCH(int, result);
        QFETCH(std::optional<LinkChoice>, expected);
        TFM_HREFLINK dialog(mode, bookmarks, settings);
        // Set in both modes, so a Bookmark result that took the address by mistake would show.
        dialog.ED_LINK->setText(QStringLiteral("http://example.org"));
        dialog.SG1->setRow(row);
        // Makes sure that the row was accepted before the choice is read from it.
        QCOMPARE(dialog.SG1->row(), row);
        // The result code is passed in directly, so the choice is tested without running or
        // closing the dialog.
        const std::optional<LinkChoice> got = dialog.choice(result);
        QCOMPARE(got.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(got->link, expected->link);
            // Compared separately from the text, because the fallback used on the next line would
            // make an absent description equal an empty one.
            QCOMPARE(got->description.has_value(), expected->description.has_value());
            QCOMPARE(got->description.value_or(QString()), expected->description.value_or(QString()));
        }
    }

    void saveAsDefaultHeader_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("nextHeader");
        // nextHeader is the item that a later dialog should open with: 1 when ftp was stored, 0
        // when nothing was.
        QTest::newRow("Ok with the box ticked stores ftp") << true << "BitBtn1" << true << 1;
        QTest::newRow("Ok without the box stores nothing") << false << "BitBtn1" << true << 0;
        QTest::newRow("Cancel with the box ticked stores nothing") << true << "BitBtn2" << false << 0;
    }
    void saveAsDefaultHeader()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        QFETCH(int, nextHeader);
        // Set up before ShowLinkDialog, which blocks until the dialog ends.
        test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            dialog.headerItem(1)->click();
            QTest::keyClicks(dialog.ED_LINK, QStringLiteral("pub/x"));
            dialog.CHK_Default->setChecked(ticked);
            dialog.findChild<QPushButton *>(button)->click();
        });
        // Recognisable start values show whether the call left its in-out arguments alone, as it
        // must on Cancel.
        QString link = QStringLiteral("unchanged");
        QString text = QStringLiteral("selection");
        const bool result =
            ShowLinkDialog(LinkMode::Remote, link, text, {prompts, settings, {}, nullptr});
        QCOMPARE(closer.shown(), 1);
        QCOMPARE(result, confirmed);
        QCOMPARE(link, confirmed ? QStringLiteral("ftp://pub/x") : QStringLiteral("unchanged"));
        QCOMPARE(text, QStringLiteral("selection"));
        QVERIFY(prompts.messages.isEmpty());

        // A second dialog reads the settings afresh, which proves the round trip and not just that
        // some bytes were written.
        TFM_HREFLINK next(LinkMode::Remote, {}, settings);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.headerIndex(), nextHeader);
        QCOMPARE(test::readBytes(settings).contains("Default=1"), nextHeader == 1);
    }

    void failedDefaultHeaderWriteIsReported()
    {
        // A settings file whose folder is a plain file cannot be written.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(writeFile(blocker, "x"));
        const QString unwritable = blocker + QStringLiteral("/KIVO.INI");
        test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            dialog.CHK_Default->setChecked(true);
            dialog.BitBtn1->click();
        });
        QString link = QStringLiteral("unchanged");
        QString text;
        // Ok was pressed, yet a failed write makes the whole call return false and leaves the link
        // untouched, so the caller inserts nothing.
        QVERIFY(!ShowLinkDialog(LinkMode::Remote, link, text, {prompts, unwritable, {}, nullptr}));
        QCOMPARE(closer.shown(), 1);
        QCOMPARE(link, QStringLiteral("unchanged"));
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, MessageKind::Error);
        const QString message = prompts.messages.first().text;
        // The first line of the message names the file and the rest gives the reason. The reason
        // depends on the system, so it is only required not to be empty.
        QCOMPARE(message.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Unable to write to ") + unwritable);
        QVERIFY2(!message.section(QLatin1Char('\n'), 1).isEmpty(), "no reason given");
    }
};

int main(int argc, char *argv[])
{
    // Created before the test object, whose tests build widgets, and destroyed after it.
    QApplication app(argc, argv);
    TestHrefLink test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hreflnk.moc"
