/*
 * Runs the table command on a real edit control and compares the whole text, and in some tests the
 * selection, with what is expected. load() takes a document with the caret written as "|" or the
 * selection in "[" and "]", and sets both text and selection. runCommand() then opens the table
 * editor, hands it to a function of the test that fills and closes it, and returns when the
 * command is done. The documents use CR LF, and positions count it as two characters.
 */
#include "HtmlEdit.h"
#include "MarkedText.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "Settable.h"
#include "StringGrid.h"
#include "TableCommands.h"
#include "TextControl.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;
using test::Marked;
using test::parseMarked;

namespace {

// What the command writes for an editor accepted untouched: three by three empty cells and a
// border of 1. The break behind </TABLE> belongs to it, so text that follows starts on a new line.
const QString emptyTable = QStringLiteral(
    "<TABLE Border=1>\r\n"
    "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
    "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
    "<TR><TD></TD><TD></TD><TD></TD></TR>\r\n"
    "</TABLE>\r\n");

// A table of `rows` rows of two cells, "r<row>c<column>", in the editor's own markup.
QString numberedTable(int rows)
{
    QString table = QStringLiteral("<TABLE Border=1>\r\n");
    // %1 stands twice in the pattern and one arg() call fills both places: row 3 gives the cells
    // r3c1 and r3c2.
    for (int row = 1; row <= rows; ++row)
        table += QStringLiteral("<TR><TD>r%1c1</TD><TD>r%1c2</TD></TR>\r\n").arg(row);
    return table + QStringLiteral("</TABLE>\r\n");
}

} // namespace

// The table command on a real text control, with the table editor filled and
// closed by the test as the user would.
class TstTableCommands : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Created anew in init() and deleted in cleanup(), so undo history and text do not pass from
    // one test to the next. The control and the command object are built around it, and none of
    // the three pointers may be used between cleanup() and the next init().
    HtmlEdit *m_edit = nullptr;
    TextControl *m_control = nullptr;
    test::ScriptedPrompts m_prompts;
    TableCommands *m_table = nullptr;

    void load(const QString &marked)
    {
        // "Hello |world" becomes "Hello world" with start 6 and length 0, a bare caret.
        // "x[ab\r\ncd]y" gives start 1 and length 6, as CR and LF count one each.
        const Marked document = parseMarked(marked);
        QVERIFY(m_control->setText(document.text));
        m_control->select(document.start, document.length);
    }

    // Runs the command; `act` sees the open editor and closes it.
    void runCommand(std::function<void(TFM_SetTable &)> act)
    {
        // The driver must exist before the command runs, because the command does not return while
        // the modal editor is open. For the same reason `act` has to end in accept() or reject().
        const test::ModalDialogDriver<TFM_SetTable> driver(std::move(act));
        m_table->BT_TableClick();
    }

private slots:
    void init()
    {
        // The order is fixed: the control wraps the edit, and the command works on the control.
        m_edit = new HtmlEdit;
        m_control = new TextControl(m_edit, m_edit);
        const QString settings = m_home.filePath(QStringLiteral("KIVO.INI"));
        m_table = new TableCommands(*m_control, m_prompts, settings, m_edit);
        m_edit->show();
    }
    void cleanup()
    {
        // Waits, with events running, until no modal window is left, so that the edit is not
        // deleted beneath an open editor.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        m_prompts.verifyNoUnexpectedMessages();
        delete m_edit;
    }

    // Ok at once on a selection that is not a table: the new empty table
    // takes the place of the selected text, and only of it.
    void newTableReplacesTheSelection_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("caret in the middle of a line")
            << "Hello |world" << "Hello " << "world";
        QTest::newRow("empty document") << "|" << "" << "";
        // The selection stops short of the break, so that break stays and comes right after the
        // table's own one, which leaves an empty line.
        QTest::newRow("selection ending before a line break: an empty line follows")
            << "[abc]\r\nnext" << "" << "\r\nnext";
        QTest::newRow("selection over lines keeps their outer parts")
            << "x[ab\r\ncd]y" << "x" << "y";
        QTest::newRow("caret on the empty last line")
            << "abc\r\n|" << "abc\r\n" << "";
        // The caret stands directly at <TABLE>, yet the line begins with a blank. The command then
        // inserts a new table and leaves the old one behind it.
        QTest::newRow("blanks before <TABLE: not a table")
            << " |<TABLE>\r\n</TABLE>" << " " << "<TABLE>\r\n</TABLE>";
    }
    void newTableReplacesTheSelection()
    {
        QFETCH(QString, document);
        QFETCH(QString, before);
        QFETCH(QString, after);
        load(document);
        runCommand([](TFM_SetTable &editor) {
            // The editor opens blank: the text that was selected is not taken over into the cells.
            QCOMPARE(editor.SG1->cell(1, 1), QString());
            editor.accept();
        });
        QCOMPARE(m_control->text(), before + emptyTable + after);
        // The caret ends up behind the new table. The empty table is 142 characters long, so for
        // "Hello |world" it stands at 6 + 142 = 148, in front of "world".
        QCOMPARE(m_control->SelectionStart(), int((before + emptyTable).size()));
        QCOMPARE(m_control->SelectionLength(), 0);
        QVERIFY(m_edit->isVisible());
    }

    void cancelLeavesTheDocument_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("caret mid-line") << "Hello |world";
        // With the caret on a table's first line the editor opens on that table, so cancelling
        // must also leave an existing table untouched.
        QTest::newRow("caret on a table") << "<TABLE>|\r\n<TR><TD>a</TD></TR>\r\n</TABLE>\r\n";
        QTest::newRow("selection") << "a[b\r\nc]d";
    }
    void cancelLeavesTheDocument()
    {
        QFETCH(QString, document);
        load(document);
        // Parsed a second time to get the plain text and the selection as they were before the
        // command.
        const Marked before = parseMarked(document);
        runCommand([](TFM_SetTable &editor) {
            // A change is made first, so that the test would notice typed cells reaching the
            // document in spite of reject().
            editor.SG1->setCell(1, 1, QStringLiteral("typed, then cancelled"));
            editor.reject();
        });
        QCOMPARE(m_control->text(), before.text);
        QCOMPARE(m_control->SelectionStart(), before.start);
        QCOMPARE(m_control->SelectionLength(), before.length);
    }

    // The caret on a table's first line: the editor shows that table, and the
    // edited table replaces all of it.
    void editingATableReplacesIt_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Lower-case tags and no break at the end, unlike the editor's own markup, so the result
        // shows what gets rewritten.
        const QString table = QStringLiteral(
            "<table border=2 cellpadding=4>\r\n"
            "<CAPTION ALIGN=TOP>Prices</CAPTION>\r\n"
            "<TR><TH>Item</TH><TH>Cost</TH></TR>\r\n"
            "<TR><TD>Tea</TD><TD>2</TD></TR>\r\n"
            "</table>");
        // The break behind </table> is replaced together with the table, since the new text brings
        // its own. What remains is "Outro" without an empty line before it.
        QTest::newRow("caret at the table's start")
            << "Intro\r\n|" + table + "\r\nOutro" << "Intro\r\n" << "Outro";
        // "<table " has seven characters, so mid(7) goes on with "border=2" and the caret sits
        // inside the tag.
        QTest::newRow("caret inside the first line")
            << "Intro\r\n<table |" + table.mid(7) + "\r\nOutro" << "Intro\r\n" << "Outro";
        QTest::newRow("text behind </TABLE> goes on its own line")
            << "|" + table + " tail" << "" << " tail";
        QTest::newRow("table at the very end")
            << "|" + table << "" << "";
        // With a selection just the selected text is replaced. The break behind it stays, and an
        // empty line precedes "Outro".
        QTest::newRow("whole table selected")
            << "[" + table + "]\r\nOutro" << "" << "\r\nOutro";
    }
    void editingATableReplacesIt()
    {
        QFETCH(QString, document);
        QFETCH(QString, before);
        QFETCH(QString, after);
        load(document);
        runCommand([](TFM_SetTable &editor) {
            // The row count of 2 includes the heading row, which SHROW counts separately because
            // its cells are <TH>.
            QCOMPARE(editor.SCOL->value(), 2);
            QCOMPARE(editor.SROW->value(), 2);
            QCOMPARE(editor.SHROW->value(), 1);
            QCOMPARE(editor.SBS->value(), 2);
            QCOMPARE(editor.SCP->value(), 4);
            QCOMPARE(editor.ED_CAPTION->text(), QStringLiteral("Prices"));
            QVERIFY(editor.RB_ATOP->isChecked());
            QCOMPARE(editor.SG1->cell(1, 2), QStringLiteral("Tea"));
            editor.SG1->setCell(2, 2, QStringLiteral("3"));
            editor.accept();
        });
        // The whole table is written afresh, not just the changed cell: tag names come out in
        // capitals and a break is added at the end.
        const QString edited = QStringLiteral(
            "<TABLE Border=2 CELLPADDING=4>\r\n"
            "<CAPTION ALIGN=TOP>Prices</CAPTION>\r\n"
            "<TR><TH>Item</TH><TH>Cost</TH></TR>\r\n"
            "<TR><TD>Tea</TD><TD>3</TD></TR>\r\n"
            "</TABLE>\r\n");
        QCOMPARE(m_control->text(), before + edited + after);
    }

    // A row dragged by its handle comes out in its new place.
    void movedRowIsWrittenInItsNewPlace()
    {
        load(QStringLiteral("|") + numberedTable(3));
        runCommand([](TFM_SetTable &editor) {
            // Row 3 moves to place 1 and the others shift down, giving 3, 1, 2. A mere swap would
            // give 3, 2, 1.
            editor.SG1->moveRow(3, 1);
            editor.accept();
        });
        QCOMPARE(m_control->text(), QStringLiteral("<TABLE Border=1>\r\n"
                                                   "<TR><TD>r3c1</TD><TD>r3c2</TD></TR>\r\n"
                                                   "<TR><TD>r1c1</TD><TD>r1c2</TD></TR>\r\n"
                                                   "<TR><TD>r2c1</TD><TD>r2c2</TD></TR>\r\n"
                                                   "</TABLE>\r\n"));
    }

    // Counts are not 8-bit anywhere: a table of 300 rows comes back whole.
    void tableOf300RowsRoundTrips()
    {
        // Kept in one byte, 300 would turn into 44. As the table is already in the editor's own
        // markup, accepting it unchanged must reproduce it exactly.
        const QString table = numberedTable(300);
        load(QStringLiteral("|") + table + QStringLiteral("end"));
        runCommand([](TFM_SetTable &editor) {
            QCOMPARE(editor.SROW->value(), 300);
            QCOMPARE(editor.SG1->cell(2, 300), QStringLiteral("r300c2"));
            editor.accept();
        });
        QCOMPARE(m_control->text(), table + QStringLiteral("end"));
    }

    // The edit is one undo step.
    void undoBringsTheOldTextBack()
    {
        load(QStringLiteral("Hello |world"));
        runCommand([](TFM_SetTable &editor) { editor.accept(); });
        // A single undo must remove the whole inserted table and stop at the loaded text, without
        // undoing the load as well.
        m_control->undo();
        QCOMPARE(m_control->text(), QStringLiteral("Hello world"));
    }
};

QTEST_MAIN(TstTableCommands)
#include "tst_tablecommands.moc"
