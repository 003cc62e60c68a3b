/*
 * Runs the bookmark, remote-address and local-file link commands on a live text control and checks
 * the text, caret and selection they leave. Each data row holds a document in which square
 * brackets enclose the selection or a bar marks the caret; load puts it in the control, and the
 * expect helpers parse the same string again to work out the result. Commands block while they
 * ask, so prompt answers are queued, or a dialog driver is constructed, before the command is
 * called. init builds new objects for each row and cleanup deletes them, so rows share only the
 * temporary folder.
 */
#include "Hreflnk.h"
#include "HtmlEdit.h"
#include "LinkCommands.h"
#include "Prompts.h"
#include "MarkedText.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "StringGrid.h"
#include "TextControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using test::Marked;
using test::parseMarked;

// Lets Qt Test store optional strings in a data column and fetch them again. The macro has to
// stand outside every namespace. In the rows, an optional without a value means Cancel, while one
// holding an empty string means Ok with nothing typed.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Looks a button up by its object name, so that a data row can name the button to press as plain
// text. findChild returns null for an unknown name and the callers click the result directly, so
// rows must spell the name exactly.
QPushButton *button(TFM_HREFLINK &dialog, const QString &name)
{
    return dialog.findChild<QPushButton *>(name);
}

// Clicks grid row `row` as the user would.
void clickRow(StringGrid *grid, int row)
{
    // visualRect answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the grid itself. Row 0 is the heading, so the first bookmark is row 1.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// The four link commands, run as the link menu runs them, on a real text
// control with scripted prompts and the link dialog filled by the test.
class TestLinkCommands : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Rebuilt for each row. control and links receive it as their last constructor argument, and
    // cleanup deletes only this object and prompts.
    HtmlEdit *edit = nullptr;
    TextControl *control = nullptr;
    test::ScriptedPrompts *prompts = nullptr;
    FileDialogState openDialog;
    // The command reads this through a lambda when it needs the name, so a test may set it after
    // init has built links. Empty stands for an untitled document.
    QString currentFile;
    QString settings;
    LinkCommands *links = nullptr;

    // Puts the marked document into the control and selects the marked part. A failing check
    // leaves only this helper, with the test already recorded as failed.
    void load(const QString &marked)
    {
        const Marked document = parseMarked(marked);
        QVERIFY(control->setText(document.text));
        control->select(document.start, document.length);
        // Confirms before the command runs that the control counts characters as the marked text
        // does. In "a[b\r\nc]d" the selection is 4 long, because the line break counts as two
        // characters.
        QCOMPARE(control->SelectionLength(), document.length);
    }

    // The document is `expected` and the caret sits right behind `inserted`.
    void expectInserted(const QString &marked, const QString &inserted)
    {
        // For "Before [Intro] after" the selection starts at 7 and is 5 long. Replacing it with
        // the 23 characters of <A NAME="top">Intro</A> must leave the caret at 7 + 23 = 30 with
        // nothing selected.
        const Marked before = parseMarked(marked);
        const QString expected = before.text.left(before.start) + inserted
            + before.text.mid(before.start + before.length);
        QCOMPARE(control->text(), expected);
        QCOMPARE(control->SelectionStart(), before.start + inserted.size());
        QCOMPARE(control->SelectionLength(), 0);
    }

    // Compares the selection as well as the text, so a cancelled command that leaves the document
    // alone but drops or moves the selection still fails.
    void expectUnchanged(const QString &marked)
    {
        const Marked before = parseMarked(marked);
        QCOMPARE(control->text(), before.text);
        QCOMPARE(control->SelectionStart(), before.start);
        QCOMPARE(control->SelectionLength(), before.length);
    }

private slots:
    // Qt Test calls this before each data row, not just once per test function, so nothing a
    // command changed in these objects reaches the next row.
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        prompts = new test::ScriptedPrompts;
        openDialog = FileDialogState{};
        currentFile.clear();
        settings = dir.filePath(QStringLiteral("KIVO.INI"));
        // The settings path is the same for all rows. Without the removal, a default header stored
        // by one test would preselect the header in a later one.
        QFile::remove(settings);
        links = new LinkCommands(
            *control, *prompts, settings, openDialog,
            [this] { return currentFile; }, edit);
    }
    void cleanup()
    {
        // Waits for a dialog that is still closing before the objects under it are deleted.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        prompts->verifyNoUnexpectedMessages();
        delete edit;
        delete prompts;
    }

    void defineBookmark_data()
    {
        // The values streamed into a row must have exactly the column's type, hence the explicit
        // std::optional around each name.
        QTest::addColumn<QString>("document");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("anchor");  // empty: nothing inserted
        QTest::newRow("name around the selection")
            << "Before [Intro] after" << std::optional(QStringLiteral("top"))
            << "<A NAME=\"top\">Intro</A>";
        QTest::newRow("nothing selected: empty anchor at the caret")
            << "Before |after" << std::optional(QStringLiteral("top")) << "<A NAME=\"top\"></A>";
        // An empty name is still an answer: the anchor is written with an empty NAME. Only the row
        // whose optional has no value expects an untouched document.
        QTest::newRow("Ok with an empty name")
            << "[Intro]" << std::optional(QString()) << "<A NAME=\"\">Intro</A>";
        QTest::newRow("selection over a line break")
            << "a[b\r\nc]d" << std::optional(QStringLiteral("n")) << "<A NAME=\"n\">b\r\nc</A>";
        QTest::newRow("name with a double quote is taken as typed")
            << "[Intro]" << std::optional(QStringLiteral("a\"b")) << "<A NAME=\"a\"b\">Intro</A>";
        QTest::newRow("Cancel changes nothing")
            << "Before [Intro] after" << std::optional<QString>() << QString();
    }
    void defineBookmark()
    {
        QFETCH(QString, document);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, anchor);
        load(document);
        // The answer has to be waiting before the click, because the command asks for the name and
        // uses it within the one call.
        prompts->inputAnswers << name;

        links->BT_BookMarkClick();

        // Exactly one question is asked, and its field starts empty: the selected text is not
        // offered as a name.
        QCOMPARE(prompts->inputs.size(), 1);
        QCOMPARE(prompts->inputs.first().caption, QStringLiteral("Set BookMark"));
        QCOMPARE(prompts->inputs.first().label, QStringLiteral("BookMark Name"));
        QCOMPARE(prompts->inputs.first().initial, QString());
        if (anchor.isEmpty())
            expectUnchanged(document);
        else
            expectInserted(document, anchor);
    }

    // The anchor is made from the whole selection, never a cut copy of it.
    void defineBookmarkWrapsALongSelectionWhole()
    {
        // 150 + 2 + 150 = 302 characters with a line break in the middle, so a copy that stops at
        // the break or at some shorter length fails the comparison.
        const QString selected = QString(150, u'x') + QStringLiteral("\r\n") + QString(150, u'y');
        load(QStringLiteral("<P>[%1]</P>").arg(selected));
        prompts->inputAnswers << std::optional(QStringLiteral("long"));
        links->BT_BookMarkClick();
        expectInserted(QStringLiteral("<P>[%1]</P>").arg(selected),
                       QStringLiteral("<A NAME=\"long\">%1</A>").arg(selected));
    }

    void linkToBookmark_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("link");  // empty: nothing inserted
        // In the grid this document gives row 1 for "top", row 2 for "intro" and an empty row 3 at
        // the end. The rows below choose by these numbers.
        const QString withBookmarks = QStringLiteral(
            "<A NAME=\"top\">Top</A>\r\n<P>see [above]\r\n<a name=\"intro\">Introduction</a>");
        const QString caretOnly = QStringLiteral(
            "<A NAME=\"top\">Top</A>\r\n<P>see |\r\n<a name=\"intro\">Introduction</a>");
        // The only anchor here has HREF and no NAME, so it is not listed. The grid then has just
        // its heading and the empty row, which is why these cases click row 1.
        const QString noBookmarks = QStringLiteral("<P>see [above]\r\n<A HREF=\"#x\">x</A>");

        QTest::newRow("Ok links the selection to the chosen bookmark")
            << withBookmarks << 2 << "BitBtn1" << "<A HREF=\"#intro\">above</A>";
        QTest::newRow("Ok on the first bookmark")
            << withBookmarks << 1 << "BitBtn1" << "<A HREF=\"#top\">above</A>";
        QTest::newRow("Insert with Description takes the description as text")
            << withBookmarks << 2 << "BT_Desc" << "<A HREF=\"#intro\">Introduction</A>";
        QTest::newRow("nothing selected: empty link text at the caret")
            << caretOnly << 1 << "BitBtn1" << "<A HREF=\"#top\"></A>";
        QTest::newRow("empty last row with Ok inserts nothing") << withBookmarks << 3 << "BitBtn1" << "";
        QTest::newRow("empty last row with description inserts nothing")
            << withBookmarks << 3 << "BT_Desc" << "";
        QTest::newRow("Cancel inserts nothing") << withBookmarks << 2 << "BitBtn2" << "";
        QTest::newRow("no bookmark defined: Ok inserts nothing") << noBookmarks << 1 << "BitBtn1" << "";
        QTest::newRow("no bookmark defined: description inserts nothing")
            << noBookmarks << 1 << "BT_Desc" << "";
    }
    void linkToBookmark()
    {
        QFETCH(QString, document);
        QFETCH(int, row);
        // This local name hides the helper function of the same name, so the lambda has to call it
        // as ::button.
        QFETCH(QString, button);
        QFETCH(QString, link);
        load(document);
        // Stays at -1 if the callback never runs. Comparing it with the wanted row later also
        // proves that the mouse click really selected that row.
        int chosenRow = -1;
        // Must exist before the command is called: the command blocks in the modal dialog, and the
        // callback runs from inside that call. It captures locals by reference, which remain alive
        // until the command has returned.
        test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            clickRow(dialog.SG1, row);
            // Read before the button is pressed, since the button ends the dialog.
            chosenRow = dialog.SG1->row();
            ::button(dialog, button)->click();
        });

        links->BT_GoBookMarkClick();

        QCOMPARE(closer.shown(), 1);
        QCOMPARE(chosenRow, row);
        if (link.isEmpty())
            expectUnchanged(document);
        else
            expectInserted(document, link);
    }

    void bookmarkGridShowsTheDocumentsBookmarks_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("one bookmark a line, in line order")
            << "<H1><A NAME=\"top\">Top</A></H1>\r\n<p>text\r\n<a name=\"end\">The end</a>"
            << QStringList{"top", "end"} << QStringList{"Top", "The end"};
        // The search takes at most one bookmark from a line, so "y" is missing from the expected
        // names.
        QTest::newRow("only the first bookmark of a line")
            << "<a name=\"x\">X</a> <a name=\"y\">Y</a>" << QStringList{"x"} << QStringList{"X"};
        // A bookmark is recognised only with a single blank before NAME and with a quoted value.
        // Letter case does not matter, as the lower-case rows above show.
        QTest::newRow("two blanks and missing quotes give none")
            << "<A  NAME=\"z\">Z</A>\r\n<A NAME=z>Z</A>" << QStringList() << QStringList();
        QTest::newRow("empty document") << "" << QStringList() << QStringList();
    }
    void bookmarkGridShowsTheDocumentsBookmarks()
    {
        QFETCH(QString, document);
        QFETCH(QStringList, names);
        QFETCH(QStringList, descriptions);
        QVERIFY(control->setText(document));
        QStringList shownNames;
        QStringList shownDescriptions;
        int rows = 0;
        bool emptyPanel = false;
        test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            rows = dialog.SG1->rowCount();
            // Skips the heading and the empty last row. With two bookmarks the grid has 4 rows and
            // the loop reads rows 1 and 2.
            for (int row = 1; row < rows - 1; ++row) {
                shownNames << dialog.SG1->cell(0, row);
                shownDescriptions << dialog.SG1->cell(1, row);
            }
            // Visibility has to be read while the dialog is open; once it has closed, its children
            // no longer count as visible.
            emptyPanel = dialog.PA_Empty->isVisible();
            dialog.BitBtn2->click();
        });
        links->BT_GoBookMarkClick();
        QCOMPARE(closer.shown(), 1);
        QCOMPARE(rows, names.size() + 2);
        QCOMPARE(shownNames, names);
        QCOMPARE(shownDescriptions, descriptions);
        QCOMPARE(emptyPanel, names.isEmpty());
        QCOMPARE(control->text(), document);
    }

    void remoteLink_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("link");  // empty: nothing inserted
        QTest::newRow("typed behind the preset http header")
            << "see [our site] now" << 0 << "www.example.org" << "BitBtn1"
            << "<A HREF=\"http://www.example.org\">our site</A>";
        QTest::newRow("ftp header chosen, then the path typed")
            << "[files]" << 1 << "pub/x.zip" << "BitBtn1" << "<A HREF=\"ftp://pub/x.zip\">files</A>";
        QTest::newRow("mailto header") << "[write]" << 3 << "me@x.org" << "BitBtn1"
                                       << "<A HREF=\"mailto:me@x.org\">write</A>";
        QTest::newRow("no header and a relative address")
            << "[next]" << 5 << "page2.htm" << "BitBtn1" << "<A HREF=\"page2.htm\">next</A>";
        QTest::newRow("nothing selected: empty link text at the caret")
            << "a|b" << 0 << "x.org" << "BitBtn1" << "<A HREF=\"http://x.org\"></A>";
        QTest::newRow("Cancel inserts nothing") << "see [our site] now" << 1 << "pub" << "BitBtn2" << "";
    }
    void remoteLink()
    {
        QFETCH(QString, document);
        QFETCH(int, header);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, link);
        load(document);
        // Starts as true so that the later check fails if the callback never ran. Links to a typed
        // address have no description to insert, so the button must be hidden.
        bool descriptionButton = true;
        test::ModalDialogDriver<TFM_HREFLINK> closer([&](TFM_HREFLINK &dialog) {
            descriptionButton = dialog.BT_Desc->isVisible();
            dialog.headerItem(header)->click();
            QTest::keyClicks(dialog.ED_LINK, typed);
            ::button(dialog, button)->click();
        });

        links->BT_URLClick();

        QCOMPARE(closer.shown(), 1);
        QVERIFY(!descriptionButton);
        if (link.isEmpty())
            expectUnchanged(document);
        else
            expectInserted(document, link);
    }

    void defaultHeaderReadBackByTheNextCommand()
    {
        load(QStringLiteral("[one]"));
        test::ModalDialogDriver<TFM_HREFLINK> first([](TFM_HREFLINK &dialog) {
            dialog.headerItem(1)->click();
            QTest::keyClicks(dialog.ED_LINK, QStringLiteral("pub"));
            // Ticking this before Ok is what stores the header choice in the settings file, where
            // the second command finds it.
            dialog.CHK_Default->setChecked(true);
            dialog.BitBtn1->click();
        });
        links->BT_URLClick();
        QCOMPARE(first.shown(), 1);
        QCOMPARE(control->text(), QStringLiteral("<A HREF=\"ftp://pub\">one</A>"));

        int header = -1;
        QString address;
        test::ModalDialogDriver<TFM_HREFLINK> second([&](TFM_HREFLINK &dialog) {
            header = dialog.headerIndex();
            address = dialog.ED_LINK->text();
            dialog.BitBtn2->click();
        });
        links->BT_URLClick();
        QCOMPARE(second.shown(), 1);
        QCOMPARE(header, 1);
        // Only the header is remembered. The "pub" typed the first time must not come back.
        QCOMPARE(address, QStringLiteral("ftp://"));

        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without text translation, so this compares the exact bytes, including
        // the CR LF line ends.
        QCOMPARE(file.readAll(), QByteArray("[Remote Link]\r\nDefault=1\r\n"));
    }

    void localLink_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("target");  // empty: nothing inserted
        // Builds the column's exact type from a plain literal, which keeps the rows short.
        const auto file = [](const char *name) { return std::optional(QString::fromUtf8(name)); };
        // The expected targets are relative to the folder of the current document: from
        // c:\web\a.htm, the file c:\web\docs\b.htm becomes docs/b.htm. The test creates none of
        // these files.
        QTest::newRow("Windows file in a subfolder of the document's folder")
            << "c:\\web\\a.htm" << file("c:\\web\\docs\\b.htm") << "docs/b.htm";
        QTest::newRow("Windows file in a sibling folder")
            << "c:\\web\\docs\\a.htm" << file("c:\\web\\images\\b.htm") << "../images/b.htm";
        QTest::newRow("Windows names compare without case")
            << "c:\\web\\x.htm" << file("C:\\WEB\\A.HTM") << "a.htm";
        // No relative path leads to another drive, so a full file URL is expected, with a bar in
        // place of the drive's colon and the name in lower case. POSIX names further down keep
        // their case.
        QTest::newRow("Windows file on another drive")
            << "c:\\web\\a.htm" << file("D:\\Pages\\B.HTM") << "file:///d|/pages/b.htm";
        QTest::newRow("untitled document, Windows name")
            << "" << file("c:\\web\\docs\\b.htm") << "file:///c|/web/docs/b.htm";
        QTest::newRow("POSIX file in a subfolder keeps its case")
            << "/home/u/web/a.htm" << file("/home/u/web/Docs/B.htm") << "Docs/B.htm";
        QTest::newRow("POSIX file in the parent folder")
            << "/home/u/web/sub/a.htm" << file("/home/u/web/b.htm") << "../b.htm";
        QTest::newRow("untitled document, POSIX name")
            << "" << file("/home/u/web/b.htm") << "file:///home/u/web/b.htm";
        QTest::newRow("Cancel inserts nothing") << "c:\\web\\a.htm" << std::optional<QString>() << "";
    }
    void localLink()
    {
        QFETCH(QString, document);
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, target);
        currentFile = document;
        const QString marked = QStringLiteral("see [the page] now");
        load(marked);
        // Leaves values behind as an earlier open command might. The command must ask with an
        // empty name and its own extension instead of these.
        openDialog.fileName = QStringLiteral("left by open.htm");
        openDialog.defaultExt = QStringLiteral("*.TXT");
        prompts->openAnswers << chosen;

        links->LocalDocument1Click();

        QCOMPARE(prompts->openDialogs.size(), 1);
        const FileDialogState &asked = prompts->openDialogs.first();
        QCOMPARE(asked.fileName, QString());
        QCOMPARE(asked.filter, QStringLiteral("HTML files|*.HTML;*.HTM|All files|*.*"));
        QCOMPARE(asked.defaultExt, QStringLiteral("*.HTM"));
        if (target.isEmpty())
            expectUnchanged(marked);
        else
            expectInserted(marked, QStringLiteral("<A HREF=\"%1\">the page</A>").arg(target));
    }
};

// The application object has to exist before init creates the first widget. qExec returns the
// number of failures, which becomes the exit status, so zero means that all tests passed.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestLinkCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linkcommands.moc"
